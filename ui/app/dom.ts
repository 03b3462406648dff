// Markup helpers shared by every panel. Untrusted text reaches the DOM only as text nodes through `h`,
// or through `escapeHtml` / `sanitizeUrl` where a panel builds markup strings.

type Child = Node | string | number | null | undefined | false;
type PropValue = string | number | boolean | null | undefined | EventListener | Record<string, string | number>;

/**
 * Builds an element. Props: `className`, `style` (text or object), `dataset` (object) or `data-*` keys,
 * `on*` functions as event listeners, `true` as an empty attribute, null/false/undefined skipped.
 */
export function h<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  props?: Record<string, PropValue> | null,
  ...children: (Child | Child[])[]
): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  for (const [key, value] of Object.entries(props ?? {})) {
    if (value === null || value === undefined || value === false) continue;
    if (key === 'className') el.className = String(value);
    else if (key === 'style') {
      if (typeof value === 'string') el.style.cssText = value;
      else Object.assign(el.style, value);
    } else if (key === 'dataset' && typeof value === 'object') {
      for (const [dk, dv] of Object.entries(value)) el.dataset[dk] = String(dv);
    } else if (key.startsWith('on') && typeof value === 'function') {
      el.addEventListener(key.slice(2).toLowerCase(), value as EventListener);
    } else if (value === true) el.setAttribute(key, '');
    else if (typeof value !== 'function' && typeof value !== 'object') el.setAttribute(key, String(value));
  }
  appendChildren(el, children);
  return el;
}

function appendChildren(el: Element, children: (Child | Child[])[]): void {
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    el.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
}

/** Replaces every child of `el` with the given nodes or texts. */
export function replaceChildren(el: Element, ...children: (Child | Child[])[]): void {
  el.textContent = '';
  appendChildren(el, children);
}

const HTML_ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** Escapes the five markup-significant characters; a missing value gives the empty string. */
export function escapeHtml(value: unknown): string {
  if (value === null || value === undefined) return '';
  return String(value).replace(/[&<>"']/g, (c) => HTML_ESCAPES[c]!);
}

const RELATIVE_PREFIXES = ['/', './', '../', '?', '#'];

/**
 * Keeps an absolute http(s) address, or a relative one (starting "/", "./", "../", "?" or "#") that resolves
 * to http(s), escaped for an attribute; everything else (javascript:, data:, protocol-relative "//host") is "".
 */
export function sanitizeUrl(value: unknown): string {
  if (typeof value !== 'string') return '';
  const url = value.trim();
  if (!url || /[\u0000-\u001f]/.test(url)) return '';
  const relative = RELATIVE_PREFIXES.some((p) => url.startsWith(p)) && !url.startsWith('//');
  let parsed: URL;
  try {
    parsed = relative ? new URL(url, baseForRelative()) : new URL(url);
  } catch {
    return '';
  }
  if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return '';
  if (!relative && !/^https?:/i.test(url)) return '';
  return escapeHtml(url);
}

function baseForRelative(): string {
  const href = typeof location !== 'undefined' ? location.href : '';
  return /^https?:/.test(href) ? href : 'https://localhost/';
}

/** Calls `fn` once, `waitMs` after the last of a burst of calls, with that last call's arguments. */
export function debounce<A extends unknown[]>(fn: (...args: A) => void, waitMs: number) {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const debounced = (...args: A) => {
    if (timer !== undefined) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = undefined;
      fn(...args);
    }, waitMs);
  };
  debounced.cancel = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  return debounced;
}

/** Runs `fn` at most once per animation frame, with the latest arguments. */
export function rafThrottle<A extends unknown[]>(fn: (...args: A) => void) {
  let frame: number | undefined;
  let lastArgs: A;
  const throttled = (...args: A) => {
    lastArgs = args;
    if (frame !== undefined) return;
    frame = requestAnimationFrame(() => {
      frame = undefined;
      fn(...lastArgs);
    });
  };
  throttled.cancel = () => {
    if (frame !== undefined) cancelAnimationFrame(frame);
    frame = undefined;
  };
  return throttled;
}

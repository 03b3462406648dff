// Base of every dashboard panel: header (title, methodology note, new-items badge, data badge, counter),
// content area with loading / error / configuration states, and the two resize handles whose results are
// remembered per panel id.
import { t } from '../i18n';
import { h, replaceChildren } from './dom';
import { isDesktopRuntime, loadFromStorage, saveToStorage, tryInvokeHost } from './runtime-seam';
import { sanitizeTooltipHtml } from './tooltip-sanitizer';
import { gridColumnCount } from './grid-columns';

export const PANEL_SPANS_KEY = 'orvane-panel-spans';
export const PANEL_COL_SPANS_KEY = 'orvane-panel-col-spans';
const BADGE_ANIMATION_KEY = 'ov-badge-animation';
const CONTENT_DEBOUNCE_MS = 150;
/** Pixels of drag per grid row or column of resize. */
const RESIZE_STEP_PX = 80;
const MAX_ROW_SPAN = 4;
const MAX_COL_SPAN = 3;

export interface PanelOptions {
  id: string;
  title: string;
  className?: string;
  /** Methodology note (HTML); sanitised to a small set of tags before insertion. */
  infoTooltip?: string;
  showCount?: boolean;
  trackActivity?: boolean;
}

export type DataBadgeState = 'live' | 'cached' | 'unavailable';

export class Panel {
  protected readonly element: HTMLElement;
  protected readonly header: HTMLElement;
  protected readonly content: HTMLElement;
  protected readonly panelId: string;
  protected readonly titleElement: HTMLElement;
  protected readonly countElement: HTMLElement | null = null;
  protected readonly dataBadge: HTMLElement;
  protected readonly newBadge: HTMLElement | null = null;
  private readonly abortController = new AbortController();
  private readonly heightHandle: HTMLElement;
  private readonly widthHandle: HTMLElement;
  private tooltip: HTMLElement | null = null;
  /** Last HTML written through setContent / setContentImmediate; null after any other write. */
  private currentContent: string | null = null;
  private pendingContent: string | null = null;
  private contentTimer: ReturnType<typeof setTimeout> | undefined;
  private frames = new Set<number>();
  /** Listeners added to document/window, removed at the end of a gesture or on destroy. */
  private globalListeners: Array<{ target: EventTarget; type: string; fn: EventListener; opts?: AddEventListenerOptions }> = [];
  private gestureCleanup: (() => void) | null = null;
  private countValue = 0;
  private destroyed = false;

  constructor(options: PanelOptions) {
    this.panelId = options.id;
    this.element = h('div', { className: ['panel', options.className].filter(Boolean).join(' '), dataset: { panel: options.id } });
    this.titleElement = h('span', { className: 'panel-title' }, options.title);
    const left = h('div', { className: 'panel-header-left' }, this.titleElement);
    if (options.infoTooltip) left.append(this.buildInfoButton(options.infoTooltip));
    if (options.trackActivity !== false) {
      this.newBadge = h('span', { className: 'panel-new-badge', hidden: true, 'aria-live': 'polite' });
      left.append(this.newBadge);
    }
    this.dataBadge = h('span', { className: 'panel-data-badge', hidden: true });
    this.header = h('div', { className: 'panel-header' }, left, this.dataBadge);
    if (options.showCount) {
      this.countElement = h('span', { className: 'panel-count', 'aria-label': 'count' }, '0');
      this.header.append(this.countElement);
    }
    this.content = h('div', { className: 'panel-content', id: `${options.id}Content` });
    const resizeTitle = t('components.panel.resize');
    this.heightHandle = h('div', { className: 'panel-resize-handle', title: resizeTitle, 'aria-hidden': 'true' });
    this.widthHandle = h('div', { className: 'panel-col-resize-handle', title: resizeTitle, 'aria-hidden': 'true' });
    this.element.append(this.header, this.content, this.heightHandle, this.widthHandle);

    const storedSpan = readStoredSpans(PANEL_SPANS_KEY)[this.panelId];
    if (typeof storedSpan === 'number' && Number.isInteger(storedSpan) && storedSpan > 1) {
      this.element.classList.add(`span-${Math.min(storedSpan, MAX_ROW_SPAN)}`, 'resized');
    }
    this.setupHeightResize();
    this.setupWidthResize();
    this.restoreWidth();
    this.scheduleWidthRestore(3);
    this.showLoading();
  }

  getElement(): HTMLElement { return this.element; }
  getId(): string { return this.panelId; }
  get signal(): AbortSignal { return this.abortController.signal; }

  isAbortError(error: unknown): boolean {
    return (error instanceof DOMException || error instanceof Error) && error.name === 'AbortError';
  }

  setTitle(title: string): void {
    this.titleElement.textContent = title;
  }

  showLoading(text: string = t('common.loading')): void {
    this.writeDirect(buildLoading(text, false));
  }

  showRetrying(text: string = t('common.retrying')): void {
    this.writeDirect(buildLoading(text, true));
  }

  showError(text: string = t('common.failedToLoad')): void {
    this.writeDirect(h('div', { className: 'panel-error', role: 'alert' }, h('span', { className: 'panel-error-icon', 'aria-hidden': 'true' }, '⚠'), h('span', null, text)));
  }

  /** A source that needs a key or a feature: the message, plus a way to the settings on the desktop. */
  showConfigError(message: string): void {
    const box = h('div', { className: 'panel-config-error' }, h('span', { className: 'panel-config-icon', 'aria-hidden': 'true' }, '🔑'), h('span', null, message));
    if (isDesktopRuntime()) {
      box.append(h('button', {
        type: 'button', className: 'panel-config-btn',
        onclick: () => { void tryInvokeHost('open_settings_window_command'); },
      }, t('common.openSettings')));
    }
    this.writeDirect(box);
  }

  setCount(n: number): void {
    if (!this.countElement) return;
    const grew = n > this.countValue;
    this.countValue = n;
    this.countElement.textContent = String(n);
    if (grew && readFlag(BADGE_ANIMATION_KEY)) {
      this.countElement.classList.remove('bump');
      void this.countElement.offsetWidth; // restart the animation
      this.countElement.classList.add('bump');
    }
  }

  setNewBadge(count: number, pulse = false): void {
    if (!this.newBadge) return;
    if (count <= 0) {
      this.newBadge.hidden = true;
      this.newBadge.classList.remove('pulse');
      this.element.classList.remove('has-new');
      return;
    }
    this.newBadge.textContent = count > 99 ? '99+' : `${count} ${t('common.new')}`;
    this.newBadge.hidden = false;
    this.element.classList.add('has-new');
    this.newBadge.classList.toggle('pulse', pulse);
  }

  clearNewBadge(): void { this.setNewBadge(0); }

  /** Freshness mark of the panel's data: live, served from cache, or unavailable, with an optional detail. */
  setDataBadge(state: DataBadgeState, detail?: string): void {
    const label = state === 'live' ? t('common.live') : state === 'cached' ? t('common.cached') : t('common.unavailable');
    this.dataBadge.textContent = detail ? `${label} · ${detail}` : label;
    // a narrow panel shortens the badge, never the title: the whole text stays on hover
    this.dataBadge.title = this.dataBadge.textContent;
    this.dataBadge.className = `panel-data-badge ${state}`;
    this.dataBadge.hidden = false;
  }

  clearDataBadge(): void {
    this.dataBadge.hidden = true;
  }

  setErrorState(on: boolean, title?: string): void {
    this.header.classList.toggle('panel-header-error', on);
    if (on && title) this.header.title = title;
    else this.header.removeAttribute('title');
  }

  /**
   * Debounced content update. The last call wins: a call equal to what is shown cancels a pending different
   * update, so an older list can never land after a newer one.
   */
  setContent(html: string): void {
    if (this.destroyed) return;
    if (html === this.pendingContent) return;
    if (html === this.currentContent) {
      this.cancelPendingContent();
      return;
    }
    this.cancelPendingContent();
    this.pendingContent = html;
    this.contentTimer = setTimeout(() => {
      this.contentTimer = undefined;
      const next = this.pendingContent;
      this.pendingContent = null;
      if (next !== null && next !== this.currentContent) this.writeHtml(next);
    }, CONTENT_DEBOUNCE_MS);
  }

  setContentImmediate(html: string): void {
    if (this.destroyed) return;
    this.cancelPendingContent();
    if (html !== this.currentContent) this.writeHtml(html);
  }

  /** Replaces the content with nodes built by `h`; like every direct write it cancels a pending update. */
  setContentNodes(...nodes: Node[]): void {
    this.writeDirect(...nodes);
  }

  getContentElement(): HTMLElement { return this.content; }

  show(): void { this.toggle(true); }
  hide(): void { this.toggle(false); }
  toggle(visible: boolean): void {
    const wasVisible = !this.element.classList.contains('hidden');
    this.element.classList.toggle('hidden', !visible);
    if (wasVisible !== visible) this.onShownChange(visible);
  }

  /** The user hid or showed the panel: a panel holding a player or frames releases them while hidden. */
  protected onShownChange(_visible: boolean): void {}

  resetHeight(): void {
    this.element.classList.remove('resized', ...spanClasses('span-', MAX_ROW_SPAN));
    updateStoredSpan(PANEL_SPANS_KEY, this.panelId, null);
  }

  resetWidth(): void {
    this.element.classList.remove(...spanClasses('col-span-', MAX_COL_SPAN));
    updateStoredSpan(PANEL_COL_SPANS_KEY, this.panelId, null);
  }

  destroy(): void {
    if (this.destroyed) return;
    this.destroyed = true;
    this.abortController.abort();
    this.cancelPendingContent();
    for (const frame of this.frames) cancelAnimationFrame(frame);
    this.frames.clear();
    this.gestureCleanup?.();
    for (const l of this.globalListeners) l.target.removeEventListener(l.type, l.fn, l.opts);
    this.globalListeners = [];
    this.element.classList.remove('resizing');
    delete this.element.dataset.resizing;
    this.tooltip?.remove();
  }

  // ---- content writes ----

  private cancelPendingContent(): void {
    if (this.contentTimer !== undefined) clearTimeout(this.contentTimer);
    this.contentTimer = undefined;
    this.pendingContent = null;
  }

  private writeHtml(html: string): void {
    this.content.innerHTML = html;
    this.currentContent = html;
  }

  private writeDirect(...nodes: Node[]): void {
    if (this.destroyed) return;
    this.cancelPendingContent();
    this.currentContent = null;
    replaceChildren(this.content, ...nodes);
  }

  // ---- methodology tooltip ----

  private buildInfoButton(tooltipHtml: string): HTMLElement {
    const wrapper = h('span', { className: 'panel-info-wrapper' });
    const tooltip = h('div', { className: 'panel-info-tooltip', role: 'tooltip', hidden: true });
    tooltip.innerHTML = sanitizeTooltipHtml(tooltipHtml);
    this.tooltip = tooltip;
    const button = h('button', {
      type: 'button', className: 'panel-info-btn', 'aria-label': t('components.panel.methodology'),
      onclick: (event: Event) => {
        event.stopPropagation();
        tooltip.hidden = !tooltip.hidden;
      },
    }, '?');
    this.listen(document, 'click', (event) => {
      if (!wrapper.contains(event.target as Node)) tooltip.hidden = true;
    });
    wrapper.append(button, tooltip);
    return wrapper;
  }

  // ---- resizing ----

  private listen(target: EventTarget, type: string, fn: EventListener, opts?: AddEventListenerOptions): () => void {
    target.addEventListener(type, fn, opts);
    const entry = { target, type, fn, opts };
    this.globalListeners.push(entry);
    return () => {
      target.removeEventListener(type, fn, opts);
      this.globalListeners = this.globalListeners.filter((l) => l !== entry);
    };
  }

  /** Starts a resize gesture; the returned document listeners live until release, blur or cancel. */
  private beginGesture(handle: HTMLElement, onMove: (x: number, y: number) => void, onEnd: () => void): void {
    this.gestureCleanup?.();
    this.element.classList.add('resizing');
    this.element.dataset.resizing = 'true';
    document.body.classList.add('panel-resize-active');
    handle.classList.add('active');
    const move = (event: Event) => {
      const point = pointOf(event);
      if (!point) return;
      if (event.cancelable && event.type === 'touchmove') event.preventDefault();
      onMove(point.x, point.y);
    };
    const removers = [
      this.listen(document, 'mousemove', move),
      this.listen(document, 'touchmove', move, { passive: false }),
    ];
    const end = () => {
      if (!this.gestureCleanup) return;
      this.gestureCleanup();
      onEnd();
    };
    for (const type of ['mouseup', 'touchend', 'touchcancel']) removers.push(this.listen(document, type, end));
    removers.push(this.listen(window, 'blur', end));
    this.gestureCleanup = () => {
      this.gestureCleanup = null;
      for (const remove of removers) remove();
      this.element.classList.remove('resizing');
      delete this.element.dataset.resizing;
      document.body.classList.remove('panel-resize-active');
      handle.classList.remove('active');
    };
  }

  private setupHeightResize(): void {
    const start = (event: Event) => {
      const point = pointOf(event);
      if (!point || (event instanceof MouseEvent && event.button !== 0)) return;
      event.preventDefault();
      event.stopPropagation();
      const startY = point.y;
      const startSpan = currentSpan(this.element, 'span-', 1);
      let span = startSpan;
      this.beginGesture(this.heightHandle, (_x, y) => {
        span = clamp(startSpan + Math.trunc((y - startY) / RESIZE_STEP_PX), 1, MAX_ROW_SPAN);
        this.element.classList.remove(...spanClasses('span-', MAX_ROW_SPAN));
        this.element.classList.add(`span-${span}`, 'resized');
      }, () => updateStoredSpan(PANEL_SPANS_KEY, this.panelId, span));
    };
    this.heightHandle.addEventListener('mousedown', start);
    this.heightHandle.addEventListener('touchstart', start, { passive: false });
    this.heightHandle.addEventListener('dblclick', () => this.resetHeight());
  }

  private defaultWidth(): number {
    return this.element.classList.contains('panel-wide') ? 2 : 1;
  }

  private maxWidth(): number {
    const grid = this.element.parentElement;
    if (!grid || typeof getComputedStyle !== 'function') return MAX_COL_SPAN;
    const style = getComputedStyle(grid);
    const columns = gridColumnCount(style.gridTemplateColumns, grid.clientWidth, parseFloat(style.columnGap) || 0);
    return clamp(columns, 1, MAX_COL_SPAN);
  }

  private setupWidthResize(): void {
    const start = (event: Event) => {
      const point = pointOf(event);
      if (!point || (event instanceof MouseEvent && event.button !== 0)) return;
      event.preventDefault();
      event.stopPropagation();
      const max = this.maxWidth();
      const startX = point.x;
      const startWidth = clamp(currentSpan(this.element, 'col-span-', this.defaultWidth()), 1, max);
      let width = startWidth;
      this.beginGesture(this.widthHandle, (x) => {
        // In a right-to-left layout the panel grows towards the left.
        const dx = document.documentElement.dir === 'rtl' ? startX - x : x - startX;
        width = clamp(startWidth + Math.trunc(dx / RESIZE_STEP_PX), 1, max);
        this.element.classList.remove(...spanClasses('col-span-', MAX_COL_SPAN));
        this.element.classList.add(`col-span-${width}`);
      }, () => {
        if (width === startWidth) return;
        if (width === this.defaultWidth()) this.resetWidth();
        else updateStoredSpan(PANEL_COL_SPANS_KEY, this.panelId, width);
      });
    };
    this.widthHandle.addEventListener('mousedown', start);
    this.widthHandle.addEventListener('touchstart', start, { passive: false });
    this.widthHandle.addEventListener('dblclick', () => this.resetWidth());
  }

  /** Applies the stored width; a stored default width or an invalid value is deleted. */
  private restoreWidth(): void {
    const stored = readStoredSpans(PANEL_COL_SPANS_KEY)[this.panelId];
    if (stored === undefined) return;
    this.element.classList.remove(...spanClasses('col-span-', MAX_COL_SPAN));
    if (typeof stored !== 'number' || !Number.isInteger(stored) || stored < 1 || stored === this.defaultWidth()) {
      updateStoredSpan(PANEL_COL_SPANS_KEY, this.panelId, null);
      return;
    }
    this.element.classList.add(`col-span-${clamp(stored, 1, this.maxWidth())}`);
  }

  /** Once the panel is in the grid its real column count is known; retried for a few frames. */
  private scheduleWidthRestore(framesLeft: number): void {
    if (framesLeft <= 0 || typeof requestAnimationFrame !== 'function') return;
    const frame = requestAnimationFrame(() => {
      this.frames.delete(frame);
      if (this.destroyed) return;
      if (this.element.isConnected) this.restoreWidth();
      else this.scheduleWidthRestore(framesLeft - 1);
    });
    this.frames.add(frame);
  }
}

function buildLoading(text: string, retrying: boolean): HTMLElement {
  return h('div', { className: retrying ? 'panel-loading retrying' : 'panel-loading', role: 'status' },
    h('div', { className: 'panel-loading-radar', 'aria-hidden': 'true' }, h('div', { className: 'radar-sweep' }), h('div', { className: 'radar-dot' })),
    h('div', { className: retrying ? 'panel-loading-text retrying' : 'panel-loading-text' }, text));
}

function readFlag(key: string): boolean {
  try { return localStorage.getItem(key) === 'true'; } catch { return false; }
}

function pointOf(event: Event): { x: number; y: number } | null {
  if ('touches' in event) {
    const touch = (event as TouchEvent).touches[0] ?? (event as TouchEvent).changedTouches[0];
    return touch ? { x: touch.clientX, y: touch.clientY } : null;
  }
  if (event instanceof MouseEvent) return { x: event.clientX, y: event.clientY };
  return null;
}

function clamp(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value));
}

function spanClasses(prefix: string, max: number): string[] {
  return Array.from({ length: max }, (_, i) => `${prefix}${i + 1}`);
}

function currentSpan(el: HTMLElement, prefix: string, fallback: number): number {
  for (const cls of el.classList) {
    if (!cls.startsWith(prefix)) continue;
    const n = Number(cls.slice(prefix.length));
    if (Number.isInteger(n) && n > 0) return n;
  }
  return fallback;
}

function readStoredSpans(key: string): Record<string, unknown> {
  const stored = loadFromStorage<unknown>(key, {});
  return stored && typeof stored === 'object' && !Array.isArray(stored) ? (stored as Record<string, unknown>) : {};
}

/** Sets or (with null) deletes one panel's entry; an empty map removes the key. */
function updateStoredSpan(key: string, panelId: string, value: number | null): void {
  const spans = { ...readStoredSpans(key) };
  if (value === null) delete spans[panelId];
  else spans[panelId] = value;
  if (Object.keys(spans).length === 0 && value === null) {
    try { localStorage.removeItem(key); } catch { /* storage unavailable */ }
    return;
  }
  saveToStorage(key, spans);
}

// Small formatters shared by the pop-up kinds. Every value from data passes `esc` before it reaches markup.
import { escapeHtml, sanitizeUrl } from '../../app/dom';
import { t } from '../../i18n';

export const esc = escapeHtml;
export const upper = (v: unknown) => String(v ?? '').toUpperCase();

/** A hotspot without a score of its own, live or static, counts as this everywhere (size, priority, pop-up). */
export const DEFAULT_HOTSPOT_SCORE = 3;

/** "Ns/m/h/d ago"; a time in the future (clock skew, scheduled items) reads as just now, never negative. */
export function ago(time: unknown, now = Date.now()): string {
  const ms = time instanceof Date ? time.getTime() : typeof time === 'number' ? time : Date.parse(String(time ?? ''));
  if (!Number.isFinite(ms)) return t('components.deckgl.tooltip.unknown');
  const s = Math.max(0, Math.floor((now - ms) / 1000));
  if (s < 60) return t('components.deckgl.time.secondsAgo', { count: s });
  if (s < 3600) return t('components.deckgl.time.minutesAgo', { count: Math.floor(s / 60) });
  if (s < 86_400) return t('components.deckgl.time.hoursAgo', { count: Math.floor(s / 3600) });
  return t('components.deckgl.time.daysAgo', { count: Math.floor(s / 86_400) });
}

/** The text cut to n characters with a tail when longer. */
export const cut = (text: unknown, n: number, tail = '...') => {
  const s = String(text ?? '');
  return s.length > n ? `${s.slice(0, n)}${tail}` : s;
};

/** Epoch ms of a Date, a number or a parsable text; NaN otherwise. */
export const toTime = (v: unknown): number =>
  (v instanceof Date ? v.getTime() : typeof v === 'number' ? v : typeof v === 'string' && v ? Date.parse(v) : NaN);

export const coords = (lat: unknown, lon: unknown) =>
  `${(Number(lat) || 0).toFixed(2)}°, ${(Number(lon) || 0).toFixed(2)}°`;

export const stat = (label: string, value: unknown) =>
  `<div class="popup-stat"><span class="stat-label">${esc(label)}</span><span class="stat-value">${esc(value)}</span></div>`;

export const optStat = (label: string, value: unknown) =>
  value === undefined || value === null || value === '' ? '' : stat(label, value);

export const para = (text: unknown, cls = 'popup-description') => (text ? `<p class="${cls}">${esc(text)}</p>` : '');

export const tags = (values: unknown, cls = 'popup-tag') =>
  Array.isArray(values) && values.length
    ? `<div class="popup-tags">${values.map((v) => `<span class="${cls}">${esc(v)}</span>`).join('')}</div>` : '';

export const section = (title: string, inner: string) =>
  inner ? `<div class="popup-section"><div class="popup-section-title">${esc(title)}</div>${inner}</div>` : '';

/** An outbound link, or nothing when the address is not a safe http(s) one; the host's opener takes the click. */
export function link(url: unknown, text: string): string {
  const href = sanitizeUrl(url);
  return href ? `<a class="popup-link" href="${href}" target="_blank" rel="noopener noreferrer">${esc(text)} →</a>` : '';
}

export interface PopupView { kind: string; title: string; subtitle?: string; badges: { text: string; level: string }[]; body: string }

/** The whole card: header with a level badge and close button, then the body. */
export function frame(v: PopupView): string {
  const badges = v.badges.map((b) => `<span class="popup-badge ${esc(b.level)}">${esc(b.text)}</span>`).join('');
  return `<div class="popup-header ${esc(v.kind)}"><span class="popup-title">${esc(v.title)}</span>${badges}` +
    `<button type="button" class="popup-close" aria-label="Close">×</button></div>` +
    (v.subtitle ? `<div class="popup-subtitle">${esc(v.subtitle)}</div>` : '') +
    `<div class="popup-body">${v.body}</div>`;
}

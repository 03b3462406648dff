// The banner under the header for a theatre whose military posture is critical (or elevated and strike-capable).
import { t } from '../i18n';
import { h } from './dom';

const DISMISS_KEY = 'banner-dismissed';
const DISMISS_MS = 30 * 60 * 1000;

export interface TheaterPosture {
  postureLevel?: string;
  strikeCapable?: boolean;
  headline?: string;
  totalAircraft?: number;
  summary?: string;
  centerLat?: number;
  centerLon?: number;
}

export class CriticalBanner {
  private element: HTMLElement | null = null;

  constructor(private readonly header: HTMLElement, private readonly centerMap: (lat: number, lon: number, zoom: number) => void) {}

  render(postures: unknown[], isMobile: boolean, now = Date.now()): void {
    if (isMobile) return this.remove();
    const dismissedAt = Number(readSession(DISMISS_KEY));
    if (Number.isFinite(dismissedAt) && dismissedAt > 0 && now - dismissedAt < DISMISS_MS) return;
    const critical = (postures as TheaterPosture[]).filter((p) =>
      p && (p.postureLevel === 'critical' || (p.postureLevel === 'elevated' && p.strikeCapable)));
    const first = critical[0];
    if (!first) return this.remove();
    this.remove();
    const severity = first.postureLevel === 'critical' ? 'critical' : 'elevated';
    const banner = h('div', { className: `critical-posture-banner severity-${severity}`, role: 'alert' },
      h('span', { className: 'banner-icon', 'aria-hidden': 'true' }, severity === 'critical' ? '🚨' : '⚠️'),
      h('strong', { className: 'banner-headline' }, first.headline ?? ''),
      h('span', { className: 'banner-detail' }, t('app.postureAircraft', { aircraft: first.totalAircraft ?? 0, summary: first.summary ?? '' })),
      first.strikeCapable ? h('span', { className: 'banner-strike' }, t('app.strikeCapable')) : null,
      h('button', {
        type: 'button', className: 'banner-view',
        onclick: () => {
          if (Number.isFinite(first.centerLat) && Number.isFinite(first.centerLon)) this.centerMap(first.centerLat!, first.centerLon!, 4);
        },
      }, t('app.viewRegion')),
      h('button', {
        type: 'button', className: 'banner-dismiss', 'aria-label': t('app.dismiss'),
        onclick: () => {
          banner.classList.add('dismissed');
          document.body.classList.remove('has-critical-banner');
          try { sessionStorage.setItem(DISMISS_KEY, String(Date.now())); } catch { /* session storage unavailable */ }
        },
      }, '×'));
    this.header.after(banner);
    document.body.classList.add('has-critical-banner');
    this.element = banner;
  }

  remove(): void {
    this.element?.remove();
    this.element = null;
    document.body.classList.remove('has-critical-banner');
  }

  destroy(): void {
    this.remove();
  }
}

function readSession(key: string): string | null {
  try { return sessionStorage.getItem(key); } catch { return null; }
}

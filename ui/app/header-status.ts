// The header's connection indicator: live while some source delivers fresh data, stale (with the age of the
// newest data) while nothing new arrives, offline without a network or when every source fails before any
// data came. Derived from the data freshness tracker, never assumed.
import { t } from '../i18n';
import { formatTimeSince, type DataFreshnessTracker, type DataSourceState } from './freshness';

export type ConnectionState = 'connecting' | 'live' | 'stale' | 'offline';

export interface HeaderStatus {
  state: ConnectionState;
  /** Age of the newest data shown, when there is any. */
  ageMs?: number;
}

export function deriveHeaderStatus(sources: readonly DataSourceState[], online: boolean, now: number): HeaderStatus {
  const enabled = sources.filter((s) => s.enabled);
  // A source that answered with nothing is no sign of live data: offline, most providers answer an empty list.
  const delivered = enabled.filter((s) => s.itemCount > 0);
  const newest = Math.max(-Infinity, ...delivered.map((s) => s.lastUpdate?.getTime() ?? -Infinity));
  const ageMs = Number.isFinite(newest) ? Math.max(0, now - newest) : undefined;
  const withAge = (state: ConnectionState): HeaderStatus => (ageMs === undefined ? { state } : { state, ageMs });
  if (!online) return withAge('offline');
  if (delivered.some((s) => s.status === 'fresh')) return withAge('live');
  if (ageMs !== undefined) return withAge('stale');
  // Nothing has arrived yet: still starting, unless the sources that answered all failed.
  return { state: enabled.some((s) => s.lastError !== null) ? 'offline' : 'connecting' };
}

function labelOf(status: HeaderStatus): { text: string; title: string } {
  const age = status.ageMs === undefined ? '' : formatTimeSince(status.ageMs);
  switch (status.state) {
    case 'live': return { text: t('header.live'), title: t('header.liveTitle') };
    case 'stale': return { text: t('header.stale', { age }), title: t('header.staleTitle', { age }) };
    case 'offline': return { text: t('header.offline'), title: age ? t('header.offlineTitleAge', { age }) : t('header.offlineTitle') };
    default: return { text: t('header.connecting'), title: t('header.connectingTitle') };
  }
}

/** Draws the status into the header's indicator and keeps it current; returns the clean-up. */
export function connectHeaderStatus(indicator: HTMLElement, tracker: Pick<DataFreshnessTracker, 'getAllSources' | 'subscribe'>,
  now: () => number = () => Date.now()): () => void {
  const draw = () => {
    const status = deriveHeaderStatus(tracker.getAllSources(), navigator.onLine !== false, now());
    const { text, title } = labelOf(status);
    indicator.dataset.state = status.state;
    indicator.title = title;
    const label = indicator.querySelector('.status-label');
    if (label) label.textContent = text;
  };
  draw();
  const unsubscribe = tracker.subscribe(draw);
  window.addEventListener('online', draw);
  window.addEventListener('offline', draw);
  // Ages grow and fresh data turns stale without any event.
  const timer = setInterval(draw, 30_000);
  return () => {
    unsubscribe();
    window.removeEventListener('online', draw);
    window.removeEventListener('offline', draw);
    clearInterval(timer);
  };
}

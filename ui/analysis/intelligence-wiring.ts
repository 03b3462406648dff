// Connects the window's analyses to the shell: after each correlation pass the page adds the new
// geographic convergence signals (outside the learning period) and files everything in the signal history;
// military signals join it too; the unified alerts are brought up to date; the findings badge sits in the
// header; a country clicked on the map opens its instability detail.
import type { AppContext } from '../app/app-context';
import { recordBaselineSample } from '../app/baseline-samples';
import { geoGrid } from './analysis-feed';
import { CountryDetailDialog } from './country-detail';
import type { HistorySignal } from './findings';
import { FindingsBadge, isPopupEnabled } from './findings-badge';
import { currentGeoConvergences, detectGeoConvergence, geoConvergenceToSignal } from './geo-grid';
import { addSignalsToHistory, getRecentAlerts, updateUnifiedAlerts } from './intelligence-store';
import { QUIET_SOURCES } from './strategic-risk-controller';
import { provideStrategicRiskSources } from './strategic-risk-register';
import { alertSummary } from './unified-alerts';
import { isInLearningPeriod } from './learning-period';
import { SignalDialog } from './signal-dialog';
import { MILITARY_SIGNALS_EVENT } from '../military/signal-delivery';

const ALERT_PASS_MS = 300_000;
const randomId = () => Math.random().toString(36).slice(2, 8).padEnd(6, '0');

/** The geographic convergence signals of cells not yet alerted in this window (none while learning). */
export function newGeoSignals(alerted: Set<string>, now: number): HistorySignal[] {
  if (isInLearningPeriod(now)) return [];
  return detectGeoConvergence(geoGrid, alerted, now).map((c) => {
    const s = geoConvergenceToSignal(c, now);
    return { ...s, id: `sig-${now}-${randomId()}`, data: { ...s.data, lat: c.lat, lon: c.lon } };
  });
}

const extraSignalSources = new Set<() => readonly HistorySignal[]>();

/** Adds a source whose pending signals join each correlation pass (trending keyword spikes); returns its removal. */
export function addCorrelationSignalSource(drain: () => readonly HistorySignal[]): () => void {
  extraSignalSources.add(drain);
  return () => extraSignalSources.delete(drain);
}

function drainExtraSignals(): HistorySignal[] {
  const out: HistorySignal[] = [];
  for (const drain of extraSignalSources) {
    try { out.push(...drain()); } catch (error) { console.warn('[Intelligence] A signal source failed:', error); }
  }
  return out;
}

export function installIntelligence(ctx: AppContext): () => void {
  const stops: (() => void)[] = [];
  const listen = (target: EventTarget, type: string, fn: (e: Event) => void) => {
    target.addEventListener(type, fn);
    stops.push(() => target.removeEventListener(type, fn));
  };
  const dialog = new SignalDialog();
  dialog.setLocationClickHandler((lat, lon) => ctx.map?.setCenter?.(lat, lon, 5));
  ctx.signalModal = dialog as unknown as AppContext['signalModal'];
  stops.push(() => dialog.destroy());
  const detail = new CountryDetailDialog();
  stops.push(() => detail.hide());

  const notify = (signals: HistorySignal[]) => {
    if (signals.length && isPopupEnabled() && !ctx.isMobile) dialog.show(signals);
  };
  const blocked = () => {
    try { if (localStorage.getItem('ov-settings-open') === '1') return true; } catch { /* no storage */ }
    return Boolean((ctx.countryBriefPage as { isVisible?: () => boolean } | null)?.isVisible?.());
  };
  const alertPass = () => { if (!ctx.isDestroyed) updateUnifiedAlerts(currentGeoConvergences(geoGrid, Date.now())); };
  // the strategic risk reads the grid and the alert store through these
  provideStrategicRiskSources({
    convergences: () => currentGeoConvergences(geoGrid, Date.now()),
    updateAlerts: () => alertPass(),
    cascadeAlerts: () => getRecentAlerts().filter((a) => a.type === 'cascade').length,
    alerts: () => getRecentAlerts().map((a) => ({
      id: a.id, type: a.type, priority: a.priority, title: a.title, summary: alertSummary(a), timestamp: a.timestamp, location: a.location ?? null,
    })),
  });
  stops.push(() => provideStrategicRiskSources(QUIET_SOURCES));

  listen(window, 'ov:correlation-signals', (e) => {
    if (ctx.isDestroyed) return;
    const worker = ((e as CustomEvent<{ signals?: HistorySignal[] }>).detail?.signals ?? []);
    const signals = [...worker, ...drainExtraSignals(), ...newGeoSignals(ctx.seenGeoAlerts, Date.now())];
    addSignalsToHistory(signals);
    notify(signals);
    alertPass();
  });
  listen(window, MILITARY_SIGNALS_EVENT, (e) => {
    if (ctx.isDestroyed || isInLearningPeriod()) return;
    const signals = (e as CustomEvent<{ signals?: HistorySignal[] }>).detail?.signals ?? [];
    addSignalsToHistory(signals);
    notify(signals);
  });
  listen(window, 'ov:news-loaded', (e) => {
    const count = Number((e as CustomEvent<{ count?: number }>).detail?.count);
    if (!ctx.isDestroyed && Number.isFinite(count)) void recordBaselineSample('news', count);
  });
  listen(window, 'ov:country-clicked', (e) => {
    const { code, name } = (e as CustomEvent<{ code?: string; name?: string }>).detail ?? {};
    // the country brief, where the window has one, opens on the same click and shows the instability detail
    if (!ctx.isDestroyed && code && !ctx.countryBriefPage) detail.open(code, name);
  });
  const timer = setInterval(alertPass, ALERT_PASS_MS);
  stops.push(() => clearInterval(timer));

  // The header is built after the modules; the badge joins it when it appears (wide screens only).
  if (!ctx.isMobile) {
    let tries = 0;
    const mount = () => {
      if (ctx.isDestroyed) return;
      const right = document.querySelector('.header-right');
      if (!right) { if (tries++ < 600) requestAnimationFrame(mount); return; }
      const badge = new FindingsBadge();
      badge.setOnSignalClick((s) => { if (!blocked()) dialog.showSignal(s); });
      badge.setOnAlertClick((a) => { if (!blocked()) dialog.showAlert(a); });
      right.prepend(badge.element);
      ctx.findingsBadge = badge as unknown as AppContext['findingsBadge'];
      stops.push(() => badge.destroy());
    };
    requestAnimationFrame(mount);
  }
  return () => { for (const stop of stops.splice(0)) stop(); };
}

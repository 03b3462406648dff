// Data freshness tracker: when each source last delivered, its error, and whether there is enough data for
// country briefs. One shared instance; ids outside the table are ignored.
import { t } from '../i18n';

export type FreshnessStatus = 'fresh' | 'stale' | 'very_stale' | 'no_data' | 'error' | 'disabled';

export interface DataSourceState {
  id: string;
  name: string;
  lastUpdate: Date | null;
  lastError: string | null;
  itemCount: number;
  enabled: boolean;
  status: FreshnessStatus;
  requiredForRisk: boolean;
}

export interface FreshnessSummary {
  totalSources: number;
  activeSources: number;
  staleSources: number;
  disabledSources: number;
  errorSources: number;
  overallStatus: 'sufficient' | 'limited' | 'insufficient';
  coveragePercent: number;
  oldestUpdate: Date | null;
  newestUpdate: Date | null;
}

const SOURCES: readonly [id: string, name: string, risk: boolean, panel: string][] = [
  ['acled', 'Protests & Conflicts', false, 'protests'], ['opensky', 'Military Flights', false, 'military'],
  ['wingbits', 'Aircraft Enrichment', false, 'military'], ['ais', 'Vessel Tracking', false, 'shipping'],
  ['usgs', 'Earthquakes', false, 'natural'], ['gdelt', 'News Intelligence', true, 'intel'],
  ['gdelt_doc', 'GDELT Doc Intelligence', false, 'protests'], ['rss', 'Live News Feeds', true, 'live-news'],
  ['polymarket', 'Prediction Markets', false, 'polymarket'], ['predictions', 'Predictions Feed', false, 'polymarket'],
  ['pizzint', 'PizzINT Monitoring', false, 'intel'], ['outages', 'Internet Outages', false, 'outages'],
  ['cyber_threats', 'Cyber Threat IOCs', false, 'map'], ['weather', 'Weather Alerts', false, 'weather'],
  ['economic', 'Economic Data (FRED)', false, 'economic'], ['oil', 'Oil Analytics (EIA)', false, 'economic'],
  ['spending', 'Gov Spending', false, 'economic'], ['firms', 'FIRMS Satellite Fires', false, 'map'],
  ['acled_conflict', 'Armed Conflicts (ACLED)', false, 'protests'], ['ucdp', 'Conflict Classification (UCDP)', false, 'protests'],
  ['hapi', 'Conflict Aggregates (HDX)', false, 'protests'], ['ucdp_events', 'UCDP Conflict Events', false, 'ucdp-events'],
  ['unhcr', 'UNHCR Displacement', false, 'displacement'], ['climate', 'Climate Anomalies', false, 'climate'],
  ['worldpop', 'Population Exposure', false, 'population-exposure'], ['giving', 'Global Giving Activity', false, 'giving'],
  ['bis', 'BIS Central Banks', false, 'economic'], ['wto_trade', 'WTO Trade Policy', false, 'trade-policy'],
  ['supply_chain', 'Supply Chain Intelligence', false, 'supply-chain'],
  ['security_advisories', 'Security Advisories', false, 'security-advisories'], ['gpsjam', 'GPS/GNSS Interference', false, 'map'],
];

/** Under a minute "Just now", else whole minutes, hours or days ("{n}m ago"...), in the interface's language. */
export function formatTimeSince(ageMs: number): string {
  const seconds = Math.floor(ageMs / 1000);
  if (seconds < 60) return t('common.justNow');
  if (seconds < 3600) return t('common.minutesAgo', { count: Math.floor(seconds / 60) });
  if (seconds < 86_400) return t('common.hoursAgo', { count: Math.floor(seconds / 3600) });
  return t('common.daysAgo', { count: Math.floor(seconds / 86_400) });
}

export const FRESH_MS = 900_000;
const STALE_MS = 7_200_000;
const VERY_STALE_MS = 21_600_000;

interface Record_ { id: string; name: string; lastUpdate: number | null; lastError: string | null; itemCount: number; enabled: boolean; requiredForRisk: boolean; panel: string }

export class DataFreshnessTracker {
  private readonly sources = new Map<string, Record_>();
  private readonly listeners = new Set<() => void>();

  constructor(private readonly now: () => number = () => Date.now()) {
    for (const [id, name, risk, panel] of SOURCES) {
      this.sources.set(id, { id, name, lastUpdate: null, lastError: null, itemCount: 0, enabled: true, requiredForRisk: risk, panel });
    }
  }

  recordUpdate(id: string, count = 1): void {
    const s = this.sources.get(id);
    if (!s) return;
    s.lastUpdate = this.now();
    s.itemCount += Math.max(0, Number.isFinite(count) ? count : 0);
    s.lastError = null;
    this.notify();
  }

  recordError(id: string, message: string): void {
    const s = this.sources.get(id);
    if (!s) return;
    s.lastError = message;
    this.notify();
  }

  setEnabled(id: string, on: boolean): void {
    const s = this.sources.get(id);
    if (!s) return;
    s.enabled = on;
    this.notify();
  }

  getSource(id: string): DataSourceState | undefined {
    const s = this.sources.get(id);
    return s ? this.view(s) : undefined;
  }

  getAllSources(): DataSourceState[] {
    return [...this.sources.values()].map((s) => this.view(s));
  }

  getRiskSources(): DataSourceState[] {
    return this.getAllSources().filter((s) => s.requiredForRisk);
  }

  getPanelIdForSource(id: string): string | undefined {
    return this.sources.get(id)?.panel;
  }

  getSummary(): FreshnessSummary {
    const all = this.getAllSources();
    const isActive = (s: DataSourceState) => s.status === 'fresh' || s.status === 'stale' || s.status === 'very_stale';
    const risk = all.filter((s) => s.requiredForRisk);
    const activeRisk = risk.filter(isActive).length;
    const coveragePercent = risk.length ? Math.round((activeRisk / risk.length) * 100) : 0;
    const times = all.map((s) => s.lastUpdate?.getTime()).filter((t): t is number => typeof t === 'number');
    return {
      totalSources: all.length,
      activeSources: all.filter(isActive).length,
      staleSources: all.filter((s) => s.status === 'stale' || s.status === 'very_stale').length,
      disabledSources: all.filter((s) => s.status === 'disabled').length,
      errorSources: all.filter((s) => s.status === 'error').length,
      overallStatus: activeRisk >= 2 && coveragePercent >= 66 ? 'sufficient' : activeRisk >= 1 ? 'limited' : 'insufficient',
      coveragePercent,
      oldestUpdate: times.length ? new Date(Math.min(...times)) : null,
      newestUpdate: times.length ? new Date(Math.max(...times)) : null,
    };
  }

  hasSufficientData(): boolean {
    return this.getSummary().overallStatus === 'sufficient';
  }

  hasAnyData(): boolean {
    return this.getAllSources().some((s) => s.lastUpdate !== null);
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => { this.listeners.delete(listener); };
  }

  getTimeSince(id: string): string {
    const last = this.sources.get(id)?.lastUpdate;
    if (last === null || last === undefined) return 'never';
    return formatTimeSince(this.now() - last);
  }

  private view(s: Record_): DataSourceState {
    return {
      // Named when shown: the language is chosen after this tracker is built.
      id: s.id, name: t(`app.dataSources.${s.id}`, { defaultValue: s.name }), lastUpdate: s.lastUpdate === null ? null : new Date(s.lastUpdate), lastError: s.lastError,
      itemCount: s.itemCount, enabled: s.enabled, status: this.statusOf(s), requiredForRisk: s.requiredForRisk,
    };
  }

  private statusOf(s: Record_): FreshnessStatus {
    if (!s.enabled) return 'disabled';
    if (s.lastError) return 'error';
    if (s.lastUpdate === null) return 'no_data';
    const age = this.now() - s.lastUpdate;
    if (age < FRESH_MS) return 'fresh';
    if (age < STALE_MS) return 'stale';
    if (age < VERY_STALE_MS) return 'very_stale';
    return 'no_data';
  }

  private notify(): void {
    for (const listener of [...this.listeners]) {
      try { listener(); } catch (error) { console.error('[DataFreshness] Listener error:', error); }
    }
  }
}

/** The document's one tracker. */
export const dataFreshness = new DataFreshnessTracker();

// The App's country intelligence module: opens the country brief from a map click, the search palette or a
// deep link, fills it from the shared state (instability index, headlines, signals) and asks the API for the
// AI brief, falling back to a rule-based text.
import type { AppContext } from '../app/app-context';
import type { CountryIntelModule } from '../app/app-modules';
import { calculateCII, getCountryData } from '../analysis/cii';
import { TRACKED_BY_CODE } from '../analysis/cii-tables';
import type { CountryRecord } from '../analysis/cii-inputs';
import { getCountryAtCoordinates } from '../map/country-geometry';
import { ApiError, callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import { getAiFlowSetting } from '../app/ai-flow-settings';
import { dataFreshness } from '../app/freshness';
import { showToast } from '../app/toast';
import { t } from '../i18n';
import { fetchCountryMarkets, fetchCountryStockIndex } from '../markets/market-services';
import { getMlWorker } from '../ml/ml-service';
import {
  type BriefHeadline, CONTEXT_HEADLINES, type GeocodeAnswer, type MemoryHit, NAMED_COUNTRIES, type StockIndexLike, contextSnapshot, countryDisplayName,
  readGeocodeAnswer, stockContextLine, titleConcerns, withHistoricalData,
} from './brief-logic';
import { nearbyInfrastructure } from './brief-infrastructure';
import type { TimelineEvent } from './brief-timeline';
import { type BriefMarket, type BriefScore, CountryBriefPage, scoreLevelLabel, scoreTrendLabel } from './country-brief-page';
import { type CountryStory, type TheaterLike, buildCountryStory } from './country-story';
import { focalPassResults, signalAggregator } from '../analysis/focal-pass';
import { CONVERGENCE_WORDING } from '../analysis/signal-summary';
import { downloadStoryImage, openStoryDialog } from './story-export';

/** What the brief asks beyond the AI text; replaceable in tests. */
export interface BriefSources {
  stockIndex(code: string): Promise<StockIndexLike | null>;
  markets(name: string): Promise<BriefMarket[]>;
  /** Headline memory recall (top 5, score at least 0.3); [] when the memory is off or not loaded. */
  recall(queries: string[]): Promise<MemoryHit[]>;
  /** A summary by the in-interface model when one is loaded; null otherwise. */
  summarize(prompt: string): Promise<string | null>;
}

const defaultSources: BriefSources = {
  stockIndex: (code) => fetchCountryStockIndex(code),
  markets: (name) => fetchCountryMarkets(name),
  recall: async (queries) => {
    const ml = getMlWorker();
    if (!getAiFlowSetting('headlineMemory') || !ml.isModelLoaded('embeddings')) return [];
    return ml.vectorStoreSearch(queries, 5, 0.3);
  },
  summarize: async (prompt) => {
    const ml = getMlWorker();
    let beta = false;
    try { beta = localStorage.getItem('orvane-beta-mode') === 'true'; } catch { /* storage unavailable */ }
    const model = beta ? 'summarization-beta' : 'summarization';
    if (!ml.isModelLoaded(model)) return null;
    return (await ml.summarize([prompt], model))[0] ?? null;
  },
};

/** The prompt of the in-interface summary of a country's headlines. */
export const summaryPrompt = (name: string, headlines: readonly BriefHeadline[]) =>
  `Summarize the current situation in ${name} based on these headlines: ${headlines.slice(0, 8).map((h) => h.title).join('. ')}`;

interface MapLike {
  onCountryClicked?(cb: (c: { lat: number; lon: number; code?: string; name?: string }) => void): void;
  highlightCountry?(code: string): void;
  clearCountryHighlight?(): void;
  setRenderPaused?(paused: boolean): void;
}

interface NewsLike { title: string; source: string; link: string; pubDate: Date | number | string; threat?: { level?: string } }

export function countrySignals(record: CountryRecord | null | undefined): Record<string, number> {
  const r = record;
  return {
    protests: r?.protests.length ?? 0,
    active_strikes: r?.strikes.length ?? 0,
    military_flights: r?.militaryFlights.length ?? 0,
    military_vessels: r?.militaryVessels.length ?? 0,
    outages: r?.outages.length ?? 0,
    aviation_disruptions: r?.aviationDisruptions.filter((d) => d.severity === 'major' || d.severity === 'severe' || d.delayType === 'closure').length ?? 0,
    travel_advisories: r?.advisoryCount ?? 0,
    oref_sirens: r?.orefAlertCount ?? 0,
    oref_24h: r?.orefHistoryCount24h ?? 0,
    gps_jamming_hexes: (r?.gpsJammingHighCount ?? 0) + (r?.gpsJammingMediumCount ?? 0),
    ais_disruptions: (r?.aisDisruptionHighCount ?? 0) + (r?.aisDisruptionElevatedCount ?? 0) + (r?.aisDisruptionLowCount ?? 0),
    satellite_fires: r?.satelliteFireCount ?? 0,
    temporal_anomalies: r?.temporalAnomalyCount ?? 0,
    conflict_events: r?.conflicts.length ?? 0,
  };
}

export function timelineEvents(record: CountryRecord | null | undefined): TimelineEvent[] {
  if (!record) return [];
  return record.strikes.map((s) => ({
    timestamp: s.timestamp, lane: 'conflict' as const, label: s.title || 'Strike',
    severity: s.severity === 'high' || s.severity === 'critical' ? ('critical' as const) : ('high' as const),
  }));
}

/** Rule-based brief from the signals when no service writes one; '' when there is nothing to say. */
export function ruleBasedBrief(score: BriefScore | null, signals: Record<string, number>, headlines: readonly BriefHeadline[], advisoryLevel: string | null): string {
  const lines: string[] = [];
  const rule = (key: string, count: number) => t(`modals.countryBrief.rules.${key}`, { count });
  if (score) lines.push(`**${t('modals.countryBrief.rules.instability', { score: Math.round(score.score) })}** (${scoreLevelLabel(score.level)}, ${scoreTrendLabel(score.trend)})`);
  if (signals.protests) lines.push(`📢 ${rule('protests', signals.protests)}`);
  if (signals.military_flights) lines.push(`✈️ ${rule('aircraft', signals.military_flights)}`);
  if (signals.military_vessels) lines.push(`⚓ ${rule('vessels', signals.military_vessels)}`);
  if (signals.active_strikes) lines.push(`💥 ${rule('strikes', signals.active_strikes)}`);
  if (signals.travel_advisories && (advisoryLevel === 'do-not-travel' || advisoryLevel === 'reconsider')) {
    const n = signals.travel_advisories;
    const level = t(advisoryLevel === 'do-not-travel' ? 'components.securityAdvisories.levels.doNotTravel' : 'components.securityAdvisories.levels.reconsider');
    lines.push(`⚠️ ${t('modals.countryBrief.rules.travelAdvisory', { level, sources: rule(n > 1 ? 'sourceMany' : 'sourceOne', n) })}`);
  }
  if (signals.outages) lines.push(`🌐 ${rule('outages', signals.outages)}`);
  if (signals.ais_disruptions) lines.push(`🚢 ${rule('ais', signals.ais_disruptions)}`);
  if (signals.satellite_fires) lines.push(`🔥 ${rule('fires', signals.satellite_fires)}`);
  if (signals.oref_24h) lines.push(`🚨 ${rule('sirens', signals.oref_24h)}`);
  if (headlines.length) lines.push('', `**${t('modals.countryBrief.rules.recentHeadlines')}**`, ...headlines.slice(0, 5).map((h) => `• ${h.title}`));
  return lines.length ? lines.join('\n') : '';
}

const GEOCODE_GAP_MS = 1100;
/** How long the brief request waits for the stock index to put it in the context. */
const STOCK_WAIT_MS = 2500;
const NOMINATIM = 'https://nominatim.openstreetmap.org/reverse';

export class CountryIntel implements CountryIntelModule {
  private readonly page = new CountryBriefPage();
  private token = 0;
  private abort: AbortController | null = null;
  private readonly geocodeCache = new Map<string, GeocodeAnswer>();
  /** The open brief's pieces for its story card. */
  private current: { code: string; name: string; score: BriefScore | null; signals: Record<string, number>; headlines: BriefHeadline[]; markets: BriefMarket[] } | null = null;
  private lastGeocodeAt = 0;

  constructor(
    private readonly ctx: AppContext,
    private readonly requestBrief: (code: string, context: string, signal: AbortSignal) => Promise<{ brief?: string; cached?: boolean } | null> = defaultBriefRequest,
    private readonly fetchFn: typeof fetch = (...args) => fetch(...args),
    private readonly sources: BriefSources = defaultSources,
  ) {
    this.page.setExportImageHandler(() => { const story = this.currentStory(); if (story) void downloadStoryImage(story); });
    this.page.setShareStoryHandler(() => this.shareStory());
    this.page.onClose = () => {
      this.token++;
      this.abort?.abort();
      this.map()?.clearCountryHighlight?.();
      this.map()?.setRenderPaused?.(false);
    };
  }

  private map(): MapLike | null {
    return this.ctx.map as unknown as MapLike | null;
  }

  init(): void {
    this.map()?.onCountryClicked?.((click) => {
      if (click.code) this.openCountryBriefByCode(click.code, click.name);
      else void this.openCountryBrief(click.lat, click.lon);
    });
  }

  /** A point outside every known shape: the geometry first, then reverse geocoding. */
  async openCountryBrief(lat: number, lon: number): Promise<void> {
    const token = ++this.token;
    this.page.showLoading(t('modals.countryBrief.identifying'));
    this.map()?.setRenderPaused?.(true);
    const hit = getCountryAtCoordinates(lat, lon);
    const found = hit ? { code: hit.code, country: hit.name } : await this.reverseGeocode(lat, lon);
    if (token !== this.token) return;
    if (!found) {
      this.page.hide();
      return;
    }
    this.openCountryBriefByCode(found.code, found.country);
  }

  private async reverseGeocode(lat: number, lon: number): Promise<GeocodeAnswer | null> {
    const key = `${lat.toFixed(1)},${lon.toFixed(1)}`;
    const cached = this.geocodeCache.get(key);
    if (cached) return cached;
    const wait = this.lastGeocodeAt + GEOCODE_GAP_MS - Date.now();
    if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    this.lastGeocodeAt = Date.now();
    try {
      const res = await this.fetchFn(`${NOMINATIM}?lat=${lat}&lon=${lon}&format=json&zoom=3&accept-language=en`);
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      const answer = readGeocodeAnswer(await res.json());
      // Only answers that name a country are kept: a failure may pass, a miss is asked again later.
      if (answer) this.geocodeCache.set(key, answer);
      return answer;
    } catch (error) {
      console.warn('[reverseGeocode] Failed:', error);
      return null;
    }
  }

  openCountryBriefByCode(code: string, name?: string): void {
    const upper = String(code ?? '').trim().toUpperCase();
    if (!/^[A-Z]{2}$/.test(upper)) return;
    const token = ++this.token;
    this.abort?.abort();
    const abort = new AbortController();
    this.abort = abort;
    const display = NAMED_COUNTRIES[upper] ?? countryDisplayName(upper, name);
    const scored = calculateCII().find((s) => s.code === upper);
    const score: BriefScore | null = scored ? { score: scored.score, level: scored.level, trend: scored.trend, change24h: scored.change24h, components: { ...scored.components } } : null;
    const record = getCountryData(upper);
    const signals = countrySignals(record);
    const headlines = this.headlinesFor(upper, display);
    signals.critical_news = headlines.filter((h) => h.threatLevel === 'critical' || h.threatLevel === 'high').length;
    this.map()?.setRenderPaused?.(true);
    this.page.show(display, upper, score, signals, TRACKED_BY_CODE.has(upper) || upper in NAMED_COUNTRIES);
    this.map()?.highlightCountry?.(upper);
    this.page.updateNews(headlines);
    void this.page.updateTimeline(timelineEvents(record));
    this.page.updateInfrastructure(nearbyInfrastructure(upper));
    this.current = { code: upper, name: display, score, signals, headlines, markets: [] };
    const stillShowing = () => token === this.token && this.page.getCode() === upper;
    const stock = this.sources.stockIndex(upper).catch(() => null);
    void stock.then((index) => { if (stillShowing()) this.page.updateStock(index); });
    void this.sources.markets(display).catch(() => []).then((markets) => {
      if (!stillShowing()) return;
      this.current!.markets = markets;
      this.page.updateMarkets(markets);
    });
    void (async () => {
      // The stock line belongs in the context, but a slow market source must not hold the brief back.
      const stockLine = stockContextLine(await Promise.race([stock, new Promise<null>((r) => setTimeout(() => r(null), STOCK_WAIT_MS))]));
      let context = contextSnapshot({ name: display, code: upper, score, signals, advisoryMaxLevel: record?.advisoryMaxLevel, headlines, stockLine });
      if (headlines.length) {
        const hits = await this.sources.recall(headlines.slice(0, 3).map((h) => h.title)).catch(() => []);
        context = withHistoricalData(context, hits);
      }
      if (token !== this.token) return;
      await this.fillBrief(token, abort.signal, upper, display, context, score, signals, headlines, record?.advisoryMaxLevel ?? null);
    })();
  }

  /** The story of the open brief, or null when none is open. */
  currentStory(): CountryStory | null {
    const c = this.current;
    if (!c || !this.page.isVisible()) return null;
    return buildCountryStory({
      code: c.code, name: c.name, cii: c.score, headlines: c.headlines, markets: c.markets, signals: c.signals,
      postures: (focalPassResults.current()?.postures ?? []) as readonly TheaterLike[], convergence: countryConvergence(c.code),
    });
  }

  private shareStory(): void {
    const story = this.currentStory();
    if (!story || !dataFreshness.hasSufficientData() || !(this.ctx.latestClusters ?? []).length) {
      showToast(t('modals.countryBrief.dataLoading'));
      return;
    }
    void openStoryDialog(story);
  }

  private headlinesFor(code: string, name: string): BriefHeadline[] {
    const news = (this.ctx.allNews ?? []) as unknown as NewsLike[];
    return news.filter((n) => typeof n.title === 'string' && titleConcerns(n.title, code, name)).slice(0, 8).map((n) => ({
      title: n.title, source: n.source, link: n.link, pubDate: n.pubDate instanceof Date ? n.pubDate : new Date(n.pubDate), threatLevel: n.threat?.level,
    }));
  }

  private async fillBrief(token: number, signal: AbortSignal, code: string, name: string, context: string, score: BriefScore | null,
    signals: Record<string, number>, headlines: BriefHeadline[], advisoryLevel: string | null): Promise<void> {
    let unavailable = '';
    try {
      const answer = await this.requestBrief(code, context, signal);
      if (token !== this.token) return;
      const brief = typeof answer?.brief === 'string' ? answer.brief.trim() : '';
      if (brief) {
        this.page.updateBrief(brief, Math.min(CONTEXT_HEADLINES, headlines.length), answer?.cached ? `📋 ${t('modals.countryBrief.cached')}` : `✨ ${t('modals.countryBrief.fresh')}`);
        return;
      }
    } catch (error) {
      if (token !== this.token || signal.aborted) return;
      if (error instanceof ApiError && error.statusCode === 501) unavailable = t('modals.countryBrief.aiUnavailable');
      else console.error('[CountryBrief] fetch error:', error);
    }
    if (headlines.length >= 2) {
      const summary = await this.sources.summarize(summaryPrompt(name, headlines)).catch(() => null);
      if (token !== this.token) return;
      if (typeof summary === 'string' && summary.trim().length > 20) {
        this.page.updateBrief(summary.trim(), 0, `✨ ${t('modals.countryBrief.browserSummary')}`);
        return;
      }
    }
    const text = ruleBasedBrief(score, signals, headlines, advisoryLevel);
    if (text) this.page.updateBrief(unavailable ? `${text}\n\n${unavailable}` : text, 0);
    else this.page.showBriefMessage(unavailable || t('modals.countryBrief.noAiService'));
  }

  destroy(): void {
    this.abort?.abort();
    this.page.destroy();
  }
}

async function defaultBriefRequest(code: string, context: string, signal: AbortSignal): Promise<{ brief?: string; cached?: boolean } | null> {
  const route = findServiceRoute('/api/intelligence/v1/get-country-intel-brief');
  if (!route) return null;
  return callRoute(route, { countryCode: code, context }, {}, { signal });
}

/** The signal aggregator's convergence for one country, with its kinds by their display names; null when none. */
function countryConvergence(code: string): CountryStory['convergence'] {
  const cluster = signalAggregator.getCountryClusters().find((c) => c.country === code);
  if (!cluster) return null;
  const wording = CONVERGENCE_WORDING as Readonly<Record<string, string>>;
  return {
    score: cluster.convergenceScore,
    signalTypes: [...cluster.signalTypes].map((type) => wording[type] ?? type),
    regionalDescriptions: signalAggregator.getRegionalConvergence().filter((r) => r.countries.includes(code)).map((r) => r.description),
  };
}

// Plugs the AI features of the news pipeline into the shell: trending keywords and breaking alerts on every
// news batch, the breaking banner, the summary chain behind the news panels' summary and translate buttons,
// and the AI Insights and Live Intelligence panels.
import { AI_FLOW_EVENT, getAiFlowSetting } from '../app/ai-flow-settings';
import { registerLazyPanelFactory, registerPanelFactory } from '../app/app-modules';
import { SITE_VARIANT } from '../app/variant';
import { focalPassResults } from '../analysis/focal-pass';
import { getBreakingAlertSettings } from '../analysis/breaking-settings';
import { BreakingAlerts, SIREN_ALERTS_EVENT, type BreakingAlert, type SirenAlert } from '../analysis/trending-breaking';
import { TRENDING_CONFIG_KEY, TrendingConfigStore } from '../analysis/trending-config';
import { TrendingKeywords } from '../analysis/trending-keywords';
import type { CorrelationSignal } from '../analysis/correlation-types';
import { t } from '../i18n';
import { getSourceCategory, type NewsVariant } from '../news/feeds';
import { addNewsHook } from '../news/news-hooks';
import { setNewsPanelAi } from '../news/news-panel';
import { PerspectiveAnalyzer } from '../news/perspective-scoring';
import { tierOfItem } from '../news/source-tables';
import { getPersistentCache, setPersistentCache } from '../runtime/persistent-cache';
import { isDesktopRuntime } from '../runtime/host-bridge';
import { guardedCall } from '../services/guarded-call';
import { isFeatureAvailable, subscribeRuntimeConfig } from '../services/runtime-config';
import { BREAKING_EVENT, BreakingBanner } from './breaking-banner';
import { GdeltIntelService, type SearchAnswer } from './gdelt-intel';
import { InsightsPanel } from './insights-panel';
import { focalViewOf } from './focal-view';
import { getMlWorker } from '../ml/ml-service';
import { MODEL_FOLDER_EVENT } from '../ml/model-folder';
import './insights.css';
import { SUMMARY_PROVIDERS, summarizeHeadlines, translateHeadline, type SummaryChainDeps, type SummarizeAnswer } from './summary-chain';
import { addCorrelationSignalSource } from '../analysis/intelligence-wiring';

const variant = SITE_VARIANT as NewsVariant;
// The feed warms a story list in slices before its pass; a pass later than this is treated as missing.
const FOCAL_PASS_WAIT_MS = 15_000;
const desktop = isDesktopRuntime();
const ml = getMlWorker();

// ---- summary chain ----

export const summaryDeps: SummaryChainDeps = {
  variant,
  // On the desktop the configured providers always count; elsewhere the cloud switch decides.
  isAvailable: (feature) => (desktop || getAiFlowSetting('cloudLlm')) && isFeatureAvailable(feature),
  request: (body) => guardedCall<SummarizeAnswer>({
    path: '/api/news/v1/summarize-article', request: { ...body }, defaultValue: { summary: '', fallback: true },
  }),
  browserModel: () => (ml.isAvailable() ? { modelId: 'summarization', summarize: async (prompt, modelId) => (await ml.summarize([prompt], modelId ?? 'summarization'))[0] ?? '' } : null),
  beta: {
    enabled: () => { try { return localStorage.getItem('orvane-beta-mode') === 'true'; } catch { return false; } },
    loaded: () => ml.isModelLoaded('summarization-beta'),
    startLoading: () => { void ml.loadModel('summarization-beta'); },
  },
};

const anyProvider = () => SUMMARY_PROVIDERS.some((p) => summaryDeps.isAvailable(p.feature));

function syncNewsPanelAi(): void {
  setNewsPanelAi(anyProvider() ? {
    summarize: async (titles, _panelId, lang) => (await summarizeHeadlines(summaryDeps, titles, undefined, '', lang))?.summary ?? null,
    translate: (text, lang) => translateHeadline(summaryDeps, text, lang),
  } : null);
}

// ---- trending keywords ----

const storage = (() => { try { return window.localStorage; } catch { return null; } })();
const trendingConfig = new TrendingConfigStore(storage);

const trending = new TrendingKeywords({
  now: Date.now,
  config: () => trendingConfig.get(),
  summarize: async (titles, context) => (await summarizeHeadlines(summaryDeps, titles, undefined, context, 'en', { skipBrowserFallback: true }))?.summary ?? null,
  entities: () => (ml.isAvailable() ? (texts) => ml.extractEntities(texts) : null),
  title: (term, count, hours) => t('alerts.trending', { term, count, hours }),
  debug: (message, detail) => console.debug(message, detail ?? ''),
});

/** Returns and empties the pending `keyword_spike` signals (the correlation run merges them). */
export function drainTrendingSignals(): CorrelationSignal[] {
  return trending.drainSignals();
}
addCorrelationSignalSource(() => drainTrendingSignals().map((s) => ({ ...s, data: { ...s.data } })));

export function suppressTrendingTerm(term: string): void {
  trendingConfig.suppress(term);
}

// ---- breaking alerts ----

const breaking = new BreakingAlerts({ now: Date.now, settings: getBreakingAlertSettings, tierOf: tierOfItem });
const dispatchAlert = (alert: BreakingAlert | null) => {
  if (alert) document.dispatchEvent(new CustomEvent(BREAKING_EVENT, { detail: alert }));
};

/** Civil-defence sirens raise the banner at once (no cool-down). */
export function raiseSirenAlerts(alerts: readonly SirenAlert[]): void {
  dispatchAlert(breaking.sirens(alerts));
}
document.addEventListener(SIREN_ALERTS_EVENT, (event) => {
  const alerts = (event as CustomEvent<unknown>).detail;
  if (Array.isArray(alerts)) raiseSirenAlerts(alerts as SirenAlert[]);
});

// ---- in-interface models ----

const mlNeeded = () => desktop || getAiFlowSetting('browserModel') || getAiFlowSetting('headlineMemory');

async function syncMlWorker(): Promise<void> {
  if (!mlNeeded()) {
    ml.terminate();
    return;
  }
  if (!(await ml.init())) return;
  if (summaryDeps.beta?.enabled()) void ml.loadModel('summarization-beta');
  if (getAiFlowSetting('headlineMemory')) await ml.loadModel('embeddings');
  else if (ml.isModelLoaded('embeddings')) await ml.unloadModel('embeddings');
}

/** New headlines go into the headline memory, 20 at a time, while it is on. */
function rememberHeadlines(items: readonly { title: string; pubDate: Date; source: string; link: string }[]): void {
  if (!getAiFlowSetting('headlineMemory') || !ml.isModelLoaded('embeddings')) return;
  const batch = items.map((i) => ({ text: i.title, pubDate: i.pubDate instanceof Date ? i.pubDate.getTime() : 0, source: i.source, url: i.link }));
  void (async () => {
    for (let k = 0; k < batch.length; k += 20) await ml.vectorStoreIngest(batch.slice(k, k + 20)).catch(() => 0);
  })();
}

// ---- wiring ----

function install(): void {
  addNewsHook('trending', (items) => {
    trending.ingest(items.map((i) => ({ title: i.title, pubDate: i.pubDate, source: i.source, link: i.link })));
    rememberHeadlines(items);
  });
  addNewsHook('breaking', (items) => dispatchAlert(breaking.check(items)));
  window.addEventListener('storage', (event) => {
    if (event.key === TRENDING_CONFIG_KEY) trendingConfig.invalidate();
  });
  const startBanner = () => new BreakingBanner({
    settings: getBreakingAlertSettings,
    targetPanel: (alert) => (alert.origin === 'oref_siren' ? 'oref-sirens' : getSourceCategory(alert.source, variant)),
  });
  if (document.body) startBanner();
  else document.addEventListener('DOMContentLoaded', startBanner, { once: true });
  syncNewsPanelAi();
  subscribeRuntimeConfig(syncNewsPanelAi);
  window.addEventListener(AI_FLOW_EVENT, syncNewsPanelAi);
  // The model worker is first needed by the headlines of the first news load; started any earlier, its start
  // competes with the dashboard's first paint.
  window.addEventListener('ov:news-loaded', () => void syncMlWorker(), { once: true });
  window.addEventListener(AI_FLOW_EVENT, (event) => {
    const key = (event as CustomEvent<{ key?: string }>).detail?.key;
    if (key === 'browserModel' || key === 'headlineMemory') void syncMlWorker();
  });
  // Models of a newly chosen folder load in a fresh worker.
  window.addEventListener(MODEL_FOLDER_EVENT, () => { ml.terminate(); void syncMlWorker(); });
  // Optional models leave memory while nobody looks at the window.
  document.addEventListener('visibilitychange', () => { if (document.hidden) void ml.unloadOptionalModels(); });
}

const perspectives = new PerspectiveAnalyzer(() => (ml.isAvailable() ? {
  sentiment: async (titles) => (await ml.classifySentiment(titles)).map((r) => r ?? { label: 'neutral', score: 0 }),
  entities: (titles) => ml.extractEntities(titles),
  ...(ml.isModelLoaded('embeddings') ? { embeddings: (titles: string[]) => ml.embedTexts(titles) } : {}),
} : null));
const gdelt = new GdeltIntelService(async (request) => {
  const failed: SearchAnswer = { articles: [] };
  const answer = await guardedCall<SearchAnswer>({
    path: '/api/intelligence/v1/search-gdelt-documents', request: { ...request },
    defaultValue: failed,
    // An error answer must not be stored by the breaker as if it were articles.
    client: { fetchFn: async (input, init) => {
      const response = await fetch(input, init);
      if (!response.ok) return response;
      const body = await response.clone().json().catch(() => null) as SearchAnswer | null;
      if (body?.error) throw new Error(body.error);
      return response;
    } },
  });
  return answer === failed ? null : answer;
});

export function getGdeltIntelService(): GdeltIntelService { return gdelt; }

if (typeof window !== 'undefined' && typeof document !== 'undefined') {
  install();

  registerPanelFactory('insights', ({ id, title }) => {
    return new InsightsPanel(id, title, {
      variant,
      isDesktop: desktop,
      aiEnabled: () => getAiFlowSetting('cloudLlm') || getAiFlowSetting('browserModel'),
      sentiment: () => (ml.isAvailable() ? (titles) => ml.classifySentiment(titles) : null),
      summarize: async (headlines, onProgress, geoContext) =>
        summarizeHeadlines(summaryDeps, headlines, (_s, _t, message) => onProgress(message), geoContext, 'en'),
      missedStories: async (stories) => (await perspectives.analyzeHeadlines(stories)).missedByKeywords,
      // The story feed runs the window's one focal pass; the panel shows the pass over the stories it ranks.
      focal: async (stories) => focalViewOf(await focalPassResults.whenReady(stories, FOCAL_PASS_WAIT_MS)),
      trending: () => trending.recentSignals(6),
      cacheGet: async (key) => (await getPersistentCache<{ summary?: string }>(key))?.data ?? null,
      cacheSet: (key, value) => setPersistentCache(key, value),
    });
  });

  registerLazyPanelFactory('gdelt-intel', async ({ id, title }) => new (await import('./gdelt-intel-panel')).GdeltIntelPanel(id, title, { service: gdelt }));
}

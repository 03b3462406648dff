// Plugs markets, predictions and the economy into the shell: the panels of every variant and the data
// loader's tasks (markets, predictions, fred, oil, bis, tradePolicy, supplyChain, techReadiness and the
// 3-minute stablecoin, ETF and radar refreshes).
import { getAppModuleFactory, registerAppModule, registerLazyPanelFactory } from '../app/app-modules';
import type { AppContext } from '../app/app-context';
import { registerLoadTask } from '../app/data-loader';
import { dataFreshness } from '../app/freshness';
import { SITE_VARIANT } from '../app/variant';
import { takeHydratedData } from '../services/hydration';
import { isFeatureConfigured, notConfiguredMessage } from './config-message';
import { reloadOnKeyChange } from './key-change-reload';
import { isFeatureAvailable, secretsReady, subscribeRuntimeConfig } from '../services/runtime-config';
import { fetchGovernmentSpending } from './spending';
import { economyService, marketService, predictionService } from './market-services';
import type { EconomicPanel } from './panels/economic-panel';
import type { EtfFlowsPanel, StablecoinsPanel, EtfAnswer, StablecoinAnswer } from './panels/fund-panels';
import type { GulfAnswer } from './panels/gulf-panel';
import type { MacroSignalsPanel, MacroAnswer } from './panels/macro-signals-panel';
import { rateLimitedText, sleepUnlessAborted, type MarketPanel } from './panels/market-panel';
import type { PredictionsPanel } from './panels/predictions-panel';
import type { CommoditiesPanel, CryptoPanel, HeatmapPanel, MarketsPanel } from './panels/quote-panels';
import type { SupplyChainPanel } from './panels/supply-chain-panel';
import type { TechReadinessPanel } from './panels/tech-readiness-panel';
import { iso3ToIso2, preloadCountryGeometry } from '../map/country-geometry';
import type { TradePolicyPanel } from './panels/trade-panel';
import { COMMODITY_WATCHLIST, CRYPTO_IDS, MARKET_WATCHLIST, PREDICTION_TAGS, SECTOR_WATCHLIST } from './watchlists';

const RETRY_MS = 20_000;
const markets = marketService;
const economy = economyService;
const predictions = predictionService;

type Status = { updateApi?(name: string, fields: Record<string, unknown>): void; updateFeed?(name: string, fields: Record<string, unknown>): void };
const status = (ctx: AppContext) => (ctx.statusPanel as unknown as Status | null) ?? {};
const panel = <T>(ctx: AppContext, id: string) => ctx.panels[id] as unknown as T | undefined;
const tagsOf = () => PREDICTION_TAGS[SITE_VARIANT === 'tech' ? 'tech' : 'full'];

async function loadMarkets(ctx: AppContext): Promise<void> {
  const marketsPanel = panel<MarketsPanel>(ctx, 'markets');
  const heatmap = panel<HeatmapPanel>(ctx, 'heatmap');
  const commodities = panel<CommoditiesPanel>(ctx, 'commodities');
  let limitedAndEmpty = false;
  try {
    const result = await markets.fetchWatchlistQuotes(MARKET_WATCHLIST, (batch) => {
      ctx.latestMarkets = batch;
      marketsPanel?.renderMarkets(batch);
    });
    ctx.latestMarkets = result.data;
    limitedAndEmpty = Boolean(result.rateLimited) && result.data.length === 0;
    if (result.skipped && result.data.length === 0) marketsPanel?.showConfigError(notConfiguredMessage('finnhubMarkets'));
    else marketsPanel?.renderMarkets(result.data, result.rateLimited);
    if (result.data.length) marketsPanel?.markFreshness(result.staleSince);
    else marketsPanel?.markUnavailable();
    if (limitedAndEmpty) {
      heatmap?.showError(rateLimitedText());
      commodities?.showError(rateLimitedText());
    } else if (result.skipped) {
      status(ctx).updateApi?.('Finnhub', { status: 'error' });
      heatmap?.showConfigError(notConfiguredMessage('finnhubMarkets'));
    } else {
      // A refresh that fell back to earlier quotes is not "ok".
      status(ctx).updateApi?.('Finnhub', { status: result.staleSince || !result.data.length ? 'warning' : 'ok' });
      const hydrated = takeHydratedData<{ sectors?: { name: string; change: number }[] }>('sectors');
      if (hydrated?.sectors?.length) heatmap?.renderHeatmap(hydrated.sectors);
      else {
        const sectors = await markets.fetchWatchlistQuotes(SECTOR_WATCHLIST, (batch) => heatmap?.renderHeatmap(batch));
        heatmap?.renderHeatmap(sectors.data);
        heatmap?.markFreshness(sectors.staleSince);
      }
    }
    if (!limitedAndEmpty) await loadCommodities(commodities);
  } catch (error) {
    status(ctx).updateApi?.('Finnhub', { status: 'error' });
    console.error('[Markets] load failed:', error);
  }
  await loadCrypto(ctx);
}

async function loadCommodities(commodities: CommoditiesPanel | undefined): Promise<void> {
  for (let attempt = 0; attempt < 3; attempt++) {
    const result = await markets.fetchWatchlistQuotes(COMMODITY_WATCHLIST, (batch) => commodities?.renderCommodities(batch));
    if (result.data.some((q) => q.price !== null)) {
      commodities?.renderCommodities(result.data);
      commodities?.markFreshness(result.staleSince);
      return;
    }
    if (attempt < 2) {
      commodities?.showRetrying();
      if (!(await waitFor(commodities, RETRY_MS))) return;
    }
  }
  commodities?.renderCommodities([]);
  commodities?.markUnavailable();
}

// through the panel's signal, which its stand-in answers too before the panel module has loaded
const waitFor = (p: MarketPanel | undefined, ms: number) => sleepUnlessAborted(p?.signal, ms);

async function loadCrypto(ctx: AppContext): Promise<void> {
  const cryptoPanel = panel<CryptoPanel>(ctx, 'crypto');
  try {
    let result = await markets.fetchCrypto(CRYPTO_IDS);
    if (!result.data.length) {
      cryptoPanel?.showRetrying();
      if (!(await waitFor(cryptoPanel, RETRY_MS))) return;
      result = await markets.fetchCrypto(CRYPTO_IDS);
    }
    cryptoPanel?.renderCrypto(result.data);
    if (result.data.length) cryptoPanel?.markFreshness(result.staleSince);
    else cryptoPanel?.markUnavailable();
    if (result.data.length) status(ctx).updateApi?.('CoinGecko', { status: result.staleSince ? 'warning' : 'ok' });
  } catch (error) {
    status(ctx).updateApi?.('CoinGecko', { status: 'error' });
    console.error('[Crypto] load failed:', error);
  }
}

async function loadPredictions(ctx: AppContext): Promise<void> {
  try {
    const list = await predictions.fetchTopPredictions(tagsOf());
    ctx.latestPredictions = list;
    panel<PredictionsPanel>(ctx, 'polymarket')?.renderPredictions(list);
    // every source in the chain answers an empty list when it fails: nothing at all is a failure, not live data
    if (!list.length) throw new Error('No prediction markets returned');
    status(ctx).updateFeed?.('Polymarket', { status: 'ok', itemCount: list.length });
    status(ctx).updateApi?.('Polymarket', { status: 'ok' });
    dataFreshness.recordUpdate('polymarket', list.length);
    dataFreshness.recordUpdate('predictions', list.length);
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    status(ctx).updateFeed?.('Polymarket', { status: 'error', errorMessage: message });
    status(ctx).updateApi?.('Polymarket', { status: 'error' });
    dataFreshness.recordError('polymarket', message);
    dataFreshness.recordError('predictions', message);
  }
}

async function loadFred(ctx: AppContext): Promise<void> {
  const { indicators, configured } = await economy.fetchMacroIndicators();
  panel<EconomicPanel>(ctx, 'economic')?.setIndicators(indicators, isFeatureConfigured('economicFred', { configured }));
  status(ctx).updateApi?.('FRED', { status: indicators.length ? 'ok' : 'error' });
  if (indicators.length) dataFreshness.recordUpdate('economic', indicators.length);
}

async function loadOil(ctx: AppContext): Promise<void> {
  const oil = await economy.fetchOil();
  panel<EconomicPanel>(ctx, 'economic')?.setOil(oil);
  const known = [oil.wtiPrice, oil.brentPrice, oil.usProduction, oil.usInventory].filter(Boolean).length;
  status(ctx).updateApi?.('EIA', { status: known ? 'ok' : 'error' });
  if (known) dataFreshness.recordUpdate('oil', known);
}

async function loadSpending(ctx: AppContext): Promise<void> {
  const spending = await fetchGovernmentSpending();
  panel<EconomicPanel>(ctx, 'economic')?.setSpending(spending);
  status(ctx).updateApi?.('USASpending', { status: spending.awards.length ? 'ok' : 'error' });
  if (spending.awards.length) dataFreshness.recordUpdate('spending', spending.awards.length);
  else dataFreshness.recordError('spending', 'No awards returned');
}

async function loadBis(ctx: AppContext): Promise<void> {
  const bis = await economy.fetchBis();
  panel<EconomicPanel>(ctx, 'economic')?.setBis(bis);
  status(ctx).updateApi?.('BIS', { status: bis.policyRates.length ? 'ok' : 'error' });
  if (bis.policyRates.length) dataFreshness.recordUpdate('bis', bis.policyRates.length);
}

async function loadTrade(ctx: AppContext): Promise<void> {
  const trade = await economy.fetchTrade();
  panel<TradePolicyPanel>(ctx, 'trade-policy')?.setData(trade);
  const answers = [trade.restrictions, trade.tariffs, trade.flows, trade.barriers];
  const count = trade.restrictions.restrictions.length + trade.tariffs.datapoints.length + trade.flows.flows.length + trade.barriers.barriers.length;
  status(ctx).updateApi?.('WTO', { status: answers.some((a) => a.upstreamUnavailable) ? 'warning' : count ? 'ok' : 'error' });
  if (count) dataFreshness.recordUpdate('wto_trade', count);
}

async function loadSupplyChain(ctx: AppContext): Promise<void> {
  const supply = await economy.fetchSupplyChain();
  panel<SupplyChainPanel>(ctx, 'supply-chain')?.setData(supply);
  const count = supply.chokepoints.chokepoints.length + supply.shipping.indices.length + supply.minerals.minerals.length;
  status(ctx).updateApi?.('SupplyChain', { status: count ? 'ok' : 'error' });
  // the minerals are a reference table that is always there: only fetched data counts as fresh
  const fetched = supply.chokepoints.chokepoints.length + supply.shipping.indices.length;
  if (fetched) dataFreshness.recordUpdate('supply_chain', fetched);
}

const refreshStablecoins = (p: StablecoinsPanel) => p.refresh(() => markets.fetchStablecoins<StablecoinAnswer>({ stablecoins: [] }));
const refreshEtf = (p: EtfFlowsPanel) => p.refresh(() => markets.fetchEtfFlows<EtfAnswer>({ etfs: [] }));
const refreshRadar = (p: MacroSignalsPanel) => p.refresh(() => markets.fetchMacroSignals<MacroAnswer>({ unavailable: true }));

/** Tasks that fill only panels (the others also feed the map, the correlations or the search index). */
const PANELS_FILLED: Record<string, readonly string[]> = {
  fred: ['economic'], oil: ['economic'], spending: ['economic'], bis: ['economic'],
  tradePolicy: ['trade-policy'], supplyChain: ['supply-chain'], techReadiness: ['tech-readiness'],
};

/** Load tasks need the context, so they are registered when the App creates its data loader (once per context). */
const tasksRegistered = new WeakSet<AppContext>();
function ensureTasks(ctx: AppContext): void {
  if (tasksRegistered.has(ctx)) return;
  tasksRegistered.add(ctx);
  const tasks: [string, (c: AppContext) => Promise<unknown> | undefined][] = [
    ['markets', loadMarkets], ['predictions', loadPredictions], ['fred', loadFred], ['oil', loadOil], ['spending', loadSpending], ['bis', loadBis],
    ['tradePolicy', loadTrade], ['supplyChain', loadSupplyChain],
    // The rows carry alpha-3 codes; the country shapes (shared with the map) give their flags' alpha-2 codes.
    ['techReadiness', (c) => panel<TechReadinessPanel>(c, 'tech-readiness')?.refresh(async () => {
      const [rankings] = await Promise.all([economy.fetchTechReadiness(), preloadCountryGeometry()]);
      return rankings;
    }, iso3ToIso2)],
    ['stablecoins', (c) => { const p = panel<StablecoinsPanel>(c, 'stablecoins'); return p && refreshStablecoins(p); }],
    ['etf-flows', (c) => { const p = panel<EtfFlowsPanel>(c, 'etf-flows'); return p && refreshEtf(p); }],
    ['macro-signals', (c) => { const p = panel<MacroSignalsPanel>(c, 'macro-signals'); return p && refreshRadar(p); }],
  ];
  for (const [name, run] of tasks) registerLoadTask(name, { run: () => run(ctx), panels: PANELS_FILLED[name] });
  // After the first key load (which the start-up loads already wait for), a key saved in the settings window
  // re-runs only the loads of the feature it enables or disables.
  void secretsReady.then(() => reloadOnKeyChange({ isFeatureAvailable, subscribeRuntimeConfig }, {
    finnhubMarkets: () => loadMarkets(ctx), economicFred: () => loadFred(ctx), energyEia: () => loadOil(ctx),
    wtoTrade: () => loadTrade(ctx), supplyChain: () => loadSupplyChain(ctx),
  }));
}

type Options = { id: string; title: string; showCount?: boolean; infoTooltip?: string };
// The panel modules load when the first market panel comes into view; until then the tasks' calls wait with the
// panels' stand-ins (see lazy-panel.ts), so a fetch that only fills a panel runs once it is seen.
const marketPanels = () => import('./panels/index');
type PanelModules = Awaited<ReturnType<typeof marketPanels>>;

function register<T extends MarketPanel>(id: string, build: (m: PanelModules, o: Options) => T, after?: (p: T) => void): void {
  registerLazyPanelFactory(id, async ({ title }) => {
    const p = build(await marketPanels(), { id, title });
    after?.(p);
    return p;
  });
}

/**
 * Panels that refresh on their own 3-minute schedule make their first fetch a few seconds after creation,
 * once the start-up requests (news, quotes, predictions) are under way rather than competing with them.
 */
let staggered = 0;
const soon = (run: () => unknown) => setTimeout(run, 4000 + 1000 * (staggered++ % 3));

export function registerMarkets(): void {
  register('markets', (m, o) => new m.MarketsPanel(o));
  register('heatmap', (m, o) => new m.HeatmapPanel(o));
  register('commodities', (m, o) => new m.CommoditiesPanel(o));
  register('crypto', (m, o) => new m.CryptoPanel(o));
  register('polymarket', (m, o) => new m.PredictionsPanel({ ...o, infoTooltip: m.PREDICTIONS_INFO }));
  register('economic', (m, o) => new m.EconomicPanel(o));
  register('trade-policy', (m, o) => new m.TradePolicyPanel(o));
  register('supply-chain', (m, o) => new m.SupplyChainPanel(o));
  register('tech-readiness', (m, o) => new m.TechReadinessPanel({ ...o, showCount: true }));
  register('stablecoins', (m, o) => new m.StablecoinsPanel(o), (p) => soon(() => refreshStablecoins(p)));
  register('etf-flows', (m, o) => new m.EtfFlowsPanel(o), (p) => {
    const hydrated = takeHydratedData<EtfAnswer>('etfFlows');
    if (hydrated?.etfs?.length) p.render(hydrated);
    else soon(() => refreshEtf(p));
  });
  register('macro-signals', (m, o) => new m.MacroSignalsPanel(o), (p) => {
    p.showLoading('Computing signals...');
    const hydrated = takeHydratedData<MacroAnswer>('macroSignals');
    if (hydrated && !hydrated.unavailable) p.render(hydrated);
    else soon(() => refreshRadar(p));
  });
  registerLazyPanelFactory('gcc-investments', async ({ ctx, id, title }) => {
    const m = await marketPanels();
    return new m.GccInvestmentsPanel({ id, title }, m.GULF_INVESTMENTS, (r) => {
      const map = ctx.map as (AppContext['map'] & { enableLayer?(layer: string): void }) | null;
      map?.enableLayer?.('gulfInvestments');
      map?.setCenter?.(r.lat, r.lon, 6);
    });
  });
  register('gulf-economies', (m, o) => new m.GulfEconomiesPanel(o), (p) => p.start(() => markets.fetchGulfQuotes<GulfAnswer>({ quotes: [] })));
  // The loader's tasks need the context, which the App hands to its data loader before any panel is seen.
  const loaderFactory = getAppModuleFactory('dataLoader');
  if (loaderFactory) {
    registerAppModule('dataLoader', (ctx, callbacks) => {
      ensureTasks(ctx);
      return loaderFactory(ctx, callbacks);
    });
  }
}

registerMarkets();

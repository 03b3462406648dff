// Plugs the military picture into the shell: the load tasks "military", "ais" and "strategic-posture", the
// "AI Strategic Posture" panel, the AIS relay poll, and the critical banner. The banner callback reaches the
// data loader's factory only, so that factory is wrapped here (this file is imported after the news pipeline
// registers it) to keep the callback for the context it was made for.
import type { AppContext } from '../app/app-context';
import { getAppModuleFactory, registerAppModule, registerPanelFactory } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import { calculateCountryScore } from '../analysis/cii';
import { feedMilitary } from '../analysis/analysis-feed';
import { recordBaselineSample } from '../app/baseline-samples';
import { focalPointDetector } from '../analysis/focal-pass';
import { isInLearningPeriod } from '../analysis/learning-period';
import { dataFreshness } from '../app/freshness';
import { callRoute, globalFetch } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import { guardedCall } from '../services/guarded-call';
import { isFeatureAvailable } from '../services/runtime-config';
import { EnrichmentService, type BatchAnswer } from './enrichment-service';
import { MilitaryFlightService } from './flight-service';
import { MilitaryRoad, surgeBannerEntries } from './military-road';
import { PostureController } from './posture-controller';
import { postureCacheFor } from './posture-source';
import { StrategicPosturePanel } from './posture-panel';
import type { FleetReport } from './types';
import { MilitaryVesselService } from './vessel-service';
import { waitForAis } from './ais-wait';

const AIS_POLL_MS = 5 * 60_000;
const HOUR = 3_600_000;

interface Domain { road: MilitaryRoad; vessels: MilitaryVesselService; posture: PostureController; panel: StrategicPosturePanel | null; stop(): void }
interface LayerMap { setLayerLoading?(key: string, on: boolean): void; setLayerReady?(key: string, ready: boolean): void }
interface FeedStatus { updateFeed?(name: string, fields: Record<string, unknown>): void }
const domains = new WeakMap<AppContext, Domain>();
let current: AppContext | null = null;

async function getJson(path: string): Promise<{ ok: boolean; status: number; body?: unknown }> {
  const res = await globalFetch(path, { headers: { Accept: 'application/json' } });
  let body: unknown;
  try { body = await res.json(); } catch { body = undefined; }
  return { ok: res.ok, status: res.status, body };
}

function route(path: string) {
  const found = findServiceRoute(path);
  if (!found) throw new Error(`No API route ${path}`);
  return found;
}

function createDomain(ctx: AppContext, renderBanner: (postures: unknown[]) => void): Domain {
  const enrichment = new EnrichmentService({
    enabled: () => isFeatureAvailable('wingbitsEnrichment'),
    status: async () => (await callRoute<{ configured?: boolean }>(route('/api/military/v1/get-wingbits-status'))).configured === true,
    batch: (icao24s) => guardedCall<BatchAnswer>({ path: '/api/military/v1/get-aircraft-details-batch', request: { icao24s }, defaultValue: { configured: false } }),
    onFreshness: (n) => dataFreshness.recordUpdate('wingbits', n),
    onError: (message) => dataFreshness.recordError('wingbits', message),
  });
  const flights = new MilitaryFlightService({ fetchBox: (query) => getJson(`/api/opensky?${query}`), enrich: (a) => enrichment.details(a) });
  let fleetMemo: { at: number; report: FleetReport | null } | null = null;
  const vessels = new MilitaryVesselService({
    fetchSnapshot: async () => {
      const res = await getJson('/api/ais-snapshot?candidates=true');
      if (!res.ok) throw new Error(`AIS raw relay snapshot unavailable (${res.status})`);
      return res.body;
    },
    fleetReport: async () => {
      if (fleetMemo && Date.now() - fleetMemo.at < HOUR) return fleetMemo.report;
      const answer = await guardedCall<{ report?: FleetReport | null }>({ path: '/api/military/v1/get-usni-fleet-report', request: { forceRefresh: false }, defaultValue: { report: null } });
      fleetMemo = { at: Date.now(), report: answer.report ?? null };
      return fleetMemo.report;
    },
  });
  const storage = typeof localStorage !== 'undefined' ? localStorage : null;
  const posture = new PostureController({
    cache: postureCacheFor(ctx, storage),
    vessels: async () => (isFeatureAvailable('aisRelay') ? (await vessels.vessels()).vessels : []),
    instabilityOf: (code) => calculateCountryScore(code),
    storage,
    view: () => domain.panel,
    isVisible: () => Boolean(domain.panel && !domain.panel.getElement().classList.contains('hidden') && document.visibilityState !== 'hidden'),
    onPostures: (p) => renderBanner([...surgeBannerEntries(domain.road.lastSignals), ...p]),
  });
  const domain: Domain = {
    vessels, posture, panel: null,
    road: new MilitaryRoad(ctx, {
      flights, vessels,
      flightsOn: () => isFeatureAvailable('openskyRelay'),
      vesselsOn: () => isFeatureAvailable('aisRelay'),
      postures: () => posture.refresh(),
      renderBanner,
      inLearningPeriod: () => isInLearningPeriod(),
      analysisIntake: (f, v) => void feedMilitary(f, v),
      baselineSample: (type, count) => void recordBaselineSample(type, count),
      newsContext: () => ({
        newsCorrelation: (codes) => focalPointDetector.getNewsCorrelationContext(codes) || null,
        focalPoint: (code) => focalPointDetector.getFocalPointForCountry(code),
      }),
    }),
    stop: () => {},
  };
  if (typeof window !== 'undefined') {
    const timer = setInterval(() => {
      if (!ctx.isDestroyed && !document.hidden && isFeatureAvailable('aisRelay')) void vessels.poll();
    }, AIS_POLL_MS);
    // Polling pauses while the window is hidden; coming back polls at once when the snapshot is due.
    const onVisibility = () => {
      if (!document.hidden && !ctx.isDestroyed && isFeatureAvailable('aisRelay') && vessels.snapshotAge() >= AIS_POLL_MS) void vessels.poll();
    };
    document.addEventListener('visibilitychange', onVisibility);
    domain.stop = () => { clearInterval(timer); document.removeEventListener('visibilitychange', onVisibility); posture.destroy(); };
  }
  return domain;
}

function domainFor(ctx: AppContext): Domain {
  let d = domains.get(ctx);
  if (!d) { d = createDomain(ctx, () => {}); domains.set(ctx, d); }
  return d;
}

const withDomain = <T>(run: (d: Domain) => Promise<T>) => async () => (current ? run(domainFor(current)) : undefined);

export function registerMilitary(): void {
  const dataLoaderFactory = getAppModuleFactory('dataLoader');
  if (dataLoaderFactory) {
    registerAppModule('dataLoader', (ctx, callbacks) => {
      current = ctx;
      const domain = createDomain(ctx, (p) => callbacks.renderCriticalBanner(p));
      domains.set(ctx, domain);
      const loader = dataLoaderFactory(ctx, callbacks);
      let stopWait = () => {};
      loader.waitForAisData = () => {
        stopWait();
        const map = () => ctx.map as unknown as LayerMap | null;
        if (!domain.vessels.isConnected()) void domain.vessels.poll();
        stopWait = waitForAis({
          ready: () => domain.vessels.tracker.size > 0 || domain.vessels.isConnected(),
          onReady: async () => {
            await domain.road.loadAisSignals().catch((e) => console.warn('[App] AIS signals failed:', e));
            map()?.setLayerLoading?.('ais', false);
          },
          onTimeout: () => {
            map()?.setLayerLoading?.('ais', false);
            map()?.setLayerReady?.('ais', false);
            (ctx.statusPanel as unknown as FeedStatus | null)?.updateFeed?.('Shipping', { status: 'error', errorMessage: 'Connection timeout' });
          },
        });
      };
      const destroy = loader.destroy.bind(loader);
      loader.destroy = () => { stopWait(); domain.stop(); destroy(); };
      return loader;
    });
  }
  registerLoadTask('military', { run: withDomain((d) => d.road.loadMilitary()) });
  registerLoadTask('ais', { run: withDomain(async (d) => { await d.vessels.poll(); return d.road.loadAisSignals(); }) });
  // The posture refresh reloads the military picture too: the shared intelligence task has no military step, and
  // the surge detector needs a batch at every refresh.
  registerLoadTask('strategic-posture', { run: withDomain((d) => d.road.loadMilitary()), condition: () => Boolean(current && domainFor(current).panel) });
  registerPanelFactory('strategic-posture', ({ ctx, id, title }) => {
    current ??= ctx;
    const panel = new StrategicPosturePanel(id, title, {
      centerMap: (lat, lon) => ctx.map?.setCenter?.(lat, lon, 4),
      refresh: () => void domainFor(ctx).posture.refresh(),
      deduction: ctx.isDesktopApp ? { headlines: () => ctx.allNews.map((n) => ({ title: String(n.title ?? ''), source: String(n.source ?? '') })) } : null,
    });
    domainFor(ctx).panel = panel;
    // The panel fetches at start; the first data load has no military step of its own.
    setTimeout(() => { if (!ctx.isDestroyed) void domainFor(ctx).road.loadMilitary().catch((e) => console.error('[StrategicPosturePanel] Fetch error:', e)); }, 0);
    return panel;
  });
}

registerMilitary();

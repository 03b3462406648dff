// Plugs the Strategic Risk Overview into the shell: its panel, its refresh task, and the server risk scores
// (memo of 5 minutes, last answer kept in the persistent cache) that it reads while the analyses learn.
import type { AppContext } from '../app/app-context';
import { registerPanelFactory } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import { dataFreshness } from '../app/freshness';
import { postureCacheFor } from '../military/posture-source';
import { getPersistentCache, setPersistentCache } from '../runtime/persistent-cache';
import { callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import { calculateCII } from './cii';
import { endLearningPeriod, getLearningStatus } from './learning-period';
import { QUIET_SOURCES, StrategicRiskController, type RiskSources, type ServerRiskScores } from './strategic-risk-controller';
import { StrategicRiskPanel } from './strategic-risk-panel';
import { t } from '../i18n';

const RISK_PATH = '/api/intelligence/v1/get-risk-scores';
const RISK_CACHE_KEY = 'risk-scores:latest';
const RISK_MEMO_MS = 5 * 60_000;
const pageStartedAt = Date.now();

let sources: RiskSources = QUIET_SOURCES;

/** The convergence grid and the unified alert store hand their readings to the risk through this. */
export function provideStrategicRiskSources(parts: Partial<RiskSources>): void {
  sources = { ...sources, ...parts };
}

let memo: { at: number; scores: ServerRiskScores | null } | null = null;

async function serverRiskScores(): Promise<ServerRiskScores | null> {
  if (memo && Date.now() - memo.at < RISK_MEMO_MS) return memo.scores;
  try {
    const route = findServiceRoute(RISK_PATH);
    if (!route) throw new Error(`No API route ${RISK_PATH}`);
    const scores = await callRoute<ServerRiskScores>(route, { region: '' });
    memo = { at: Date.now(), scores };
    void setPersistentCache(RISK_CACHE_KEY, scores).catch(() => {});
    return scores;
  } catch (error) {
    console.warn('[StrategicRiskPanel] Risk scores unavailable:', error instanceof Error ? error.message : error);
    const stored = await getPersistentCache<ServerRiskScores>(RISK_CACHE_KEY).catch(() => null);
    memo = { at: Date.now(), scores: stored?.data ?? null };
    return memo.scores;
  }
}

const controllers = new WeakMap<AppContext, StrategicRiskController>();
let current: AppContext | null = null;

export function registerStrategicRisk(): void {
  registerPanelFactory('strategic-risk', ({ ctx, id, title }) => {
    current = ctx;
    const centerMap = (lat: number, lon: number) => ctx.map?.setCenter?.(lat, lon, 4);
    let controller: StrategicRiskController | null = null;
    const panel = new StrategicRiskPanel(id, title, {
      centerMap, refresh: () => void controller?.refresh(), panelOf: (sourceId) => dataFreshness.getPanelIdForSource(sourceId),
    });
    try {
      controller = new StrategicRiskController({
        view: () => panel, sources: () => sources,
        ciiScores: () => calculateCII(),
        postures: () => {
          const cached = postureCacheFor(ctx).getCached();
          return cached ? { postures: cached.postures, stale: cached.stale } : null;
        },
        freshness: dataFreshness, learning: () => getLearningStatus(), endLearning: endLearningPeriod, serverScores: serverRiskScores,
        startedAt: pageStartedAt,
      });
      controllers.set(ctx, controller);
      controller.start();
    } catch (error) {
      console.error('[StrategicRiskPanel] Init error:', error);
      panel.showError(t('common.failedRiskOverview'));
    }
    const destroy = panel.destroy.bind(panel);
    panel.destroy = () => { controller?.destroy(); destroy(); };
    return panel;
  });
  registerLoadTask('strategic-risk', {
    run: async () => (current ? controllers.get(current)?.refresh() : undefined),
    condition: () => Boolean(current && controllers.get(current)),
  });
}

registerStrategicRisk();

// The activity indicator in the full variant's header and the loader's "pizzint" task. The task runs in the
// tech and finance variants too, where only the status panel and the freshness tracker see its outcome.
import type { AppContext } from '../app/app-context';
import { getAppModuleFactory, registerAppModule } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import { dataFreshness } from '../app/freshness';
import { SITE_VARIANT } from '../app/variant';
import { guardedCall } from '../services/guarded-call';
import { PizzIntIndicator } from './pizzint-indicator';
import { type GdeltTensionPair, type PizzIntStatus, defaultStatus, mapStatus, mapTensionPair } from './pizzint-logic';
import './indicator.css';

const PATH = '/api/intelligence/v1/get-pizzint-status';

interface StatusAnswer { pizzint?: unknown; tensionPairs?: unknown[]; unavailable?: boolean; reason?: unknown }

/** The status; a stated reason when the service has no readings; the default status when the call failed. */
export async function fetchPizzIntStatus(): Promise<PizzIntStatus> {
  const answer = await guardedCall<StatusAnswer | null>({ path: PATH, request: { includeGdelt: false }, defaultValue: null });
  if (!answer) return defaultStatus();
  const status = mapStatus(answer.pizzint);
  if (status) return status;
  if (answer.unavailable && typeof answer.reason === 'string' && answer.reason) return defaultStatus(Date.now(), answer.reason.slice(0, 300));
  throw new Error('No PizzINT data');
}

export async function fetchGdeltTensions(): Promise<GdeltTensionPair[]> {
  const answer = await guardedCall<StatusAnswer | null>({ path: PATH, request: { includeGdelt: true }, defaultValue: null });
  return Array.isArray(answer?.tensionPairs) ? answer.tensionPairs.map(mapTensionPair) : [];
}

let indicator: PizzIntIndicator | null = null;
let current: AppContext | null = null;

function reportApi(ctx: AppContext, status: 'ok' | 'error'): void {
  (ctx.statusPanel as unknown as { updateApi?(name: string, f: { status: string }): void } | null)?.updateApi?.('PizzINT', { status });
}

/** The full variant's header gets the indicator once the header exists (the first load runs after layout). */
function ensureIndicator(): void {
  if (SITE_VARIANT !== 'full' || typeof document === 'undefined') return;
  const left = document.querySelector('.header-left');
  if (!left) return;
  indicator ??= new PizzIntIndicator();
  if (!indicator.getElement().isConnected) left.append(indicator.getElement());
}

export async function loadPizzInt(ctx: AppContext): Promise<void> {
  ensureIndicator();
  try {
    const [status, pairs] = await Promise.all([fetchPizzIntStatus(), fetchGdeltTensions()]);
    if (ctx.isDestroyed) return;
    if (status.unavailableReason) {
      // Shown, greyed, so the reason can be read; no readings are made up.
      indicator?.show();
      indicator?.updateStatus(status);
      indicator?.updateTensions(pairs);
      reportApi(ctx, 'error');
      dataFreshness.recordError('pizzint', status.unavailableReason);
      return;
    }
    if (status.locationsMonitored === 0) {
      indicator?.hide();
      reportApi(ctx, 'error');
      dataFreshness.recordError('pizzint', 'No monitored locations returned');
      return;
    }
    indicator?.show();
    indicator?.updateStatus(status);
    indicator?.updateTensions(pairs);
    reportApi(ctx, 'ok');
    dataFreshness.recordUpdate('pizzint', Math.max(status.locationsMonitored, pairs.length));
  } catch (error) {
    console.error('[App] PizzINT load failed:', error);
    indicator?.hide();
    reportApi(ctx, 'error');
    dataFreshness.recordError('pizzint', (error as Error)?.message ?? String(error));
  }
}

registerLoadTask('pizzint', { run: () => (current ? loadPizzInt(current) : undefined) });

const loaderFactory = getAppModuleFactory('dataLoader');
if (loaderFactory) {
  registerAppModule('dataLoader', (ctx, callbacks) => {
    current = ctx;
    return loaderFactory(ctx, callbacks);
  });
}

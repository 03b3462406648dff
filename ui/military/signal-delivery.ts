// Who hears "ov:military-signals": the surge and presence signals of one military load reach the signal history
// and, when intelligence notifications are on (the findings badge's pop-ups enabled, not a mobile layout), the
// signal dialog. The history and dialog are looked up at delivery time, so either may arrive after this listener.
import type { AppContext } from '../app/app-context';
import type { MilitarySignal } from './military-signals';

export const MILITARY_SIGNALS_EVENT = 'ov:military-signals';

interface SignalDialog { show?(signals: MilitarySignal[]): void }
interface FindingsBadge { isPopupEnabled?(): boolean }
export interface SignalHistory { addSignalsToHistory(signals: MilitarySignal[]): void }

let historySink: SignalHistory | null = null;

/** The analyses' signal history registers itself here; until then signals go to the dialog only. */
export function setMilitarySignalHistory(history: SignalHistory | null): void {
  historySink = history;
}

export function deliverMilitarySignals(ctx: AppContext, signals: MilitarySignal[], history: SignalHistory | null): void {
  if (ctx.isDestroyed || !signals.length) return;
  history?.addSignalsToHistory(signals);
  const badge = ctx.findingsBadge as unknown as FindingsBadge | null;
  if (!ctx.isMobile && badge?.isPopupEnabled?.() === true) (ctx.signalModal as unknown as SignalDialog | null)?.show?.(signals);
}

/** Listens for the military loader's signals until the returned function is called. */
export function listenForMilitarySignals(ctx: AppContext, target: EventTarget = window, history: () => SignalHistory | null = () => historySink): () => void {
  const onSignals = (event: Event) => {
    const signals = (event as CustomEvent<{ signals?: MilitarySignal[] }>).detail?.signals;
    if (Array.isArray(signals)) deliverMilitarySignals(ctx, signals, history());
  };
  target.addEventListener(MILITARY_SIGNALS_EVENT, onSignals);
  return () => target.removeEventListener(MILITARY_SIGNALS_EVENT, onSignals);
}

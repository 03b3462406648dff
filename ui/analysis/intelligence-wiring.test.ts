import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppContext } from '../app/app-context';
import { MILITARY_SIGNALS_EVENT } from '../military/signal-delivery';
import { __resetIntelligenceForTests, getRecentSignals } from './intelligence-store';
import { addCorrelationSignalSource, installIntelligence } from './intelligence-wiring';
import { __resetLearningForTests, endLearningPeriod, startLearningPeriod } from './learning-period';

afterEach(() => { __resetIntelligenceForTests(); __resetLearningForTests(); });

const militarySignal = (id: string) => ({ id, type: 'military_surge', title: 'Surge', description: 'x', confidence: 0.8, timestamp: Date.now(), data: {} });
const send = (signals: unknown[]) => window.dispatchEvent(new CustomEvent(MILITARY_SIGNALS_EVENT, { detail: { signals } }));

describe('military signals in the window', () => {
  it('reach the signal history once each, not while learning, and not after uninstall', () => {
    const ctx = { isDestroyed: false, isMobile: true, seenGeoAlerts: new Set<string>() } as unknown as AppContext;
    const uninstall = installIntelligence(ctx);
    startLearningPeriod();
    send([militarySignal('a')]);
    endLearningPeriod();
    send([militarySignal('b')]);
    uninstall();
    send([militarySignal('c')]);
    expect(getRecentSignals().map((s) => s.id)).toEqual(['b']);
  });
});

describe('signal sources of the correlation pass', () => {
  it('pending signals of a source join the next pass once; a failing source does not stop the pass', () => {
    const ctx = { isDestroyed: false, isMobile: true, seenGeoAlerts: new Set<string>() } as unknown as AppContext;
    const uninstall = installIntelligence(ctx);
    endLearningPeriod();
    let pending = [militarySignal('spike')];
    const removeGood = addCorrelationSignalSource(() => { const out = pending; pending = []; return out; });
    const removeBad = addCorrelationSignalSource(() => { throw new Error('broken'); });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const pass = () => window.dispatchEvent(new CustomEvent('ov:correlation-signals', { detail: { signals: [] } }));
    pass();
    pass();
    warn.mockRestore();
    removeGood();
    removeBad();
    uninstall();
    expect(getRecentSignals().map((s) => s.id)).toEqual(['spike']);
  });
});

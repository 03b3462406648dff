import { afterEach, describe, expect, test, vi } from 'vitest';
import type { AppContext } from '../app/app-context';
import { waitForAis } from './ais-wait';
import type { MilitaryFlightService } from './flight-service';
import { MilitaryRoad } from './military-road';
import { MILITARY_SIGNALS_EVENT } from './signal-delivery';
import type { MilitaryFlight } from './types';
import type { MilitaryVesselService } from './vessel-service';

let seq = 0;
const fighter = (): MilitaryFlight => ({
  id: `f${seq++}`, callsign: 'VIPER1', hexCode: 'AE0001', aircraftType: 'fighter', operator: 'usaf', operatorCountry: 'USA',
  lat: 25.1, lon: 51.3, altitude: 0, heading: 0, speed: 0, onGround: false, lastSeen: 0, confidence: 'high', isInteresting: false,
});

function fakeCtx(over: Partial<AppContext> = {}): AppContext {
  return { isDestroyed: false, isMobile: false, intelligenceCache: {}, mapLayers: {}, map: null, statusPanel: null, findingsBadge: null,
    signalModal: null, ...over } as unknown as AppContext;
}

function road(learning: () => boolean, intake = vi.fn(), baselineSample = vi.fn()) {
  const flights = { load: async () => ({ flights: [fighter(), fighter(), fighter(), fighter()], clusters: [], state: 'live' }) } as unknown as MilitaryFlightService;
  const vessels = { vessels: async () => ({ vessels: [], clusters: [], unplaced: [] }) } as unknown as MilitaryVesselService;
  return new MilitaryRoad(fakeCtx(), {
    flights, vessels, flightsOn: () => true, vesselsOn: () => true, postures: async () => null, renderBanner: () => {},
    inLearningPeriod: learning, analysisIntake: intake, baselineSample, now: () => 1_700_000_000_000,
  });
}

describe('military load and the learning period', () => {
  test('no surge signal while learning, and the detectors see no batch then; afterwards the first surge is raised', async () => {
    let learning = true;
    const intake = vi.fn();
    const r = road(() => learning, intake);
    const heard: unknown[] = [];
    const listener = (e: Event) => heard.push((e as CustomEvent).detail);
    window.addEventListener(MILITARY_SIGNALS_EVENT, listener);
    await r.loadMilitary();
    expect([r.lastSignals, heard]).toEqual([[], []]);
    // the instability index still takes the flights during learning
    expect(intake.mock.calls[0]![0]).toHaveLength(4);
    learning = false;
    await r.loadMilitary();
    expect(r.lastSignals.map((s) => s.id)).toEqual(['surge-fighter-middle-east-1700000000000', 'foreign-usaf-persian-gulf-1700000000000']);
    expect(heard).toHaveLength(1);
    window.removeEventListener(MILITARY_SIGNALS_EVENT, listener);
  });
});

test('each military load gives the baselines its flight and vessel counts', async () => {
  const samples = vi.fn();
  await road(() => true, vi.fn(), samples).loadMilitary();
  expect(samples.mock.calls).toEqual([['military_flights', 4], ['vessels', 0]]);
});

describe('waiting for AIS data', () => {
  afterEach(() => vi.useRealTimers());
  test('loads once the stream is ready; gives up after the 30th check', () => {
    vi.useFakeTimers();
    let ready = false;
    const onReady = vi.fn();
    const onTimeout = vi.fn();
    waitForAis({ ready: () => ready, onReady, onTimeout });
    vi.advanceTimersByTime(2_000);
    ready = true;
    vi.advanceTimersByTime(10_000);
    expect([onReady.mock.calls.length, onTimeout.mock.calls.length]).toEqual([1, 0]);

    const never = vi.fn();
    waitForAis({ ready: () => false, onReady: never, onTimeout });
    vi.advanceTimersByTime(29_000);
    expect(onTimeout).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1_000);
    vi.advanceTimersByTime(60_000);
    expect([never.mock.calls.length, onTimeout.mock.calls.length]).toEqual([0, 1]);
  });
});

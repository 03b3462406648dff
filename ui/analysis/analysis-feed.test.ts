// The loader's feeds into the analyses: one source's records reach the aggregator, the grid and the index,
// a refresh with the same records adds nothing, and new convergences become signals once (not while learning).
import { afterEach, describe, expect, it } from 'vitest';
import { __resetCIIForTests, getCountryData } from './cii';
import { feedEarthquakes, feedMilitary, feedProtests, geoGrid } from './analysis-feed';
import { signalAggregator } from './focal-pass';
import { currentGeoConvergences } from './geo-grid';
import { newGeoSignals } from './intelligence-wiring';
import { inSlices } from './sliced';
import { __resetLearningForTests, endLearningPeriod, startLearningPeriod } from './learning-period';

const now = Date.now();
const protests = [
  { id: 'p1', country: 'Iran', lat: 35.7, lon: 51.4, severity: 'high', time: new Date(now - 60_000) },
  { id: 'p2', country: 'Iran', lat: 35.6, lon: 51.3, severity: 'medium', time: new Date(now - 120_000) },
];
const flights = [{ id: 'f1', lat: 35.2, lon: 51.9, operatorCountry: 'Iran', lastSeen: now }];
const quakes = [{ id: 'q1', location: { latitude: 35.9, longitude: 51.1 }, occurredAt: now - 3_600_000 }];

afterEach(() => {
  __resetCIIForTests();
  __resetLearningForTests();
  signalAggregator.clear();
  geoGrid.cells.clear();
});

describe('analysis feeds', () => {
  it('a refreshed source replaces its records everywhere instead of piling up', async () => {
    for (let i = 0; i < 3; i += 1) {
      await feedProtests(protests, now);
      await feedMilitary(flights, [], now);
      feedEarthquakes(quakes, now);
    }
    expect(getCountryData('IR')?.protests).toHaveLength(2);
    expect(signalAggregator.getSummary().byType.protest).toBe(1);
    const [cell] = currentGeoConvergences(geoGrid, now);
    expect(cell).toMatchObject({ cellId: '35,51', totalEvents: 4 });
    expect(cell!.types.sort()).toEqual(['earthquake', 'military_flight', 'protest']);
  });

  it('a converging cell becomes one signal per window, and none while learning', async () => {
    await feedProtests(protests, now);
    await feedMilitary(flights, [], now);
    feedEarthquakes(quakes, now);
    const alerted = new Set<string>();
    startLearningPeriod(now);
    expect(newGeoSignals(alerted, now)).toEqual([]);
    endLearningPeriod();
    const [signal, ...rest] = newGeoSignals(alerted, now);
    expect(rest).toEqual([]);
    expect(signal).toMatchObject({ type: 'geo_convergence', title: 'Geographic Convergence (3 types)', data: { lat: 35.5, lon: 51.5 } });
    expect(signal!.id).toMatch(/^sig-\d+-[a-z0-9]{6}$/);
    expect(newGeoSignals(alerted, now)).toEqual([]);
  });

  it('a newer call of a feed supersedes one still reading its list', async () => {
    const older = feedProtests(protests, now);
    const newer = feedProtests(protests.slice(0, 1), now);
    await Promise.all([older, newer]);
    expect(getCountryData('IR')?.protests).toHaveLength(1);
  });
});

describe('slices', () => {
  it('pauses whenever a slice used its budget and still visits every item once, in order', async () => {
    let clock = 0;
    const seen: number[] = [];
    const pauses: number[] = [];
    await inSlices([1, 2, 3, 4, 5], (n) => { seen.push(n); clock += 3; }, { budgetMs: 8, clock: () => clock, pause: async () => { pauses.push(seen.length); } });
    expect(seen).toEqual([1, 2, 3, 4, 5]);
    expect(pauses).toEqual([3]);
  });
});

// A day of refreshes with the same data: the convergence grid, the unified alerts and the signal history
// neither grow nor drift, and a cell alerts once.
import { afterEach, describe, expect, it } from 'vitest';
import { feedEarthquakes, feedMilitary, feedProtests, geoGrid } from './analysis-feed';
import { __resetCIIForTests } from './cii';
import { signalAggregator } from './focal-pass';
import { currentGeoConvergences } from './geo-grid';
import { __resetIntelligenceForTests, addSignalsToHistory, getRecentAlerts, getRecentSignals, updateUnifiedAlerts } from './intelligence-store';
import { newGeoSignals } from './intelligence-wiring';
import { __resetLearningForTests, endLearningPeriod } from './learning-period';
import { alertSummary } from './unified-alerts';

afterEach(() => {
  __resetCIIForTests();
  __resetIntelligenceForTests();
  __resetLearningForTests();
  signalAggregator.clear();
  geoGrid.cells.clear();
});

describe('long run', () => {
  it('288 five-minute cycles of the same data leave grid, alerts and history unchanged', async () => {
    endLearningPeriod();
    const start = Date.UTC(2026, 5, 1, 12);
    const alerted = new Set<string>();
    const snapshots = new Set<string>();
    let geoSignals = 0;
    for (let cycle = 0; cycle < 288; cycle++) {
      const now = start + cycle * 300_000;
      await feedProtests([{ id: 'p1', country: 'Iran', lat: 35.7, lon: 51.4, severity: 'high', time: now - 60_000 }], now);
      await feedMilitary([{ id: 'f1', lat: 35.2, lon: 51.9, operatorCountry: 'Iran', lastSeen: now }], [{ id: 'v1', lat: 26.5, lon: 56.3, operatorCountry: 'US', lastAisUpdate: now }], now);
      feedEarthquakes([{ id: 'q1', location: { latitude: 35.9, longitude: 51.1 }, occurredAt: now - 3_600_000 }], now);
      geoSignals += newGeoSignals(alerted, now).length;
      addSignalsToHistory([{ id: `sig-${cycle}`, type: 'velocity_spike', title: 't', description: 'd', confidence: 0.7, timestamp: now }]);
      updateUnifiedAlerts(currentGeoConvergences(geoGrid, now), now);
      const alerts = getRecentAlerts(24, now).map((a) => [a.id, a.type, a.priority, a.title, alertSummary(a), a.countries]);
      if (cycle > 0) snapshots.add(JSON.stringify({ alerts, cells: geoGrid.cells.size, events: [...geoGrid.cells.values()].map((c) => [...c.events].map(([k, v]) => [k, v.size])) }));
      expect(getRecentSignals(now).length).toBeLessThanOrEqual(7);
    }
    expect(geoSignals).toBe(1);
    expect(snapshots.size).toBe(1);
    const [only] = [...snapshots].map((s) => JSON.parse(s));
    expect(only.alerts).toHaveLength(1);
    expect(only.alerts[0][0]).toBe('conv-35,51');
  });
});

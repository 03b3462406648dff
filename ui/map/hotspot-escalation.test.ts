// Hotspot escalation: the component formulas, the blend with the baseline, the 24-hour history and its trend,
// and the map feeding it from news and military positions.
import { describe, expect, it } from 'vitest';
import { escalationTrend, HotspotEscalation } from './hotspot-escalation';
import { INTEL_HOTSPOTS } from './datasets/intel-hotspots';

const quiet = { matches: 0, breaking: false, velocity: 0 };
const tehran = INTEL_HOTSPOTS.find((h) => h.id === 'tehran')!;
const sahel = INTEL_HOTSPOTS.find((h) => h.id === 'sahel')!;

describe('escalation score', () => {
  it('a quiet hotspot: news 0, CII 30, geo 0, military 0, dynamic 1.3; baseline 3 gives 1.81, shown as 1.8', () => {
    const e = new HotspotEscalation([{ ...sahel, escalationScore: 3 }]);
    const r = e.update('sahel', quiet, 1_000);
    expect(r.components).toEqual({ newsActivity: 0, ciiContribution: 30, geoConvergence: 0, militaryActivity: 0 });
    expect(r.dynamicScore).toBe(1.3);
    expect(r.combinedScore).toBe(1.8);
    expect(r.history[0]!.score).toBeCloseTo(1.81, 10);
  });

  it('takes the highest CII of the hotspot\'s countries, converging events and military within 200 km', () => {
    const e = new HotspotEscalation(INTEL_HOTSPOTS);
    e.setGetters({ ciiScore: (c) => (c === 'IR' ? 80 : null), geoConvergence: () => ({ score: 60, types: 3 }) });
    const near = { lat: tehran.lat + 1, lon: tehran.lon }; // about 111 km
    const far = { lat: tehran.lat + 3, lon: tehran.lon }; // about 333 km
    e.setMilitary([near, near, far], [near]);
    const r = e.update('tehran', { matches: 4, breaking: true, velocity: 2 }, 0);
    expect(r.components).toEqual({ newsActivity: 100, ciiContribution: 80, geoConvergence: 90, militaryActivity: 35 });
    const raw = 100 * 0.35 + 80 * 0.25 + 90 * 0.25 + 35 * 0.15;
    expect(r.combinedScore).toBe(Math.round(((tehran.escalationScore ?? 3) * 0.3 + (1 + (raw / 100) * 4) * 0.7) * 10) / 10);
  });

  it('an unknown hotspot raises', () => {
    expect(() => new HotspotEscalation(INTEL_HOTSPOTS).update('atlantis', quiet)).toThrow('Hotspot not found: atlantis');
  });
});

describe('history and trend', () => {
  it.each([
    [[1, 1.2], 'stable'], [[1, 1.2, 1.4], 'escalating'], [[2, 1.8, 1.6], 'de-escalating'], [[1, 1.05, 1.1], 'stable'],
  ] as const)('%j → %s', (scores, trend) => expect(escalationTrend(scores)).toBe(trend));

  it('keeps the last 24 hours, at most 48 entries, and reports the 24-hour change', () => {
    const e = new HotspotEscalation(INTEL_HOTSPOTS);
    const hour = 3_600_000;
    e.update('sahel', quiet, 0);
    expect(e.change24h('sahel', 0)).toBeNull();
    e.setMilitary(Array.from({ length: 10 }, () => ({ lat: sahel.lat, lon: sahel.lon })), []);
    e.update('sahel', quiet, hour);
    expect(e.change24h('sahel', hour)?.change).toBe(Math.round((e.get('sahel')!.history[1]!.score - e.get('sahel')!.history[0]!.score) * 10) / 10);
    for (let i = 0; i < 60; i++) e.update('sahel', quiet, 2 * hour + i * 60_000);
    expect(e.get('sahel')!.history).toHaveLength(49); // the newest 48 kept, then this one
    e.update('sahel', quiet, 30 * hour);
    expect(e.get('sahel')!.history).toHaveLength(1);
  });
});

describe('the map feeds the escalation', () => {
  it('news of the last two hours and military positions change the live score and the layer\'s sizes', async () => {
    const { PendingMap } = await import('./pending-map');
    const map = new PendingMap(document.body, { layers: { hotspots: true } as never }, { variant: 'full', theme: 'dark' });
    expect(map.getHotspotDynamicScore('tehran')).toBeNull();
    map.updateHotspotActivity([{ title: 'Old Iran news', pubDate: new Date(Date.now() - 3 * 3_600_000) }]);
    const calm = map.getHotspotDynamicScore('tehran')!;
    map.setMilitaryFlights([{ id: 'f', lat: tehran.lat, lon: tehran.lon, lastSeen: Date.now() }]);
    map.updateHotspotActivity([{ title: 'IRGC moves near Tehran', pubDate: new Date() }]);
    expect(map.getHotspotDynamicScore('tehran')!).toBeGreaterThan(calm);
    expect(map.getHotspotLevels()).toEqual({});
    map.destroy();
  });
});

// Unified alerts and the findings view: merging into composites, change thresholds and priorities, summaries
// that never grow by themselves, and the findings order and badge status.
import { describe, expect, it } from 'vitest';
import type { CountryScore } from './cii-score';
import { badgeStatus, sortFindings, toFindings, type Finding } from './findings';
import type { GeoConvergence } from './geo-grid';
import { HOUR, NOW } from './test-fixtures';
import {
  addAlert, alertSummary, ciiChangeAlert, convergenceAlert, createAlertStore, updateAlerts, type UnifiedAlert,
} from './unified-alerts';

const score = (code: string, value: number, over: Partial<CountryScore> = {}): CountryScore => ({
  code, name: code === 'IR' ? 'Iran' : code, score: value, level: 'normal', trend: 'stable', change24h: 0,
  components: { unrest: 10, conflict: 40, security: 20, information: 5 }, lastUpdated: new Date(NOW), ...over,
});

const cell = (lat: number, lon: number, types: GeoConvergence['types'], totalEvents = 6): GeoConvergence => ({
  cellId: `${Math.floor(lat)},${Math.floor(lon)}`, lat, lon, types, totalEvents, score: Math.min(100, 25 * types.length + Math.min(25, 2 * totalEvents)),
});

const alert = (id: string, over: Partial<UnifiedAlert> = {}): UnifiedAlert => ({
  id, type: 'convergence', priority: 'low', title: id, summaryParts: [`part ${id}`], components: {}, countries: [], timestamp: NOW, ...over,
});

describe('instability change alerts', () => {
  it.each([
    [40, 49, null],
    [40, 50, 'low'],
    [40, 30, 'low'],
    [40, 55, 'medium'],
    [20, 50, 'high'],
  ])('%i → %i gives %s', (from, to, priority) => {
    expect(ciiChangeAlert(score('DE', to), from, NOW)?.priority ?? null).toBe(priority);
  });

  it('takes the level first and names the driver', () => {
    const a = ciiChangeAlert(score('IR', 85, { level: 'critical', components: { unrest: 5, conflict: 80, security: 30, information: 10 } }), 70, NOW)!;
    expect(a).toMatchObject({ id: 'cii-IR', type: 'cii_spike', priority: 'critical', title: 'Iran Instability Rising', countries: ['IR'] });
    expect(alertSummary(a)).toBe('Instability index rose from 70 to 85 (+15). Driver: Security Activity');
  });

  it('stays quiet while learning but still moves the stored previous score', () => {
    const store = createAlertStore();
    updateAlerts(store, [], [score('DE', 10)], false, NOW);
    updateAlerts(store, [], [score('DE', 40)], true, NOW + 1000);
    expect(store.alerts).toEqual([]);
    updateAlerts(store, [], [score('DE', 45)], false, NOW + 2000);
    expect(store.alerts).toEqual([]);
  });
});

describe('convergence alerts', () => {
  it.each([
    [cell(48.5, 30.5, ['protest', 'military_flight', 'military_vessel', 'earthquake']), 'critical', ['DE', 'FR', 'GB', 'PL', 'UA']],
    [cell(32.5, 51.5, ['protest', 'military_flight', 'earthquake']), 'high', ['IR', 'IL', 'SA', 'TR', 'SY', 'YE']],
    [cell(-30.5, 150.5, ['protest', 'military_flight', 'earthquake']), 'high', []],
  ])('priority and coarse countries', (c, priority, countries) => {
    const a = convergenceAlert(c, NOW);
    expect(a.priority).toBe(priority);
    expect(a.countries).toEqual(countries);
    expect(a.id).toBe(`conv-${c.cellId}`);
  });
});

describe('composites', () => {
  it('a change alert for Iran and a nearby convergence 30 minutes apart become one titled for Iran', () => {
    const store = createAlertStore();
    addAlert(store, ciiChangeAlert(score('IR', 60, { level: 'elevated' }), 45, NOW)!);
    addAlert(store, convergenceAlert(cell(32.5, 51.5, ['protest', 'military_flight', 'earthquake']), NOW + HOUR / 2));
    expect(store.alerts).toHaveLength(1);
    expect(store.alerts[0]).toMatchObject({ id: 'cii-IR', type: 'composite', priority: 'high', title: 'Iran Instability Rising', timestamp: NOW + HOUR / 2 });
    expect(store.alerts[0]!.countries).toContain('SA');
  });

  it('two change alerts for one country run from the first previous score to the second current score', () => {
    const store = createAlertStore();
    addAlert(store, alert('other', { countries: ['IR'], components: { ciiChange: { country: 'IR', countryName: 'Iran', previousScore: 30, currentScore: 42, change: 12, level: 'normal', driver: 'Civil Unrest' } } }));
    addAlert(store, ciiChangeAlert(score('IR', 55, { level: 'elevated' }), 42, NOW + 1000)!);
    expect(alertSummary(store.alerts[0]!)).toBe('Instability index rose from 30 to 55 (+25). Driver: Security Activity');
  });

  it('alerts two hours apart or far apart with no shared country stay separate', () => {
    const store = createAlertStore();
    addAlert(store, alert('a', { location: { lat: 10, lon: 10 } }));
    addAlert(store, alert('b', { location: { lat: 10, lon: 11 }, timestamp: NOW + 2 * HOUR }));
    addAlert(store, alert('c', { location: { lat: 20, lon: 20 } }));
    expect(store.alerts.map((a) => a.id)).toEqual(['c', 'b', 'a']);
  });

  it('a summary shows three parts and a count, and repeated merges never grow it', () => {
    const store = createAlertStore();
    addAlert(store, alert('a', { countries: ['DE'] }));
    for (const id of ['b', 'c', 'd', 'e']) addAlert(store, alert(id, { countries: ['DE'] }));
    expect(alertSummary(store.alerts[0]!)).toBe('part a • part b • part c (+2 more)');
    for (let i = 0; i < 20; i += 1) addAlert(store, alert('b', { countries: ['DE'] }));
    for (let i = 0; i < 20; i += 1) addAlert(store, alert('z', { countries: ['DE'], summaryParts: ['part a'] }));
    expect(alertSummary(store.alerts[0]!)).toBe('part a • part b • part c (+2 more)');
  });

  it('a repeated id keeps the higher priority and the later time', () => {
    const store = createAlertStore();
    addAlert(store, alert('x', { priority: 'critical' }));
    addAlert(store, alert('x', { priority: 'low', timestamp: NOW + 5 }));
    expect(store.alerts[0]).toMatchObject({ priority: 'critical', timestamp: NOW + 5 });
  });
});

describe('findings', () => {
  const signal = (id: string, confidence: number, timestamp: number) => ({ id, type: 'velocity_spike', title: id, description: '', confidence, timestamp });

  it('newest first, and within a minute the higher priority first', () => {
    const found = toFindings(
      [signal('old-low', 0.3, NOW - 10 * 60_000), signal('new-medium', 0.55, NOW)],
      [alert('critical', { priority: 'critical', timestamp: NOW - 30_000 })],
    );
    expect(sortFindings(found).map((f) => f.id)).toEqual(['alert-critical', 'signal-new-medium', 'signal-old-low']);
  });

  it('sorting is stable under any input order', () => {
    const list = toFindings([0, 20, 45, 70, 200].map((s, i) => signal(`s${i}`, [0.3, 0.9, 0.55, 0.8, 0.6][i]!, NOW - s * 1000)), []);
    const once = sortFindings(list).map((f) => f.id);
    expect(sortFindings([...list].reverse()).map((f) => f.id)).toEqual(once);
    expect(sortFindings(sortFindings(list)).map((f) => f.id)).toEqual(once);
  });

  it.each([
    [[], 'none'],
    [['low', 'medium'], 'low'],
    [['low', 'medium', 'low', 'medium', 'low'], 'high'],
    [['high'], 'high'],
  ] as const)('badge status for %j is %s', (priorities, style) => {
    const findings = priorities.map((p, i) => ({ id: String(i), priority: p }) as unknown as Finding);
    expect(badgeStatus(findings).style).toBe(style);
  });

  it('alert confidence is on the 0..1 scale like signals', () => {
    const [f] = toFindings([], [alert('x', { priority: 'high' })]);
    expect(f!.confidence).toBe(0.8);
  });
});

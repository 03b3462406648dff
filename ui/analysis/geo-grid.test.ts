// The 1-degree convergence grid: three kinds converge once per alerted set, reading marks nothing, refreshed
// events do not pile up, old kinds fall out, and cells are named by the nearest known place.
import { describe, expect, it } from 'vitest';
import * as grid from './geo-grid';
import { HOUR, NOW } from './test-fixtures';

const AT = { lat: 48.3, lon: 37.7 }; // near the front in eastern Ukraine

function filled(): grid.GeoGrid {
  const g = grid.createGeoGrid();
  grid.ingestProtestsForGrid(g, [{ id: 'p1', ...AT, time: NOW - HOUR }, { id: 'p2', ...AT, time: NOW }], NOW);
  grid.ingestFlightsForGrid(g, [{ id: 'f1', ...AT, lastSeen: NOW }], NOW);
  return g;
}

describe('geographic convergence', () => {
  it('converges at three kinds, once per alerted set; reading current ones marks nothing', () => {
    const g = filled();
    const alerted = new Set<string>();
    expect(grid.detectGeoConvergence(g, alerted, NOW)).toEqual([]);
    grid.ingestEarthquakesForGrid(g, [{ id: 'q1', location: { latitude: AT.lat, longitude: AT.lon }, occurredAt: NOW }], NOW);
    expect(grid.currentGeoConvergences(g, NOW)).toHaveLength(1);
    expect(grid.currentGeoConvergences(g, NOW)).toHaveLength(1);
    const [c] = grid.detectGeoConvergence(g, alerted, NOW);
    expect(c).toEqual({ cellId: '48,37', lat: 48.5, lon: 37.5, types: ['protest', 'military_flight', 'earthquake'], totalEvents: 4, score: 83 });
    expect(grid.detectGeoConvergence(g, alerted, NOW)).toEqual([]);
    expect(grid.detectGeoConvergence(g, new Set(), NOW)).toHaveLength(1);
  });

  it('keys events by id so a refreshed feed updates times instead of piling up', () => {
    const g = filled();
    for (let i = 0; i < 100; i++) grid.ingestFlightsForGrid(g, [{ id: 'f1', ...AT, lastSeen: NOW + i }], NOW);
    expect(g.cells.get('48,37')!.events.get('military_flight')).toEqual(new Map([['f1', NOW + 99]]));
    expect(g.cells.size).toBe(1);
  });

  it('drops events older than 24 hours, then kinds and cells left empty', () => {
    const g = filled();
    grid.pruneGrid(g, NOW + 24 * HOUR - 1);
    expect([...g.cells.get('48,37')!.events.get('protest')!.keys()]).toEqual(['p2']);
    grid.pruneGrid(g, NOW + 25 * HOUR);
    expect(g.cells.size).toBe(0);
  });

  it('finds the best nearby cell of two or more kinds', () => {
    const g = filled();
    grid.ingestProtestsForGrid(g, [{ id: 'far', lat: 10.2, lon: 10.2, time: NOW }], NOW);
    expect(grid.convergenceNear(g, 48.6, 37.4, 50, NOW)).toEqual({ score: 50 + 6, types: 2 });
    expect(grid.convergenceNear(g, 10.5, 10.5, 50, NOW)).toBeNull();
    expect(grid.convergenceNear(g, 40, 20, 50, NOW)).toBeNull();
  });

  it.each([
    [48.5, 37.5, 'Ukraine'], [26.5, 56.6, 'STRAIT OF HORMUZ'], [30, 50, 'Middle East'], [40, 120, 'East Asia'],
    [-20, -50, 'South America'], [-50, 100, '-50.0°, 100.0°'],
  ])('place of %f, %f is %s', (lat, lon, place) => {
    expect(grid.placeName(lat, lon)).toBe(place);
  });

  it('turns a convergence into a signal with confidence on the 0..1 scale', () => {
    const s = grid.geoConvergenceToSignal({ cellId: '-50,100', lat: -49.5, lon: 100.5, types: ['protest', 'military_flight', 'earthquake'], totalEvents: 4, score: 83 }, NOW);
    expect(s).toEqual({
      type: 'geo_convergence', title: 'Geographic Convergence (3 types)',
      description: 'protests, military flights, seismic activity in -49.5°, 100.5° - 4 events/24h',
      confidence: 0.83, timestamp: NOW, data: { newsVelocity: 4, relatedTopics: ['protest', 'military_flight', 'earthquake'] },
    });
  });
});

// Opening an asset from outside the map (a news card): the camera centres on it and it is highlighted.
import { describe, expect, it, vi } from 'vitest';
import { SvgMap } from './svg-map';
import { MAP_LAYER_KEYS, type MapLayers } from './map-config';
import { STATIC_DATA } from './map-data';

describe('opening an asset from elsewhere', () => {
  it('centres on sites and on the middle of line assets, highlights them, and ignores unknown ids', () => {
    const container = document.createElement('div');
    document.body.append(container);
    const layers = Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
    const map = new SvgMap(container, { layers, zoom: 1 }, { variant: 'full', theme: 'dark' });
    const centred: number[][] = [];
    map.setCenter = (lat: number, lon: number, zoom?: number) => { centred.push([lat, lon, zoom!]); };
    const highlighted = (map as unknown as { highlighted: Record<string, Set<string>> }).highlighted;

    const site = STATIC_DATA.nuclear[0]!;
    map.triggerNuclearClick(site.id);
    const pipeline = STATIC_DATA.pipelines[0]!;
    const mid = pipeline.points[Math.floor(pipeline.points.length / 2)]!;
    map.triggerPipelineClick(pipeline.id);
    map.triggerBaseClick('no-such-base');
    map.triggerDatacenterClick('dc-1');

    expect(centred.slice(0, 2)).toEqual([[site.lat, site.lon, 5], [mid[1], mid[0], 5]]);
    expect(centred).toHaveLength(3); // the unknown base moved nothing
    expect(highlighted.nuclear!.has(site.id)).toBe(true);
    expect(highlighted.pipeline!.has(pipeline.id)).toBe(true);
    expect(highlighted.datacenter!.has('dc-1')).toBe(true);
    map.destroy();
  });

  it('ends a flash without dropping an asset that is also pinned or flashed again', () => {
    vi.useFakeTimers();
    try {
      const container = document.createElement('div');
      const layers = Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
      const map = new SvgMap(container, { layers, zoom: 1 }, { variant: 'full', theme: 'dark' });
      const cables = (map as unknown as { highlighted: Record<string, Set<string>> }).highlighted.cable!;
      map.highlightAssets([{ type: 'cable', id: 'pinned' }]);
      map.flashAssets('cable', ['pinned', 'twice']);
      vi.advanceTimersByTime(2000);
      map.flashAssets('cable', ['twice']);
      vi.advanceTimersByTime(1500);
      expect([...cables].sort()).toEqual(['pinned', 'twice']);
      vi.advanceTimersByTime(2000);
      expect([...cables]).toEqual(['pinned']);
      map.destroy();
    } finally {
      vi.useRealTimers();
    }
  });
});

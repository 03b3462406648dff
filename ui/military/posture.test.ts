import { afterEach, describe, expect, test, vi } from 'vitest';
import { countDeductionListener } from '../brief/deduction-requests';
import { saveVesselCounts, TheaterPostureCache, type KeyValueStore } from '../analysis/posture-cache';
import { countVesselsByTheater } from '../analysis/posture-analysis';
import { PostureController, type PostureView } from './posture-controller';
import { deductionRequest, StrategicPosturePanel } from './posture-panel';
import type { TheaterPosture } from './theater-posture';
import type { MilitaryVessel } from './types';

const store = (): KeyValueStore => {
  const data = new Map<string, string>();
  return { getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) };
};
const ship = (vesselType: MilitaryVessel['vesselType'], lat = 26, lon = 55) => ({ vesselType, lat, lon, operator: 'usn' }) as MilitaryVessel;
const answer = { theaters: [{ theater: 'iran-theater', postureLevel: 'normal', activeFlights: 3, trackedVessels: 1, activeOperations: [] }] };
const iran = (list: readonly TheaterPosture[] | null) => list?.find((p) => p.theaterId === 'iran-theater');

function setup(opts: { fetch?: () => Promise<unknown>; vessels?: () => Promise<MilitaryVessel[]>; visible?: () => boolean; storage?: KeyValueStore } = {}) {
  const view = { updatePostures: vi.fn(), showFetchError: vi.fn(), showLoadingStages: vi.fn() } satisfies PostureView;
  const fetchTheaters = vi.fn(opts.fetch ?? (async () => answer));
  const vessels = vi.fn(opts.vessels ?? (async () => [ship('carrier'), ship('destroyer'), ship('destroyer')]));
  const controller = new PostureController({
    cache: new TheaterPostureCache({ fetchTheaters: fetchTheaters as never, log: () => {} }), vessels, instabilityOf: () => null,
    storage: opts.storage ?? store(), view: () => view, isVisible: opts.visible ?? (() => true),
  });
  return { controller, view, fetchTheaters, vessels };
}

afterEach(() => vi.useRealTimers());

describe('posture controller', () => {
  test('each augmentation starts from the untouched answer: vessels are never added twice', async () => {
    const { controller, view } = setup();
    const first = await controller.refresh();
    await controller.augment();
    const third = await controller.augment();
    expect(iran(first)).toMatchObject({ totalVessels: 3, carriers: 1, destroyers: 2, postureLevel: 'elevated' });
    expect(iran(third)).toEqual(iran(first));
    expect(view.updatePostures).toHaveBeenCalledTimes(3);
    // the list stays on screen while later passes count vessels
    expect(view.showLoadingStages.mock.calls).toEqual([[0], [1]]);
    controller.destroy();
  });

  test('without vessels, or when they fail, the stored counts of the last 30 minutes stand in', async () => {
    const storage = store();
    saveVesselCounts(storage, countVesselsByTheater([ship('submarine'), ship('frigate')]), Date.now());
    const empty = setup({ storage, vessels: async () => [] });
    expect(iran(await empty.controller.refresh())).toMatchObject({ submarines: 1, frigates: 1, totalVessels: 2 });
    const failing = setup({ storage, vessels: async () => { throw new Error('relay down'); } });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(iran(await failing.controller.refresh())).toMatchObject({ totalVessels: 2 });
    empty.controller.destroy();
    failing.controller.destroy();
  });

  test('a server that stays down is asked again with a growing delay, not every 3 seconds', async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let up = true;
    const { controller, fetchTheaters, view } = setup({ fetch: async () => { if (!up) throw new Error('502'); return answer; } });
    await controller.refresh();
    // the memory cache holds 15 minutes; after that every request fails
    await vi.advanceTimersByTimeAsync(16 * 60_000);
    up = false;
    await controller.refresh();
    const before = fetchTheaters.mock.calls.length;
    await vi.advanceTimersByTimeAsync(60_000);
    const inAMinute = fetchTheaters.mock.calls.length - before;
    expect(inAMinute).toBeGreaterThan(1);
    expect(inAMinute).toBeLessThanOrEqual(5);
    expect(view.updatePostures.mock.calls.at(-1)![2]).toBe(true);
    expect([PostureController.retryDelay(1), PostureController.retryDelay(2), PostureController.retryDelay(30)]).toEqual([3_000, 6_000, 300_000]);
    up = true;
    await vi.advanceTimersByTimeAsync(5 * 60_000);
    expect(view.updatePostures.mock.calls.at(-1)![2]).toBe(false);
    const settled = fetchTheaters.mock.calls.length;
    await vi.advanceTimersByTimeAsync(10 * 60_000);
    expect(fetchTheaters.mock.calls.length).toBe(settled);
    controller.destroy();
  });

  test('vessels are counted again 30, 60, 90 and 120 s after start, only while the panel is visible', async () => {
    vi.useFakeTimers();
    let visible = true;
    const { controller, vessels } = setup({ visible: () => visible });
    await controller.refresh();
    await vi.advanceTimersByTimeAsync(60_000);
    visible = false;
    await vi.advanceTimersByTimeAsync(30_000);
    visible = true;
    await vi.advanceTimersByTimeAsync(5 * 60_000);
    expect(vessels).toHaveBeenCalledTimes(4);
    controller.destroy();
  });

  test('a first failure shows the fetch-error view', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { controller, view } = setup({ fetch: async () => { throw new Error('down'); } });
    expect(await controller.refresh()).toBeNull();
    expect(view.showFetchError).toHaveBeenCalledTimes(1);
    controller.destroy();
  });
});

describe('posture panel', () => {
  const posture = (over: Partial<TheaterPosture>): TheaterPosture => ({
    theaterId: 'iran-theater', theaterName: 'Iran Theater', shortName: 'IRAN', targetNation: 'Iran', fighters: 5, tankers: 2, awacs: 1,
    reconnaissance: 0, transport: 0, bombers: 1, drones: 0, totalAircraft: 9, destroyers: 2, frigates: 0, carriers: 1, submarines: 0,
    patrol: 0, auxiliaryVessels: 0, totalVessels: 3, byOperator: {}, postureLevel: 'critical', strikeCapable: true, trend: 'stable',
    changePercent: 0, summary: '', headline: '', centerLat: 31, centerLon: 47.5, bounds: { north: 42, south: 20, east: 65, west: 30 }, ...over,
  });

  test('critical first, upstream text as text, stale warning, the map centred on a click, deduction asked with the headlines', () => {
    const centerMap = vi.fn();
    const panel = new StrategicPosturePanel('strategic-posture', 'AI Strategic Posture', {
      centerMap, deduction: { headlines: () => [{ title: '<img src=x onerror=alert(1)>', source: 'Wire' }] } });
    panel.updatePostures([posture({})], 0, true);
    // no deduction panel listening: no button to press in vain
    expect(panel.getElement().querySelector('.posture-deduce')).toBeNull();
    countDeductionListener(1);
    panel.updatePostures([posture({ theaterId: 'x', shortName: '<b>X</b>', postureLevel: 'normal', totalVessels: 0 }), posture({})], 0, true);
    const el = panel.getElement();
    expect([...el.querySelectorAll<HTMLElement>('.posture-row')].map((r) => r.dataset.theater)).toEqual(['iran-theater', 'x']);
    expect(el.querySelector('img, b')).toBeNull();
    expect(el.querySelector('.posture-stale-warning')).not.toBeNull();
    expect(el.querySelector('.posture-sea')!.textContent).toContain('🚢 1');
    el.querySelector<HTMLElement>('.posture-row')!.click();
    expect(centerMap).toHaveBeenCalledWith(31, 47.5);
    const asked = vi.fn();
    document.addEventListener('ov:deduct-context', (e) => asked((e as CustomEvent).detail));
    el.querySelector<HTMLElement>('.posture-deduce')!.click();
    expect(centerMap).toHaveBeenCalledTimes(1);
    expect(asked.mock.calls[0]![0]).toEqual(deductionRequest(posture({}), [{ title: '<img src=x onerror=alert(1)>', source: 'Wire' }]));
    expect(asked.mock.calls[0]![0].geoContext).toMatch(/Readiness Level: critical\. Assets breakdown: 5 fighters, 1 bombers, 1 carriers, 0 submarines\. Focus\/Target: Iran\.\n\nRecent News:\n- <img/);
    countDeductionListener(-1);
    panel.destroy();
  });
});

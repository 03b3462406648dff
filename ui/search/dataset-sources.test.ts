import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppContext } from '../app/app-context';
import { datasetSources } from './dataset-sources';
import { SearchIndex } from './search-index';
import { SearchManager } from './search-manager';

const indexFor = (variant: Parameters<typeof datasetSources>[0]) => {
  const index = new SearchIndex();
  for (const [type, items] of datasetSources(variant)) index.registerSource(type, items);
  return index;
};

describe('map dataset sources', () => {
  it.each([
    ['finance', 'nyse', 'exchange', 'NYSE - New York Stock Exchange'],
    ['full', 'druzhba', 'pipeline', 'Druzhba (Northern Branch)'],
  ] as const)('%s: "%s" finds a %s', (variant, q, type, title) => {
    const first = indexFor(variant).search(q).find((r) => r.type === type);
    expect(first?.item.title).toBe(title);
  });

  it('each variant offers its own datasets', () => {
    const types = (v: Parameters<typeof datasetSources>[0]) => datasetSources(v).map(([t]) => t);
    expect(types('happy')).toEqual([]);
    expect(types('tech')).toEqual(['techcompany', 'ailab', 'startup', 'datacenter', 'cable', 'techhq', 'accelerator']);
    expect(types('full')).not.toContain('exchange');
    expect(types('finance')).toEqual(expect.arrayContaining(['hotspot', 'exchange', 'financialcenter', 'centralbank', 'commodityhub']));
  });
});

describe('choosing a dataset result', () => {
  afterEach(() => { vi.useRealTimers(); document.body.innerHTML = ''; localStorage.clear(); });

  it('switches the item\'s layer on, goes global and opens its pop-up once the layer is drawn', async () => {
    vi.useFakeTimers();
    const map = { setView: vi.fn(), setLayers: vi.fn(), triggerPipelineClick: vi.fn() };
    const ctx = { panels: {}, allNews: [], latestMarkets: [], latestPredictions: [], mapLayers: { pipelines: false, cables: false }, map, isDestroyed: false } as unknown as AppContext;
    const manager = new SearchManager(ctx, { openCountryBriefByCode: vi.fn() });
    manager.init();
    manager.open();
    const input = document.querySelector<HTMLInputElement>('.search-input')!;
    input.value = 'druzhba';
    input.dispatchEvent(new Event('input'));
    document.querySelector<HTMLElement>('.search-result[data-type="pipeline"][data-id="druzhba_north"]')!.click();
    expect(map.setView).toHaveBeenCalledWith('global');
    expect(ctx.mapLayers.pipelines).toBe(true);
    expect(JSON.parse(localStorage.getItem('orvane-layers')!)).toMatchObject({ pipelines: true });
    expect(map.triggerPipelineClick).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(300);
    expect(map.triggerPipelineClick).toHaveBeenCalledWith('druzhba_north');
    manager.destroy();
  });
});

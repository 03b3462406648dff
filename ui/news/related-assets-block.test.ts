import { describe, expect, it } from 'vitest';
import { clusterByJaccard } from './clustering';
import { NewsPanel, type StoryClusterer } from './news-panel';
import { mapAssetActions, relatedAssetsBlock, type RelatedAssetActions } from './related-assets-block';
import type { RelatedAssetData } from './related-assets';
import { tierOfItem } from './source-tables';

const settle = () => new Promise((r) => setTimeout(r, 0));

function recorder() {
  const calls: unknown[][] = [];
  const actions: RelatedAssetActions = {
    highlight: (assets) => calls.push(['highlight', assets]),
    open: (asset) => calls.push(['open', asset.type, asset.id]),
  };
  return { calls, actions };
}

describe('related-assets block', () => {
  it('shows a story card the nuclear sites near the place its titles name, and drives the map', async () => {
    const inline: StoryClusterer = { clusterNews: async (items) => clusterByJaccard(items, tierOfItem) };
    const panel = new NewsPanel({ id: 'intel', title: 'Intel' }, inline, () => 0);
    const { calls, actions } = recorder();
    panel.setRelatedAssetActions(actions);
    document.body.append(panel.getElement());
    panel.renderNews([{ source: 'Reuters', title: 'Iran resumes uranium enrichment near Tehran', link: 'https://r.test/1', pubDate: new Date(0), isAlert: false }]);
    await settle();
    const block = panel.getElement().querySelector<HTMLElement>('.news-cluster .related-assets')!;
    expect(block.querySelector('.related-assets-header')!.textContent).toBe('Related assets near Tehran (600km)');
    const buttons = [...block.querySelectorAll<HTMLButtonElement>('button.related-asset.nuclear')];
    expect(buttons.length).toBeGreaterThan(0);
    expect(buttons[0]!.textContent).toMatch(/^Nuclear .+ \d+km$/);
    block.dispatchEvent(new MouseEvent('mouseenter'));
    block.dispatchEvent(new MouseEvent('mouseleave'));
    buttons[0]!.click();
    const listed = buttons.map((b) => ({ type: 'nuclear', id: b.dataset.assetId }));
    expect(calls).toEqual([['highlight', listed], ['highlight', null], ['open', 'nuclear', buttons[0]!.dataset.assetId]]);
    panel.destroy();
  });

  it('renders names as text and leaves the block out when nothing is in range', () => {
    const data: RelatedAssetData = {
      places: [{ id: 'x', name: '<img src=x onerror=alert(1)>', lat: 0, lon: 0, keywords: ['alpha'] }],
      assets: { pipeline: [{ id: 'p', name: '<b>Line</b>', lat: 1, lon: 0 }], cable: [], datacenter: [], base: [], nuclear: [] },
    };
    const block = relatedAssetsBlock(['Alpha pipeline'], null, data)!;
    expect(block.querySelector('img, b')).toBeNull();
    expect(block.textContent).toContain('Related assets near <img src=x onerror=alert(1)> (600km)');
    expect(block.querySelector('.related-asset')!.textContent).toBe('Pipeline <b>Line</b> 111km');
    expect(relatedAssetsBlock(['Alpha cable'], null, data)).toBeNull();
  });

  it('switches the layer on before opening the asset, and does nothing without a map', () => {
    const calls: string[] = [];
    let map: Record<string, unknown> | null = null;
    const actions = mapAssetActions(() => map);
    const asset = { type: 'cable' as const, id: 'c-1', name: 'C', lat: 0, lon: 0, distanceKm: 1 };
    actions.open(asset);
    actions.highlight(null);
    map = {
      enableLayer: (key: string) => calls.push(`layer ${key}`),
      triggerCableClick(this: unknown, id: string) { calls.push(`cable ${id} ${this === map}`); },
      highlightAssets: (a: unknown) => calls.push(`highlight ${JSON.stringify(a)}`),
    };
    actions.open(asset);
    actions.highlight([{ type: 'cable', id: 'c-1' }]);
    expect(calls).toEqual(['layer cables', 'cable c-1 true', 'highlight [{"type":"cable","id":"c-1"}]']);
  });
});

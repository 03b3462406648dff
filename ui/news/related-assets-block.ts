// The related-assets block under a story card: where the story is, which named assets are near, and the map
// actions behind them. Names come from our datasets but still reach the DOM only as text.
import { h } from '../app/dom';
import { t } from '../i18n';
import {
  ASSET_LAYER, findRelatedAssets, RELATED_ASSET_RANGE_KM, type RelatedAsset, type RelatedAssetData, type RelatedAssetType,
} from './related-assets';

/** What the block asks of the map; the app wires these to the map container. */
export interface RelatedAssetActions {
  highlight(assets: { type: RelatedAssetType; id: string }[] | null): void;
  open(asset: RelatedAsset): void;
}

interface AssetMap {
  highlightAssets?(assets: { type: RelatedAssetType; id: string }[] | null): void;
  enableLayer?(key: string): void;
  [trigger: string]: unknown;
}

const TRIGGERS: Record<RelatedAssetType, string> = {
  pipeline: 'triggerPipelineClick', cable: 'triggerCableClick', datacenter: 'triggerDatacenterClick',
  base: 'triggerBaseClick', nuclear: 'triggerNuclearClick',
};

/** Actions on whatever map is current when the reader acts (the map may be rebuilt meanwhile). */
export function mapAssetActions(currentMap: () => unknown): RelatedAssetActions {
  return {
    highlight: (assets) => (currentMap() as AssetMap | null)?.highlightAssets?.(assets),
    open: (asset) => {
      const map = currentMap() as AssetMap | null;
      if (!map) return;
      // Switching the layer on goes through the map's layer callback, which stores it like a toggle.
      map.enableLayer?.(ASSET_LAYER[asset.type]);
      const trigger = map[TRIGGERS[asset.type]];
      if (typeof trigger === 'function') trigger.call(map, asset.id);
    },
  };
}

function typeLabel(type: RelatedAssetType): string {
  switch (type) {
    case 'pipeline': return t('components.newsPanel.assetTypes.pipeline');
    case 'cable': return t('components.newsPanel.assetTypes.cable');
    case 'datacenter': return t('components.newsPanel.assetTypes.datacenter');
    case 'base': return t('components.newsPanel.assetTypes.base');
    case 'nuclear': return t('components.newsPanel.assetTypes.nuclear');
  }
}

/** The block for a story's titles, or null when no asset type is named or nothing is in range. */
export function relatedAssetsBlock(
  titles: readonly string[], actions: RelatedAssetActions | null, data?: RelatedAssetData,
): HTMLElement | null {
  const found = findRelatedAssets(titles, data);
  if (!found || found.assets.length === 0) return null;
  const listed = found.assets.map((a) => ({ type: a.type, id: a.id }));
  const highlight = () => actions?.highlight(listed);
  const clear = () => actions?.highlight(null);
  return h('div', { className: 'related-assets', onmouseenter: highlight, onmouseleave: clear, onfocusin: highlight, onfocusout: clear },
    h('div', { className: 'related-assets-header' },
      `${t('components.newsPanel.relatedAssetsNear', { origin: found.origin.name })} (${RELATED_ASSET_RANGE_KM}km)`),
    h('ul', { className: 'related-assets-list' }, found.assets.map((asset) => h('li', null,
      h('button', {
        type: 'button', className: `related-asset ${asset.type}`, 'data-asset-id': asset.id,
        onclick: () => actions?.open(asset),
      },
      h('span', { className: 'related-asset-type' }, typeLabel(asset.type)), ' ',
      h('span', { className: 'related-asset-name' }, asset.name), ' ',
      h('span', { className: 'related-asset-distance' }, `${Math.round(asset.distanceKm)}km`))))));
}

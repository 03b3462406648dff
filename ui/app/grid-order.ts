// The panel grid's order: the catalogue order, or the user's stored order completed with new panels.
import type { Variant } from './variant';
import { RUNTIME_CONFIG_PANEL_ID } from './panel-catalogue';

function moveAfter(order: string[], id: string, anchor: string | null): string[] {
  const rest = order.filter((x) => x !== id);
  const at = anchor === null ? 0 : rest.indexOf(anchor) + 1;
  rest.splice(at, 0, id);
  return rest;
}

export function computeGridOrder(variant: Variant, catalogueIds: string[], storedOrder: unknown, isDesktop: boolean): string[] {
  const catalogue = catalogueIds.filter((id) => id !== 'map');
  let order = [...catalogue];
  if (Array.isArray(storedOrder)) {
    const seen = new Set<string>();
    const kept = storedOrder.filter((id): id is string =>
      typeof id === 'string' && catalogue.includes(id) && id !== 'monitors' && !seen.has(id) && Boolean(seen.add(id)));
    const missing = catalogue.filter((id) => !kept.includes(id) && id !== 'monitors');
    const at = kept.indexOf('politics') + 1; // 0 when "politics" is absent: the front
    order = [...kept.slice(0, at), ...missing, ...kept.slice(at)];
    if (variant !== 'happy' && catalogue.includes('monitors')) order.push('monitors');
  }
  if (variant !== 'happy') {
    if (order.includes('live-news')) order = moveAfter(order, 'live-news', null);
    if (order.includes('live-webcams')) {
      const newsAt = order.indexOf('live-news');
      if (newsAt === -1) order = moveAfter(order, 'live-webcams', null);
      else if (order[newsAt + 1] !== 'live-webcams') order = moveAfter(order, 'live-webcams', 'live-news');
    }
  }
  if (isDesktop) {
    const at = order.indexOf(RUNTIME_CONFIG_PANEL_ID);
    if (at === -1 || at > 1) {
      const rest = order.filter((id) => id !== RUNTIME_CONFIG_PANEL_ID);
      rest.splice(Math.min(1, rest.length), 0, RUNTIME_CONFIG_PANEL_ID);
      order = rest;
    }
  }
  return order;
}

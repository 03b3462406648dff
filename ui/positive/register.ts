// Plugs the positive variant's panels into the shell and fills them: headlines after every news load (and
// from the stored items of the last run before the first load), figures once in the first load.
import type { AppContext } from '../app/app-context';
import { registerLazyPanelFactory, registerPanelFactory } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import { SITE_VARIANT } from '../app/variant';
import { getPersistentCache } from '../runtime/persistent-cache';
import { callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import type { NewsItem } from '../news/types';
import type { ProgressPanel, RenewablePanel, SpeciesPanel } from './data-panels';
import { BreakthroughsPanel, DigestPanel, PositiveFeedPanel, SpotlightPanel, type StorySummarizer } from './headline-panels';
import { loadProgressDatasets, loadRenewableRecord } from './positive-data';
import { revivedItems, splitForPanels } from './positive-logic';
import { loadSpeciesRecoveries } from '../map/datasets/on-demand/on-demand';
import { positiveMapData } from './positive-map';
import './positive.css';

const STORED_ITEMS_MAX_AGE_MS = 24 * 3_600_000;
let current: AppContext | null = null;
const panel = <T>(id: string) => current?.panels[id] as unknown as T | undefined;

const summarizeStory: StorySummarizer = async (headlines, geoContext, signal) => {
  const route = findServiceRoute('/api/news/v1/summarize-article');
  if (!route) return null;
  const answer = await callRoute<{ summary?: string }>(route, { headlines, mode: 'brief', geoContext, variant: 'happy', lang: 'en' }, {}, { signal });
  return typeof answer.summary === 'string' ? answer.summary : null;
};

/** Fills the headline panels from the curated positive headlines. */
export function fillHeadlinePanels(items: NewsItem[]): void {
  const { breakthroughs, hero, digest } = splitForPanels(items);
  panel<PositiveFeedPanel>('positive-feed')?.renderPositiveNews(items);
  panel<BreakthroughsPanel>('breakthroughs')?.setItems(breakthroughs);
  panel<SpotlightPanel>('spotlight')?.setHeroStory(hero);
  panel<DigestPanel>('digest')?.setStories(digest);
}

async function hydrateFromStore(): Promise<void> {
  const entry = await getPersistentCache<unknown>('happy-all-items').catch(() => null);
  if (!entry || Date.now() - entry.updatedAt > STORED_ITEMS_MAX_AGE_MS) return;
  const items = revivedItems(entry.data);
  // A news load that finished first wins.
  if (items.length && current && current.happyAllItems.length === 0) fillHeadlinePanels(items);
}

interface PositiveMap { setPositiveEvents?(v: unknown[]): void; setKindnessData?(v: unknown[]): void }

/** The positive events and kindness layers, asked only while one of them is on. */
export async function loadPositiveLayers(ctx: AppContext): Promise<boolean> {
  const layers = ctx.mapLayers as unknown as Record<string, boolean>;
  if (!layers.positiveEvents && !layers.kindness) return false;
  const route = findServiceRoute('/api/positive-events/v1/list-positive-geo-events');
  if (!route) return false;
  const data = positiveMapData(await callRoute<unknown>(route, {}));
  if (ctx.isDestroyed) return true;
  const map = ctx.map as unknown as PositiveMap | null;
  if (layers.positiveEvents) map?.setPositiveEvents?.(data.positiveEvents);
  if (layers.kindness) map?.setKindnessData?.(data.kindness);
  return data.positiveEvents.length > 0;
}

function onHappyItems(): void {
  if (!current || current.isDestroyed) return;
  fillHeadlinePanels(current.happyAllItems as unknown as NewsItem[]);
  void loadPositiveLayers(current).catch((error) => console.warn('[Positive] Map layers failed:', error));
}

let listening = false;
function bind(ctx: AppContext): void {
  if (current === ctx) return;
  current = ctx;
  if (!listening && typeof window !== 'undefined') {
    listening = true;
    window.addEventListener('ov:happy-items', onHappyItems);
  }
  void hydrateFromStore();
}

registerPanelFactory('positive-feed', ({ ctx, id, title }) => { bind(ctx); return new PositiveFeedPanel(id, title); });
registerPanelFactory('breakthroughs', ({ ctx, id, title }) => { bind(ctx); return new BreakthroughsPanel(id, title); });
registerPanelFactory('digest', ({ ctx, id, title }) => { bind(ctx); return new DigestPanel(id, title, summarizeStory); });
registerPanelFactory('spotlight', ({ ctx, id, title }) => {
  bind(ctx);
  const spotlight = new SpotlightPanel(id, title);
  spotlight.onLocationRequest = (lat, lon) => {
    const map = ctx.map as (AppContext['map'] & { flashLocation?(lat: number, lon: number, ms?: number): void }) | null;
    map?.setCenter?.(lat, lon, 4);
    map?.flashLocation?.(lat, lon, 3000);
  };
  return spotlight;
});
// The figure panels (and the chart code they draw with) load when their panel first comes into view.
const dataPanels = () => import('./data-panels');
registerLazyPanelFactory('counters', async ({ ctx, id, title }) => {
  bind(ctx);
  const counters = new (await dataPanels()).CountersPanel(id, title);
  counters.startTicking();
  return counters;
});
registerLazyPanelFactory('progress', async ({ ctx, id, title }) => { bind(ctx); return new (await dataPanels()).ProgressPanel(id, title); });
registerLazyPanelFactory('species', async ({ ctx, id, title }) => { bind(ctx); return new (await dataPanels()).SpeciesPanel(id, title); });
registerLazyPanelFactory('renewable', async ({ ctx, id, title }) => { bind(ctx); return new (await dataPanels()).RenewablePanel(id, title); });

if (SITE_VARIANT === 'happy') {
  // switching either layer on loads both from the one answer
  registerLoadTask('positiveEvents', { run: () => (current ? loadPositiveLayers(current) : undefined) });
  registerLoadTask('kindness', { run: () => (current ? loadPositiveLayers(current) : undefined) });
  registerLoadTask('progress', {
    run: async () => {
      const target = panel<ProgressPanel>('progress');
      if (target) target.setData(await loadProgressDatasets());
    },
  });
  registerLoadTask('species', {
    run: async () => {
      const target = panel<SpeciesPanel>('species');
      if (target) target.setData(await loadSpeciesRecoveries());
    },
  });
  registerLoadTask('renewable', {
    run: async () => {
      const target = panel<RenewablePanel>('renewable');
      if (!target) return;
      try {
        target.setData(await loadRenewableRecord());
      } catch (error) {
        target.showError('Renewable energy figures are unavailable right now.');
        throw error;
      }
    },
  });
}

// Plugs the instability index into the shell: the Country Instability panel, and the news stories the data
// loader clusters, run through the focal-point pass and fed to the index as each batch lands.
import { getAppModuleFactory, registerAppModule, registerLazyPanelFactory, registerPanelFactory } from '../app/app-modules';
import type { AppContext } from '../app/app-context';
import { preloadCountryGeometry } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import { calculateCII, hasCIIData, ingestNewsForCII, onCIIInput } from './cii';
import { CIIPanel } from './cii-panel';
import { warmStories } from './analysis-feed';
import { runFocalPass } from './focal-pass';
import { installIntelligence } from './intelligence-wiring';
import { startLearningPeriod } from './learning-period';
import { computeTheaterPostures, type TheaterPosture } from '../military/theater-posture';
import type { MilitaryFlight } from '../military/types';

/** Theatre postures of the latest military load, so the focal pass weighs military build-ups too. */
function currentPostures(ctx: AppContext): TheaterPosture[] {
  const flights = (ctx.intelligenceCache?.military as { flights?: MilitaryFlight[] } | undefined)?.flights;
  return Array.isArray(flights) && flights.length ? computeTheaterPostures(flights) : [];
}

function feedStories(ctx: AppContext): () => void {
  let ticket = 0;
  const onClusters = async () => {
    const stories = ctx.latestClusters as unknown as ClusteredEvent[];
    const mine = ++ticket;
    await warmStories(stories);
    if (mine !== ticket || ctx.isDestroyed) return;
    // The focal pass feeds the stories itself when it finds focal points; otherwise the index still gets them.
    if (runFocalPass(stories, currentPostures(ctx)).focalPoints.length === 0) ingestNewsForCII(stories);
  };
  const listener = () => void onClusters();
  window.addEventListener('ov:clusters-updated', listener);
  return () => window.removeEventListener('ov:clusters-updated', listener);
}

export function registerAnalysis(): void {
  registerPanelFactory('cii', ({ ctx, id, title, callbacks }) => {
    // point inputs need the shapes; the load is shared with the map
    void preloadCountryGeometry();
    const stopFeed = feedStories(ctx);
    const panel = new CIIPanel({ id, title }, { calculate: () => calculateCII(), onInput: onCIIInput, hasData: hasCIIData },
      (code, name) => callbacks.openCountryStory(code, name));
    const destroy = panel.destroy.bind(panel);
    panel.destroy = () => { stopFeed(); destroy(); };
    return panel;
  });
  // Country node names come from the geometry, so the graph is built once it has loaded. The graph and its panel
  // load when the panel comes into view.
  registerLazyPanelFactory('cascade', async ({ id, title }) => {
    const [{ buildDependencyGraph, calculateCascade, clearGraphCache, getGraphStats }, { CascadePanel }] = await Promise.all([import('./cascade'), import('./cascade-panel')]);
    return new CascadePanel({ id, title },
      { build: buildDependencyGraph, clear: clearGraphCache, calculate: (nodeId) => calculateCascade(nodeId), stats: getGraphStats },
      preloadCountryGeometry());
  });
}

registerAnalysis();

// The signal history, alerts, findings badge and country detail live as long as the data loader that feeds them.
const loaderFactory = getAppModuleFactory('dataLoader');
if (loaderFactory) {
  registerAppModule('dataLoader', (ctx, callbacks) => {
    const loader = loaderFactory(ctx, callbacks);
    const uninstall = typeof window !== 'undefined' ? installIntelligence(ctx) : () => {};
    const destroy = loader.destroy.bind(loader);
    loader.destroy = () => { uninstall(); destroy(); };
    return loader;
  });
}
// The learning clock runs from start-up, which is when the shell loads its registrations.
startLearningPeriod();

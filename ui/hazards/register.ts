// Plugs the hazard, conflict and infrastructure services into the shell: the data loader's hazard tasks
// (bound to the application context when the loader is created) and the hazard panels.
import { getAppModuleFactory, registerAppModule } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import type { AppContext } from '../app/app-context';
import { hazardTasks } from './hazard-tasks';
import { bindHazardPanels, registerHazardPanels } from './panels/register-panels';

let boundTasks: ReturnType<typeof hazardTasks> | null = null;

function bind(ctx: AppContext): void {
  boundTasks = hazardTasks(ctx);
  bindHazardPanels(ctx);
}

// The first load waits for the map's first painted frames, so the hazard feeds never hold up the basemap.
let firstPaint: Promise<void> | null = null;
const afterFirstPaint = (): Promise<void> => (firstPaint ??= new Promise((resolve) => {
  if (typeof requestAnimationFrame !== 'function') return resolve();
  const deadline = Date.now() + 3000;
  const check = () => {
    const drawn = document.querySelector<HTMLElement>('.deckgl-map-wrapper')?.dataset.layersDrawn;
    if (drawn || Date.now() > deadline) setTimeout(resolve, 500);
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}));

for (const name of ['natural', 'weather', 'firms', 'outages', 'protests', 'cables', 'cableHealth', 'iranAttacks', 'techEvents', 'intelligence', 'flights', 'cyberThreats']) {
  registerLoadTask(name, { run: async () => { await afterFirstPaint(); return boundTasks?.[name]?.run(); } });
}

// The loader's tasks take no arguments, so the context is captured when the App creates its data loader.
const loaderFactory = getAppModuleFactory('dataLoader');
if (loaderFactory) {
  registerAppModule('dataLoader', (ctx, callbacks) => {
    bind(ctx);
    return loaderFactory(ctx, callbacks);
  });
}

registerHazardPanels();

// Plugs the hazard, conflict and infrastructure services into the shell: the data loader's hazard tasks
// (bound to the application context when the loader is created) and the hazard panels.
import { getAppModuleFactory, registerAppModule } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import type { AppContext } from '../app/app-context';
import { hazardTasks } from './hazard-tasks';
import { registerHazardPanels } from './panels/register-panels';

let boundTasks: ReturnType<typeof hazardTasks> | null = null;

function bind(ctx: AppContext): void {
  boundTasks = hazardTasks(ctx);
}

for (const name of ['natural', 'weather', 'firms', 'outages', 'protests', 'cables', 'cableHealth', 'iranAttacks', 'techEvents', 'intelligence', 'flights']) {
  registerLoadTask(name, { run: () => boundTasks?.[name]?.run() });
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

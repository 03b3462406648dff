// The hazard panels by catalogue id, and the loader tasks that refresh the self-fetching ones.
import type { AppContext } from '../../app/app-context';
import { registerLazyPanelFactory } from '../../app/app-modules';
import { registerLoadTask } from '../../app/data-loader';
import { getLocal, HazardService } from '../hazard-service';
import { desktopReadiness } from '../desktop-readiness';
import { isDesktopRuntime } from '../../runtime/host-bridge';
import { getCloudApiBaseUrl, getLocalApiPort } from '../../runtime/api-routing';
import { isFeatureAvailable } from '../../services/runtime-config';
import type { GivingPanel, TelegramIntelPanel } from './feed-panels';
import type { ServiceStatusPanel } from './status-events-panels';
import { ingestSirensForCII } from '../../analysis/cii';
import { deductionAvailable, requestDeduction, techEventDeduction } from '../../brief/deduction-requests';

const service = new HazardService();
const locator = (ctx: AppContext) => () => {
  const map = ctx.map;
  return map?.setCenter ? (lat: number, lon: number, zoom: number) => map.setCenter!(lat, lon, zoom) : null;
};
let current: AppContext | null = null;

/** The readiness summary; the local backend counts as enabled when its token-guarded local path answers. */
async function localReadiness() {
  const defaults = { port: getLocalApiPort(), remoteBase: getCloudApiBaseUrl() };
  const enabled = await getLocal('/api/local-debug-toggle', 5_000).then(() => true, () => false);
  return desktopReadiness(enabled ? { enabled, ...defaults } : null, isFeatureAvailable, defaults);
}
const panelOf = <T>(id: string): T | undefined => current?.panels[id] as unknown as T | undefined;

/** The loader tasks reach the panels through the context, which exists before any panel module has loaded. */
export function bindHazardPanels(ctx: AppContext): void {
  current = ctx;
}

// The panel modules load when their panel first comes into view (each file one chunk).
const dataPanels = () => import('./data-panels');
const feedPanels = () => import('./feed-panels');
const statusPanels = () => import('./status-events-panels');

export function registerHazardPanels(): void {
  registerLazyPanelFactory('satellite-fires', async ({ id, title }) => new (await dataPanels()).SatelliteFiresPanel(id, title));
  registerLazyPanelFactory('ucdp-events', async ({ ctx, id, title }) => new (await dataPanels()).UcdpEventsPanel(id, title, locator(ctx)));
  registerLazyPanelFactory('displacement', async ({ ctx, id, title }) => new (await dataPanels()).DisplacementPanel(id, title, locator(ctx)));
  registerLazyPanelFactory('climate', async ({ ctx, id, title }) => new (await dataPanels()).ClimatePanel(id, title, locator(ctx)));
  registerLazyPanelFactory('population-exposure', async ({ id, title }) => new (await dataPanels()).PopulationExposurePanel(id, title));
  registerLazyPanelFactory('oref-sirens', async ({ id, title }) => {
    const panel = new (await feedPanels()).OrefSirensPanel(id, title, undefined, undefined, ingestSirensForCII);
    panel.startPolling();
    return panel;
  });
  registerLazyPanelFactory('telegram-intel', async ({ id, title }) => {
    const panel = new (await feedPanels()).TelegramIntelPanel(id, title);
    void panel.refresh();
    return panel;
  });
  registerLazyPanelFactory('service-status', async ({ id, title }) => {
    const panel = new (await statusPanels()).ServiceStatusPanel(id, title, () => service.serviceStatuses(), isDesktopRuntime() ? localReadiness : undefined);
    void panel.fetchStatus();
    return panel;
  });
  registerLazyPanelFactory('events', async ({ ctx, id, title }) => {
    current = ctx;
    const panel = new (await statusPanels()).TechEventsPanel(id, title, () => service.techEvents(), locator(ctx));
    if (ctx.isDesktopApp) {
      panel.deduce = {
        available: deductionAvailable,
        ask: (event) => {
          const { query, geoContext } = techEventDeduction(event);
          requestDeduction(query, geoContext, ctx.allNews.map((n) => ({ title: String(n.title ?? ''), source: String(n.source ?? '') })));
        },
      };
    }
    void panel.refresh();
    return panel;
  });
  registerLazyPanelFactory('giving', async ({ id, title }) => new (await feedPanels()).GivingPanel(id, title));

  registerLoadTask('service-status', { run: () => panelOf<ServiceStatusPanel>('service-status')?.fetchStatus(), condition: () => Boolean(panelOf('service-status')) });
  registerLoadTask('telegram-intel', { run: () => panelOf<TelegramIntelPanel>('telegram-intel')?.refresh(), condition: () => Boolean(panelOf('telegram-intel')) });
  registerLoadTask('giving', { run: async () => panelOf<GivingPanel>('giving')?.setData(await service.giving()), panels: ['giving'] });
}

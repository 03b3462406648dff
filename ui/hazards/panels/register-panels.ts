// The hazard panels by catalogue id, and the loader tasks that refresh the self-fetching ones.
import type { AppContext } from '../../app/app-context';
import { registerPanelFactory } from '../../app/app-modules';
import { registerLoadTask } from '../../app/data-loader';
import { getLocal, HazardService } from '../hazard-service';
import { desktopReadiness } from '../desktop-readiness';
import { isDesktopRuntime } from '../../runtime/host-bridge';
import { getCloudApiBaseUrl, getLocalApiPort } from '../../runtime/api-routing';
import { isFeatureAvailable } from '../../services/runtime-config';
import { ClimatePanel, DisplacementPanel, PopulationExposurePanel, SatelliteFiresPanel, UcdpEventsPanel } from './data-panels';
import { GivingPanel, OrefSirensPanel, TelegramIntelPanel } from './feed-panels';
import { ServiceStatusPanel, TechEventsPanel } from './status-events-panels';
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

export function registerHazardPanels(): void {
  registerPanelFactory('satellite-fires', ({ ctx, id, title }) => { current = ctx; return new SatelliteFiresPanel(id, title); });
  registerPanelFactory('ucdp-events', ({ ctx, id, title }) => { current = ctx; return new UcdpEventsPanel(id, title, locator(ctx)); });
  registerPanelFactory('displacement', ({ ctx, id, title }) => { current = ctx; return new DisplacementPanel(id, title, locator(ctx)); });
  registerPanelFactory('climate', ({ ctx, id, title }) => { current = ctx; return new ClimatePanel(id, title, locator(ctx)); });
  registerPanelFactory('population-exposure', ({ ctx, id, title }) => { current = ctx; return new PopulationExposurePanel(id, title); });
  registerPanelFactory('oref-sirens', ({ ctx, id, title }) => {
    current = ctx;
    const panel = new OrefSirensPanel(id, title, undefined, undefined, ingestSirensForCII);
    panel.startPolling();
    return panel;
  });
  registerPanelFactory('telegram-intel', ({ ctx, id, title }) => {
    current = ctx;
    const panel = new TelegramIntelPanel(id, title);
    void panel.refresh();
    return panel;
  });
  registerPanelFactory('service-status', ({ ctx, id, title }) => {
    current = ctx;
    const panel = new ServiceStatusPanel(id, title, () => service.serviceStatuses(), isDesktopRuntime() ? localReadiness : undefined);
    void panel.fetchStatus();
    return panel;
  });
  registerPanelFactory('events', ({ ctx, id, title }) => {
    current = ctx;
    const panel = new TechEventsPanel(id, title, () => service.techEvents(), locator(ctx));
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
  registerPanelFactory('giving', ({ ctx, id, title }) => { current = ctx; return new GivingPanel(id, title); });

  registerLoadTask('service-status', { run: () => panelOf<ServiceStatusPanel>('service-status')?.fetchStatus(), condition: () => Boolean(panelOf('service-status')) });
  registerLoadTask('telegram-intel', { run: () => panelOf<TelegramIntelPanel>('telegram-intel')?.refresh(), condition: () => Boolean(panelOf('telegram-intel')) });
  registerLoadTask('giving', { run: async () => panelOf<GivingPanel>('giving')?.setData(await service.giving()) });
}

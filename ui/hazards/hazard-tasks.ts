// The data loader's hazard tasks: each fetches through the hazard service, hands the records to the map's
// setters and to its panel, and reports to the freshness tracker. A failed source marks its layer not ready
// and keeps what the map and panels already show.
import type { AppContext } from '../app/app-context';
import { dataFreshness } from '../app/freshness';
import type { LoadTask } from '../app/data-loader';
import { flowArcs, techEventMarkers, type UnrestEvent } from './hazard-records';
import { HazardService } from './hazard-service';
import { hazardConfigMessage } from './feature-message';
import { recordBaselineSample } from '../app/baseline-samples';
import * as analysis from '../analysis/analysis-feed';
import { ingestConflictsForCII, ingestHumanitarianForCII } from '../analysis/cii';

const UCDP_RETRY_MS = 15_000;
type MapSetters = Record<string, ((...args: unknown[]) => void) | undefined>;
type PanelWith = Record<string, ((...args: unknown[]) => void) | undefined>;

export function hazardTasks(ctx: AppContext, service = new HazardService(), baselineSample: (type: string, count: number) => Promise<unknown> = recordBaselineSample): Record<string, LoadTask> {
  const map = () => (ctx.map ?? {}) as unknown as MapSetters;
  const panel = (id: string) => ctx.panels[id] as unknown as PanelWith | undefined;
  // Each setter redraws the map, so an empty list after an empty list, or an unchanged ready flag, is skipped:
  // failing sources at start-up must not hold up the first paint.
  const wasEmpty = new Set<string>();
  const readyState = new Map<string, boolean>();
  const set = (setter: string, ...args: unknown[]) => {
    if (ctx.isDestroyed) return;
    const empty = args.every((a) => (Array.isArray(a) ? a.length === 0 : a && typeof a === 'object' ? Object.keys(a).length === 0 : false));
    if (empty && wasEmpty.has(setter)) return;
    if (empty) wasEmpty.add(setter); else wasEmpty.delete(setter);
    map()[setter]?.(...args);
  };
  const ready = (layer: string, on: boolean) => {
    if (readyState.get(layer) === on) return;
    readyState.set(layer, on);
    map().setLayerReady?.(layer, on);
  };
  let lastUnrest: UnrestEvent[] = [];
  // UCDP events: up to three tries 15 s apart; when none succeeds the prior events stay.
  const ucdpWithRetry = async () => {
    let result = await service.ucdp(lastUnrest);
    for (let attempt = 1; attempt < 3 && !result.success && !ctx.isDestroyed; attempt++) {
      await new Promise((resolve) => setTimeout(resolve, UCDP_RETRY_MS));
      result = await service.ucdp(lastUnrest);
    }
    return result;
  };

  const protests = async () => {
    const { events } = await service.unrest();
    lastUnrest = events;
    void analysis.feedProtests(events);
    set('setProtests', events);
    ready('protests', events.length > 0);
    dataFreshness.recordUpdate('acled', events.filter((e) => e.sourceType === 'acled').length);
    dataFreshness.recordUpdate('gdelt_doc', events.filter((e) => e.sourceType === 'gdelt').length);
  };
  const outages = async () => {
    const { outages: list, configured } = await service.outages();
    set('setOutages', list);
    analysis.feedOutages(list);
    ready('outages', list.length > 0);
    if (configured) dataFreshness.recordUpdate('outages', list.length);
  };

  return {
    natural: { run: async () => {
      const [quakes, natural] = await Promise.all([service.earthquakes(), service.natural(30)]);
      set('setEarthquakes', quakes);
      analysis.feedEarthquakes(quakes);
      set('setNaturalEvents', natural.events);
      ready('natural', quakes.length + natural.events.length > 0);
      dataFreshness.recordUpdate('usgs', quakes.length);
      for (const source of natural.failures) console.warn(`[Natural] ${source} feed unavailable; previous events kept`);
    } },
    weather: { run: async () => {
      const { alerts, failed } = await service.weatherAlerts();
      set('setWeatherAlerts', alerts);
      ready('weather', alerts.length > 0);
      if (failed) dataFreshness.recordError('weather', 'Weather alerts unavailable');
      else dataFreshness.recordUpdate('weather', alerts.length);
    } },
    firms: { run: async () => {
      const result = await service.fires();
      set('setFires', result.fires);
      if (!result.failed) void analysis.feedFires(result.fires);
      ready('fires', result.fires.length > 0);
      panel('satellite-fires')?.update?.(result.regions, result.total, result.failed, result.failed ? hazardConfigMessage('nasaFirms') : null);
      if (result.failed) dataFreshness.recordError('firms', 'Fire detections unavailable');
      else {
        dataFreshness.recordUpdate('firms', result.total);
        // Only a load that worked is a sample: a failure's zero would drag the weekday's baseline down.
        void baselineSample('satellite_fires', result.total);
      }
    } },
    outages: { run: outages },
    cyberThreats: { run: async () => {
      const { threats, configured, failed } = await service.cyberThreats();
      ctx.cyberThreatsCache = threats;
      set('setCyberThreats', threats);
      ready('cyberThreats', threats.some((t) => t.lat !== undefined));
      if (!configured) return;
      if (failed) dataFreshness.recordError('cyber_threats', 'Cyber threat feeds unavailable');
      else dataFreshness.recordUpdate('cyber_threats', threats.length);
    } },
    protests: { run: protests },
    cables: { run: async () => {
      const { advisories, repairShips } = await service.cableActivity();
      set('setCableActivity', advisories, repairShips);
    } },
    cableHealth: { run: async () => set('setCableHealth', await service.cableHealth()) },
    flights: { run: async () => {
      const delays = await service.airportDelays();
      set('setFlightDelays', delays);
      analysis.feedAviation(delays);
      ready('flights', delays.length > 0);
    } },
    iranAttacks: { run: async () => {
      const events = await service.iranEvents();
      set('setIranEvents', events);
      analysis.feedStrikes(events);
      ready('iranAttacks', events.length > 0);
    } },
    techEvents: { run: async () => {
      const answer = await service.techEvents();
      set('setTechEvents', techEventMarkers(answer.events));
      ready('techEvents', answer.events.length > 0);
    } },
    intelligence: { run: async () => {
      await Promise.allSettled([outages(), protests()]);
      // UCDP's retries run beside the other sources, which draw as soon as they answer.
      const ucdpTask = ucdpWithRetry();
      const [displacement, climate, gps, conflicts, humanitarian] = await Promise.all([
        service.displacement(), service.climate(), service.gpsInterference(), service.conflictEvents(), service.humanitarian()]);
      if (conflicts.ok) {
        ingestConflictsForCII(conflicts.events);
        dataFreshness.recordUpdate('acled_conflict', conflicts.events.length);
      }
      if (humanitarian.size) {
        ingestHumanitarianForCII(Object.fromEntries([...humanitarian].map(([code, h]) => [code, { eventsPoliticalViolence: h.eventsPoliticalViolence }])));
        dataFreshness.recordUpdate('hapi', humanitarian.size);
      }
      if (displacement.ok) {
        set('setDisplacementFlows', flowArcs(displacement.data));
        analysis.feedDisplacement(displacement.data.countries);
        panel('displacement')?.setData?.(displacement.data);
        dataFreshness.recordUpdate('unhcr', displacement.data.countries.length);
      } else console.warn('UNHCR displacement unavailable (retaining prior displacement state)');
      ready('displacement', displacement.ok);
      if (climate.ok) {
        set('setClimateAnomalies', climate.anomalies);
        analysis.feedClimate(climate.anomalies);
        panel('climate')?.setAnomalies?.(climate.anomalies);
        dataFreshness.recordUpdate('climate', climate.anomalies.length);
      } else console.warn('Climate anomalies unavailable (retaining prior climate state)');
      ready('climate', climate.ok);
      set('setGpsJamming', gps);
      analysis.feedGpsJamming(gps);
      ready('gpsJamming', gps.length > 0);
      dataFreshness.recordUpdate('gpsjam', gps.length);
      const ucdp = await ucdpTask;
      if (ucdp.success) {
        set('setUcdpEvents', ucdp.events);
        analysis.feedConflictIntensity(ucdp.intensity);
        panel('ucdp-events')?.setEvents?.(ucdp.events);
        dataFreshness.recordUpdate('ucdp_events', ucdp.events.length);
      } else {
        console.warn('UCDP events unavailable (retaining prior event state)');
        dataFreshness.recordError('ucdp_events', 'UCDP events unavailable');
      }
      ready('ucdpEvents', ucdp.success);
      const exposurePanel = panel('population-exposure');
      if (exposurePanel?.setExposures) {
        // Up to ten protests and ten UCDP events, as the exposure panel summarises them.
        const events = [
          ...lastUnrest.slice(0, 10).map((e) => ({ id: e.id, name: e.title, type: 'conflict', lat: e.lat, lon: e.lon })),
          ...ucdp.events.slice(0, 10).map((e) => ({ id: e.id, name: `${e.side_a} vs ${e.side_b}`.trim(), type: e.type_of_violence, lat: e.latitude, lon: e.longitude })),
        ];
        exposurePanel.setExposures(await exposuresFor(service, events));
      }
    } },
  };
}

const RADIUS_BY_TYPE: Record<string, number> = {
  conflict: 50, battle: 50, 'state-based': 50, 'non-state': 50, 'one-sided': 50, earthquake: 100, flood: 100, fire: 30, wildfire: 30,
};

/** Exposure around each event, ten at a time; a failed lookup gives none. */
export async function exposuresFor(service: HazardService, events: { id: string; name: string; type: string; lat: number; lon: number }[]) {
  const out: { id: string; name: string; type: string; lat: number; lon: number; radiusKm: number; exposedPopulation: number }[] = [];
  for (let i = 0; i < events.length; i += 10) {
    const batch = await Promise.all(events.slice(i, i + 10).map(async (e) => {
      const radiusKm = RADIUS_BY_TYPE[e.type] ?? 50;
      try {
        const exposure = await service.exposure(e.lat, e.lon, radiusKm);
        return exposure ? { ...e, radiusKm, exposedPopulation: Number(exposure.exposedPopulation) || 0 } : null;
      } catch {
        return null;
      }
    }));
    out.push(...batch.filter((x): x is NonNullable<typeof x> => x !== null));
  }
  return out;
}

// The hazard panels fed by the data loader: satellite fires, UCDP events, displacement, climate anomalies and
// population exposure. Every text taken from data is escaped; rows with a position centre the map when clicked.
import { Panel } from '../../app/panel';
import { escapeHtml as esc } from '../../app/dom';
import { t } from '../../i18n';
import { compactNumber, displacementBadge, formatFrp, signed } from '../hazard-format';
import type { ClimateAnomaly, DisplacementSummary, FireRegionStats, UcdpEvent } from '../hazard-records';

type Locate = (lat: number, lon: number, zoom: number) => void;

/** Clicks on rows carrying data-lat/data-lon centre the map; rows without finite coordinates do nothing. */
function locateOnClick(panel: Panel, zoom: number, locate: () => Locate | null): void {
  panel.getContentElement().addEventListener('click', (event) => {
    const row = (event.target as HTMLElement).closest<HTMLElement>('[data-lat]');
    if (!row) return;
    const lat = Number(row.dataset.lat);
    const lon = Number(row.dataset.lon);
    if (Number.isFinite(lat) && Number.isFinite(lon) && row.dataset.lat !== '' && row.dataset.lon !== '') locate()?.(lat, lon, zoom);
  });
}

export class SatelliteFiresPanel extends Panel {
  private total = 0;

  constructor(id: string, title: string) {
    super({ id, title, showCount: true });
    this.showLoading(t('common.scanningThermalData'));
  }

  /**
   * A failed load keeps the detections already shown, marked unavailable. With none shown it says why: the
   * registry's "not configured" text when the key is missing (the keyless file failed too), else a failure;
   * "no data" only for a load that worked and found nothing.
   */
  update(regions: FireRegionStats[], total: number, failed = false, configMessage: string | null = null): void {
    if (failed && total === 0) {
      if (this.total > 0) this.setDataBadge('unavailable');
      else if (configMessage) this.showConfigError(configMessage);
      else this.showError(t('common.failedToLoad'));
      return;
    }
    this.clearDataBadge();
    if (this.total > 0 && total > this.total) this.setNewBadge(total - this.total);
    this.total = total;
    this.setCount(total);
    if (regions.length === 0) {
      this.setContentImmediate(`<div class="panel-empty">${esc(t('common.noDataAvailable'))}</div>`);
      return;
    }
    const rows = regions.map((r) => `<tr class="${r.highIntensityCount > 0 ? 'fire-hot' : ''}"><td>${esc(r.region)}</td><td>${r.fireCount}</td><td>${r.highIntensityCount}</td><td>${esc(formatFrp(r.totalFrp))}</td></tr>`);
    const high = regions.reduce((s, r) => s + r.highIntensityCount, 0);
    const frp = regions.reduce((s, r) => s + r.totalFrp, 0);
    this.setContentImmediate(`<table class="hazard-table fires-table"><thead><tr><th>${esc(t('components.satelliteFires.region'))}</th><th>${esc(t('components.satelliteFires.fires'))}</th><th>${esc(t('components.satelliteFires.high'))}</th><th>FRP</th></tr></thead>
<tbody>${rows.join('')}<tr class="fires-total"><td>${esc(t('components.satelliteFires.total'))}</td><td>${total}</td><td>${high}</td><td>${esc(formatFrp(frp))}</td></tr></tbody></table>
<div class="panel-footer">NASA FIRMS (VIIRS SNPP) · ${esc(t('components.satelliteFires.time.justNow'))}</div>`);
  }
}

const VIOLENCE_TABS = [['state-based', 'stateBased'], ['non-state', 'nonState'], ['one-sided', 'oneSided']] as const;

export class UcdpEventsPanel extends Panel {
  private events: UcdpEvent[] = [];
  private tab = 'state-based';

  constructor(id: string, title: string, locate: () => Locate | null) {
    super({ id, title, showCount: true });
    this.showLoading(t('common.loadingUcdpEvents'));
    locateOnClick(this, 5, locate);
    this.getContentElement().addEventListener('click', (e) => {
      const tab = (e.target as HTMLElement).closest<HTMLElement>('[data-tab]')?.dataset.tab;
      if (tab) { this.tab = tab; this.render(); }
    });
  }

  setEvents(events: UcdpEvent[]): void {
    this.events = events;
    this.setCount(events.length);
    this.render();
  }

  getEvents(): UcdpEvent[] { return this.events; }

  private render(): void {
    const shown = this.events.filter((e) => e.type_of_violence === this.tab);
    const tabs = VIOLENCE_TABS.map(([id, key]) => `<button type="button" class="panel-tab${id === this.tab ? ' active' : ''}" data-tab="${id}">${esc(t(`components.ucdpEvents.${key}`))} (${this.events.filter((e) => e.type_of_violence === id).length})</button>`).join('');
    const deaths = shown.reduce((s, e) => s + e.deaths_best, 0);
    const rows = shown.slice(0, 50).map((e) => `<tr class="ucdp-row" data-lat="${e.latitude}" data-lon="${e.longitude}"><td>${esc(e.country)}</td><td class="ucdp-${esc(e.type_of_violence)}">${e.deaths_best > 0 ? `${e.deaths_best} (${e.deaths_low}-${e.deaths_high})` : '0'}</td><td>${esc(e.date_start)}</td><td>${esc(e.side_a)} vs ${esc(e.side_b)}</td></tr>`);
    const body = shown.length === 0 ? `<div class="panel-empty">${esc(t('common.noEventsInCategory'))}</div>`
      : `${deaths > 0 ? `<div class="ucdp-deaths">${esc(t('components.ucdpEvents.deathsCount', { count: deaths.toLocaleString() as unknown as number }))}</div>` : ''}<table class="hazard-table"><tbody>${rows.join('')}</tbody></table>${shown.length > 50 ? `<div class="panel-more">${esc(t('components.ucdpEvents.moreNotShown', { count: shown.length - 50 }))}</div>` : ''}`;
    this.setContentImmediate(`<div class="panel-tabs">${tabs}</div>${body}`);
  }
}

export class DisplacementPanel extends Panel {
  private data: DisplacementSummary | null = null;
  private tab: 'origins' | 'hosts' = 'origins';

  constructor(id: string, title: string, locate: () => Locate | null) {
    super({ id, title, showCount: true });
    this.showLoading(t('common.loadingDisplacement'));
    locateOnClick(this, 4, locate);
    this.getContentElement().addEventListener('click', (e) => {
      const tab = (e.target as HTMLElement).closest<HTMLElement>('[data-tab]')?.dataset.tab;
      if (tab === 'origins' || tab === 'hosts') { this.tab = tab; this.render(); }
    });
  }

  setData(data: DisplacementSummary): void {
    this.data = data;
    this.setCount(data.countries.length);
    this.render();
  }

  private render(): void {
    const d = this.data;
    if (!d) return;
    const g = d.globalTotals;
    const box = (key: string, v: number) => `<div class="disp-box"><span class="disp-value">${esc(compactNumber(v))}</span><span class="disp-label">${esc(t(`components.displacement.${key}`))}</span></div>`;
    const origins = this.tab === 'origins';
    const list = d.countries
      .map((c) => ({ c, count: origins ? c.refugees + c.asylumSeekers : c.hostTotal, judged: origins ? c.totalDisplaced : c.hostTotal }))
      .filter((x) => x.count > 0)
      .sort((a, b) => b.count - a.count)
      .slice(0, 30);
    const rows = list.map(({ c, count, judged }) => {
      const badge = displacementBadge(judged);
      return `<tr data-lat="${c.lat}" data-lon="${c.lon}"><td>${esc(c.name)}</td><td>${badge ? `<span class="disp-badge disp-${badge}">${esc(t(`components.displacement.badges.${badge}`))}</span>` : ''}</td><td>${esc(compactNumber(count))}</td></tr>`;
    });
    const tabs = (['origins', 'hosts'] as const).map((id) => `<button type="button" class="panel-tab${id === this.tab ? ' active' : ''}" data-tab="${id}">${esc(t(`components.displacement.${id}`))}</button>`).join('');
    this.setContentImmediate(`<div class="disp-boxes">${box('refugees', g.refugees)}${box('asylumSeekers', g.asylumSeekers)}${box('idps', g.idps)}${box('total', g.total)}</div>
<div class="panel-tabs">${tabs}</div>${rows.length ? `<table class="hazard-table"><tbody>${rows.join('')}</tbody></table>` : `<div class="panel-empty">${esc(t('common.noDataShort'))}</div>`}`);
  }
}

const CLIMATE_ICON: Record<string, string> = { warm: '🌡️', cold: '❄️', wet: '🌧️', dry: '☀️', mixed: '⚡' };
const SEVERITY_ORDER: Record<string, number> = { extreme: 0, moderate: 1 };

export class ClimatePanel extends Panel {
  constructor(id: string, title: string, locate: () => Locate | null) {
    super({ id, title, showCount: true });
    this.showLoading(t('common.loadingClimateData'));
    locateOnClick(this, 4, locate);
  }

  setAnomalies(anomalies: ClimateAnomaly[]): void {
    this.setCount(anomalies.length);
    if (anomalies.length === 0) {
      this.setContentImmediate(`<div class="panel-empty">${esc(t('components.climate.noAnomalies'))}</div>`);
      return;
    }
    const rank = (a: ClimateAnomaly) => SEVERITY_ORDER[a.severity] ?? 2;
    const rows = [...anomalies].sort((a, b) => rank(a) - rank(b)).map((a) => {
      const severity = SEVERITY_ORDER[a.severity] === undefined ? 'normal' : a.severity;
      return `<tr class="climate-row${severity === 'extreme' ? ' climate-extreme' : ''}" data-lat="${a.lat}" data-lon="${a.lon}"><td>${CLIMATE_ICON[a.type] ?? '🌡️'} ${esc(a.zone)}</td><td class="${a.tempDelta > 0 ? 'warm' : 'cold'}">${esc(signed(a.tempDelta, '°C'))}</td><td class="${a.precipDelta > 0 ? 'wet' : 'dry'}">${esc(signed(a.precipDelta, 'mm'))}</td><td><span class="climate-badge">${esc(t(`components.climate.severity.${severity}`))}</span></td></tr>`;
    });
    this.setContentImmediate(`<table class="hazard-table"><tbody>${rows.join('')}</tbody></table>`);
  }
}

const EXPOSURE_ICON: Record<string, string> = {
  'state-based': '⚔️', 'non-state': '⚔️', 'one-sided': '⚔️', conflict: '⚔️', battle: '⚔️', earthquake: '🌍', flood: '🌊', fire: '🔥', wildfire: '🔥',
};

export interface ExposureRecord { id: string; name: string; type: string; lat: number; lon: number; radiusKm: number; exposedPopulation: number }

export class PopulationExposurePanel extends Panel {
  constructor(id: string, title: string) {
    super({ id, title, showCount: true });
    this.showLoading(t('common.calculatingExposure'));
  }

  setExposures(records: ExposureRecord[]): void {
    const sorted = [...records].sort((a, b) => b.exposedPopulation - a.exposedPopulation);
    this.setCount(sorted.length);
    if (sorted.length === 0) {
      this.setContentImmediate(`<div class="panel-empty">${esc(t('common.noDataAvailable'))}</div>`);
      return;
    }
    const total = sorted.reduce((s, r) => s + r.exposedPopulation, 0);
    const cards = sorted.slice(0, 30).map((r) => `<div class="exposure-card"><span>${EXPOSURE_ICON[r.type] ?? '📍'}</span> <span class="exposure-name">${esc(r.name)}</span>
<span class="exposure-count${r.exposedPopulation >= 1_000_000 ? ' exposure-high' : ''}">${esc(t('components.populationExposure.affectedCount', { count: compactNumber(r.exposedPopulation) as unknown as number }))}</span>
<span class="exposure-radius">${esc(t('components.populationExposure.radiusKm', { km: r.radiusKm }))}</span></div>`);
    this.setContentImmediate(`<div class="exposure-summary">${esc(t('components.populationExposure.totalAffected'))}: ${esc(compactNumber(total))}</div>${cards.join('')}`);
  }
}

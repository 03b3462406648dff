// The positive variant's figure panels: live counters, long-term progress charts, conservation recoveries and
// renewable energy.
import { debounce, h } from '../app/dom';
import { Panel } from '../app/panel';
import { areaChart, ringGauge, sparkline, svgEl, type Point } from './chart-svg';
import { COUNTERS, counterText } from './positive-logic';
import type { SpeciesRecovery as SpeciesRecord } from '../map/datasets/on-demand/species-recoveries';
import { t } from '../i18n';

export class CountersPanel extends Panel {
  private frame = 0;
  private readonly values = new Map<string, HTMLElement>();

  constructor(id: string, title: string) {
    super({ id, title, className: 'counters-panel', trackActivity: false });
    const cards = COUNTERS.map((c) => {
      const value = h('div', { className: 'counter-value' }, counterText(c, Date.now()));
      this.values.set(c.id, value);
      return h('div', { className: 'counter-card', dataset: { counter: c.id } },
        h('div', { className: 'counter-icon', 'aria-hidden': 'true' }, c.icon), value,
        h('div', { className: 'counter-label' }, c.label), h('div', { className: 'counter-source' }, c.source));
    });
    this.setContentNodes(h('div', { className: 'counter-grid' }, cards));
  }

  startTicking(): void {
    if (this.frame) return;
    const tick = () => {
      const now = Date.now();
      for (const c of COUNTERS) {
        const el = this.values.get(c.id)!;
        const text = counterText(c, now);
        if (el.textContent !== text) el.textContent = text;
      }
      this.frame = requestAnimationFrame(tick);
    };
    this.frame = requestAnimationFrame(tick);
  }

  override destroy(): void {
    cancelAnimationFrame(this.frame);
    this.frame = 0;
    super.destroy();
  }
}

export interface ProgressDataset { label: string; colour: string; unit: string; points: Point[]; changePercent: number }

/** "+12.3% since 1960 (years)"; no plus sign for a fall. */
export function progressChangeText(d: ProgressDataset): string {
  const sign = d.changePercent > 0 ? '+' : '';
  return `${sign}${d.changePercent.toFixed(1)}% since ${d.points[0]?.year ?? ''}${d.unit ? ` (${d.unit})` : ''}`;
}

export class ProgressPanel extends Panel {
  private datasets: ProgressDataset[] = [];
  private readonly observer: ResizeObserver | null;
  private readonly rerender = debounce(() => this.render(), 200);

  constructor(id: string, title: string) {
    super({ id, title, className: 'progress-panel' });
    this.observer = typeof ResizeObserver === 'function' ? new ResizeObserver(() => this.rerender()) : null;
    this.observer?.observe(this.content);
  }

  setData(datasets: ProgressDataset[]): void {
    this.datasets = datasets.filter((d) => d.points.length > 0);
    this.render();
  }

  private render(): void {
    if (this.datasets.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noProgress')));
      return;
    }
    const width = Math.max(200, Math.floor(this.content.clientWidth || 320) - 8);
    this.setContentNodes(...this.datasets.map((d) => h('section', { className: 'pp-indicator' },
      h('div', { className: 'pp-head' }, h('span', { className: 'pp-label', style: { color: d.colour } }, d.label), h('span', { className: 'pp-change' }, progressChangeText(d))),
      d.points.length >= 2 ? areaChart(d.points, d.colour, width) : null)));
  }

  override destroy(): void {
    this.observer?.disconnect();
    this.rerender.cancel();
    super.destroy();
  }
}

const grouped = (n: number) => n.toLocaleString('en-US');
const capitalised = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

export class SpeciesPanel extends Panel {
  constructor(id: string, title: string) {
    super({ id, title, className: 'species-panel' });
  }

  setData(records: readonly SpeciesRecord[]): void {
    if (records.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noConservation')));
      return;
    }
    this.setContentNodes(h('div', { className: 'species-list' }, records.map((r) => {
      const points = r.populationData;
      const photo = h('div', { className: 'species-photo placeholder', 'aria-hidden': 'true' }, '🐾');
      if (/^https:\/\//.test(r.photoUrl)) {
        const img = h('img', { className: 'species-photo', src: r.photoUrl, alt: r.commonName, loading: 'lazy' });
        img.addEventListener('error', () => img.replaceWith(photo), { once: true });
        return this.card(r, img, points);
      }
      return this.card(r, photo, points);
    })));
  }

  private card(r: SpeciesRecord, photo: Element, points: SpeciesRecord['populationData']): HTMLElement {
    return h('article', { className: 'species-card', dataset: { species: r.id } },
      photo,
      h('div', { className: 'species-names' }, h('strong', null, r.commonName), ' ', h('em', null, r.scientificName)),
      h('div', { className: 'species-badges' },
        h('span', { className: `badge badge-${r.recoveryStatus}` }, capitalised(r.recoveryStatus)),
        h('span', { className: 'badge badge-iucn' }, r.iucnCategory),
        h('span', { className: 'species-region' }, r.region)),
      points.length >= 2 ? h('div', { className: 'species-spark' },
        sparkline(points, '#6B8F5E'),
        h('div', { className: 'species-spark-labels' },
          h('span', null, `${points[0]!.year}: ${grouped(points[0]!.value)}`),
          h('span', null, `${points.at(-1)!.year}: ${grouped(points.at(-1)!.value)}`))) : null,
      h('p', { className: 'species-summary' }, r.summaryText),
      h('div', { className: 'species-source' }, r.source));
  }
}

export interface RenewableRecord {
  globalPercentage: number;
  globalYear: number;
  historicalData: Point[];
  regions: { name: string; percentage: number }[];
}

export class RenewablePanel extends Panel {
  private capacity: HTMLElement | null = null;

  constructor(id: string, title: string) {
    super({ id, title, className: 'renewable-panel' });
  }

  setData(data: RenewableRecord): void {
    if (data.globalPercentage === 0 && data.regions.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noRenewable')));
      return;
    }
    const largest = Math.max(...data.regions.map((r) => r.percentage), 1);
    const gauge = h('div', { className: 're-gauge' },
      ringGauge(data.globalPercentage, '#2d9a4e'),
      h('div', { className: 're-gauge-text' },
        h('div', { className: 're-value' }, `${data.globalPercentage.toFixed(1)}%`),
        h('div', { className: 're-word' }, t('components.positive.renewable')),
        h('div', { className: 're-year' }, t('components.positive.dataFrom', { year: data.globalYear }))));
    const history = data.historicalData.length > 2 ? h('div', { className: 're-history' }, sparkline(data.historicalData, '#2d9a4e')) : null;
    const last = Math.max(1, data.regions.length - 1);
    const bars = h('div', { className: 're-regions' }, data.regions.map((r, i) => h('div', { className: 're-region' },
      h('span', { className: 're-region-name' }, r.name),
      h('span', { className: 're-bar-wrap' }, h('span', { className: 're-bar', style: { width: `${(r.percentage / largest) * 100}%`, opacity: String(1 - (0.5 * i) / last) } })),
      h('span', { className: 're-region-value' }, `${r.percentage.toFixed(1)}%`))));
    this.setContentNodes(gauge, history ?? h('span'), bars, ...(this.capacity ? [this.capacity] : []));
  }

  /** Adds or replaces the installed-capacity section (per year: solar, wind, coal in megawatts). */
  setCapacityData(series: { year: number; solar: number; wind: number; coal: number }[]): void {
    if (series.length < 2) return;
    const w = 280;
    const hgt = 100;
    const top = Math.max(...series.map((s) => Math.max(s.solar + s.wind, s.coal)), 1);
    const x = (i: number) => (i / (series.length - 1)) * w;
    const y = (v: number) => hgt - (v / top) * hgt;
    const path = (vals: number[], base: number[]) =>
      `M${vals.map((v, i) => `${x(i)},${y(v)}`).join('L')}L${base.map((_v, i) => `${x(base.length - 1 - i)},${y(base[base.length - 1 - i]!)}`).join('L')}Z`;
    const zeros = series.map(() => 0);
    const solar = series.map((s) => s.solar);
    const wind = series.map((s) => s.solar + s.wind);
    const svg = svgEl('svg', { class: 're-capacity', viewBox: `0 0 ${w} ${hgt}`, preserveAspectRatio: 'none' });
    svg.append(
      svgEl('path', { d: path(solar, zeros), fill: '#f5c542', 'fill-opacity': 0.7 }),
      svgEl('path', { d: path(wind, solar), fill: '#4aa3df', 'fill-opacity': 0.7 }),
      svgEl('path', { d: `M${series.map((s, i) => `${x(i)},${y(s.coal)}`).join('L')}`, fill: 'none', stroke: '#6b6b6b', 'stroke-width': 2 }),
    );
    const section = h('section', { className: 're-capacity-section' },
      h('h4', null, t('components.positive.usCapacity')), svg,
      h('div', { className: 're-capacity-years' }, h('span', null, String(series[0]!.year)), h('span', null, String(series.at(-1)!.year))),
      h('div', { className: 're-legend' }, h('span', { className: 'solar' }, t('components.positive.solar')), h('span', { className: 'wind' }, t('components.positive.wind')), h('span', { className: 'coal' }, t('components.positive.coal'))));
    this.capacity?.remove();
    this.capacity = section;
    this.content.append(section);
  }
}

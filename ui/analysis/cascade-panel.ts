// The Infrastructure Cascade panel: pick a cable, pipeline, port or chokepoint, analyse its failure, and see
// the countries hurt with impact levels, capacity shares and, for cables, the alternative routes.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import type { CascadeResult, DependencyGraph, GraphNode, ImpactLevel } from './cascade-graph';
import './analysis.css';

export type FilterType = 'cable' | 'pipeline' | 'port' | 'chokepoint';
const FILTERS: readonly [FilterType, string, string][] = [
  ['cable', '🔌', 'cables'], ['pipeline', '🛢️', 'pipelines'], ['port', '⚓', 'ports'], ['chokepoint', '🚢', 'chokepoints'],
];
const SOURCE_MARK: Readonly<Record<string, string>> = { cable: '🔌', pipeline: '🛢️', port: '⚓', chokepoint: '🌊', country: '🏳️' };
const IMPACT_MARK: Readonly<Record<ImpactLevel, string>> = { critical: '🔴', high: '🟠', medium: '🟡', low: '🟢' };

export interface CascadeSource {
  build(): DependencyGraph;
  clear(): void;
  calculate(nodeId: string): CascadeResult | null;
  stats(): { nodes: number; edges: number; cables: number; pipelines: number; ports: number; chokepoints: number; countries: number };
}

export class CascadePanel extends Panel {
  private filter: FilterType = 'cable';
  private selected: string | null = null;
  private result: CascadeResult | null = null;
  private graph: DependencyGraph | null = null;
  private onSelectCb: (id: string | null) => void = () => {};

  constructor(options: { id: string; title: string }, private readonly source: CascadeSource, ready: Promise<unknown> = Promise.resolve()) {
    super({ ...options, showCount: true });
    void ready.then(() => this.init(), () => this.init());
  }

  onSelect(cb: (id: string | null) => void): void { this.onSelectCb = cb; }
  getSelectedNode(): string | null { return this.selected; }
  getCascadeResult(): CascadeResult | null { return this.result; }

  /** Selects a node (and its type's filter) and analyses it. */
  selectNode(id: string): void {
    const type = id.split(':')[0] as FilterType;
    if (FILTERS.some(([f]) => f === type)) this.filter = type;
    this.selected = id;
    this.analyze();
  }

  refresh(): void {
    this.source.clear();
    this.graph = null;
    this.result = null;
    this.init();
  }

  private init(): void {
    try {
      this.graph = this.source.build();
      this.setCount(this.graph.nodes.size);
      this.render();
    } catch (error) {
      console.error('[CascadePanel] Init error:', error);
      this.showError(t('common.failedDependencyGraph'));
    }
  }

  private analyze(): void {
    if (!this.selected) return;
    const result = this.source.calculate(this.selected);
    if (result) this.result = result;
    this.onSelectCb(this.selected);
    this.render();
  }

  private nodesOfFilter(): GraphNode[] {
    return [...(this.graph?.nodes.values() ?? [])].filter((n) => n.type === this.filter).sort((a, b) => a.name.localeCompare(b.name));
  }

  private render(): void {
    if (!this.graph) return;
    const s = this.source.stats();
    const stats = h('div', { className: 'cascade-stats' },
      `🔌 ${s.cables}`, ' ', `🛢️ ${s.pipelines}`, ' ', `⚓ ${s.ports}`, ' ', `🌊 ${s.chokepoints}`, ' ', `🏳️ ${s.countries}`, ' ', `📊 ${s.edges} ${t('components.cascade.links')}`);
    const filters = h('div', { className: 'cascade-filters', role: 'tablist' }, ...FILTERS.map(([type, mark, key]) =>
      h('button', {
        type: 'button', className: `cascade-filter${type === this.filter ? ' active' : ''}`, dataset: { filter: type }, 'aria-pressed': String(type === this.filter),
        onclick: () => { if (type === this.filter) return; this.filter = type; this.selected = null; this.result = null; this.render(); },
      }, `${mark} ${t(`components.cascade.filters.${key}`)}`)));
    const typeWord = t(`components.cascade.filters.${FILTERS.find(([f]) => f === this.filter)![2]}`);
    const select = h('select', {
      className: 'cascade-select', 'aria-label': t('components.cascade.selectPrompt', { type: typeWord }),
      onchange: (e: Event) => { this.selected = (e.target as HTMLSelectElement).value || null; this.onSelectCb(this.selected); this.render(); },
    }, h('option', { value: '' }, t('components.cascade.selectPrompt', { type: typeWord })),
    ...this.nodesOfFilter().map((n) => h('option', { value: n.id, selected: n.id === this.selected }, n.name)));
    const analyze = h('button', { type: 'button', className: 'cascade-analyze', disabled: !this.selected, onclick: () => this.analyze() }, t('components.cascade.analyzeImpact'));
    this.setContentNodes(h('div', { className: 'cascade-panel' }, stats, filters, h('div', { className: 'cascade-pick' }, select, analyze),
      this.result ? this.resultView(this.result) : h('div', { className: 'cascade-hint' }, t('components.cascade.selectInfrastructureHint'))));
  }

  private resultView(r: CascadeResult): HTMLElement {
    const countries = r.countriesAffected.length
      ? h('ul', { className: 'cascade-countries' }, ...r.countriesAffected.map((c) => h('li', { className: `cascade-country impact-${c.impactLevel}`, dataset: { code: c.country } },
        `${IMPACT_MARK[c.impactLevel]} `, h('span', { className: 'cascade-country-name' }, c.countryName), ' ', h('span', { className: 'cascade-impact' }, c.impactLevel),
        c.affectedCapacity > 0 ? h('span', { className: 'cascade-capacity' }, ' ', t('components.cascade.capacityPercent', { percent: Math.round(c.affectedCapacity * 100) })) : null)))
      : h('div', { className: 'panel-empty' }, t('components.cascade.noCountryImpacts'));
    return h('div', { className: 'cascade-result' },
      h('div', { className: 'cascade-source' }, `${SOURCE_MARK[r.source.type] ?? ''} `, h('strong', null, r.source.name), ` (${r.source.type})`),
      h('div', { className: 'cascade-heading' }, t('components.cascade.countriesAffected', { count: r.countriesAffected.length })),
      countries,
      r.source.type === 'cable' && r.redundancies.length ? h('div', { className: 'cascade-redundancies' },
        h('div', { className: 'cascade-heading' }, t('components.cascade.alternativeRoutes')),
        h('ul', null, ...r.redundancies.map((x) => h('li', null, `${x.name} ${Math.round(x.capacityShare * 100)}%`)))) : null);
  }
}

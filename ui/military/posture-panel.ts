// "AI Strategic Posture": the theatres listed critical first, a compact row for a normal theatre and an
// expanded one (aircraft by role, vessels by type, strike capability, trend, target) for the others, a footer
// with the time of the answer and a refresh button. Text nodes only, so nothing from the server is read as markup.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { deductionAvailable } from '../brief/deduction-requests';
import { hasTranslation, t } from '../i18n';
import type { TheaterPosture } from './theater-posture';
import '../analysis/strategic.css';

const ORDER = { critical: 0, elevated: 1, normal: 2 } as const;

export interface PostureHeadline { title: string; source?: string }

export interface PosturePanelOptions {
  centerMap: (lat: number, lon: number) => void;
  refresh?(): void;
  /** The desktop application offers a deduction button per expanded theatre. */
  deduction?: { headlines(): PostureHeadline[] } | null;
}

/** The question and context the deduction panel is asked about one theatre. */
export function deductionRequest(p: TheaterPosture, headlines: readonly PostureHeadline[]) {
  let geoContext = `Theater: ${p.shortName} (${p.theaterName}). Military Assets: ${p.totalAircraft} aircraft, ${p.totalVessels} naval vessels. `
    + `Readiness Level: ${p.postureLevel}. Assets breakdown: ${p.fighters} fighters, ${p.bombers} bombers, ${p.carriers} carriers, `
    + `${p.submarines} submarines. Focus/Target: ${p.targetNation ?? 'Unknown'}.`;
  const news = headlines.slice(0, 15).map((n) => `- ${n.title} (${n.source ?? ''})`);
  if (news.length) geoContext += `\n\nRecent News:\n${news.join('\n')}`;
  return { query: `What is the expected strategic impact of the current military posture in the ${p.shortName} theater?`, geoContext, autoSubmit: true };
}

export class StrategicPosturePanel extends Panel {
  private postures: TheaterPosture[] = [];
  private loadingTimer: ReturnType<typeof setInterval> | undefined;

  constructor(id: string, title: string, private readonly options: PosturePanelOptions) {
    super({ id, title, className: 'strategic-posture-panel' });
  }

  /** Replaces what a theatre click does (centring the map by default). */
  setLocationClickHandler(handler: (lat: number, lon: number) => void): void {
    this.options.centerMap = handler;
  }

  /** The loading view: three stages and the elapsed time, until postures or an error replace it. */
  showLoadingStages(stage = 0): void {
    this.stopLoadingTimer();
    const started = Date.now();
    const elapsed = h('span', { className: 'posture-elapsed' }, t('components.strategicPosture.elapsed', { seconds: 0 }));
    const stages = (['positions', 'vessels', 'analysis'] as const).map((key, i) =>
      h('li', { className: i < stage ? 'done' : i === stage ? 'active' : '' }, t(`components.strategicPosture.stages.${key}`)));
    this.setContentNodes(h('div', { className: 'posture-loading' }, h('ol', { className: 'posture-stages' }, stages), elapsed));
    this.loadingTimer = setInterval(() => {
      elapsed.textContent = t('components.strategicPosture.elapsed', { seconds: Math.round((Date.now() - started) / 1000) });
    }, 1000);
  }

  showFetchError(): void {
    this.stopLoadingTimer();
    this.setDataBadge('unavailable');
    this.setContentNodes(h('div', { className: 'posture-error' }, t('components.strategicPosture.fetchError'),
      this.options.refresh ? h('button', { className: 'posture-refresh', type: 'button', onclick: () => this.options.refresh?.() }, '↻') : null));
  }

  updatePostures(postures: readonly TheaterPosture[], updatedAt = Date.now(), stale = false): void {
    this.stopLoadingTimer();
    this.postures = [...postures].sort((a, b) => ORDER[a.postureLevel] - ORDER[b.postureLevel]);
    const active = this.postures.filter((p) => p.postureLevel !== 'normal').length;
    this.setNewBadge(active, this.postures.some((p) => p.postureLevel === 'critical'));
    this.setDataBadge(stale ? 'cached' : 'live');
    if (!this.postures.length) {
      this.setContentNodes(h('div', { className: 'posture-empty' }, t('components.strategicPosture.acquiringData')));
      return;
    }
    const warning = stale ? [h('div', { className: 'posture-stale-warning', role: 'status' }, `⚠️ ${t('components.strategicPosture.staleWarning')}`)] : [];
    this.setContentNodes(
      ...warning,
      h('div', { className: 'posture-list' }, this.postures.map((p) => this.row(p))),
      h('div', { className: 'posture-footer' },
        h('span', null, `${stale ? '⚠️ ' : ''}${t('components.strategicPosture.updated', { time: new Date(updatedAt).toLocaleTimeString() })}`),
        this.options.refresh ? h('button', { className: 'posture-refresh', type: 'button', title: t('components.strategicPosture.refresh'),
          onclick: () => this.options.refresh?.() }, '↻') : null),
    );
  }

  private row(p: TheaterPosture): HTMLElement {
    const chip = (icon: string, n: number) => (n > 0 ? h('span', { className: 'posture-chip' }, `${icon} ${n}`) : null);
    const badge = h('span', { className: `posture-badge level-${p.postureLevel}` }, t(`components.strategicPosture.badges.${p.postureLevel}`));
    const onclick = () => this.options.centerMap(p.centerLat, p.centerLon);
    const onkeydown = (e: Event) => { const key = (e as KeyboardEvent).key; if (key === 'Enter' || key === ' ') { e.preventDefault(); onclick(); } };
    const rowProps = (className: string) => ({ className, dataset: { theater: p.theaterId }, onclick, onkeydown, tabindex: '0', role: 'button' });
    if (p.postureLevel === 'normal') {
      return h('div', rowProps('posture-row compact'),
        h('span', { className: 'posture-name' }, p.shortName), chip('✈️', p.totalAircraft), chip('⚓', p.totalVessels), badge);
    }
    const air = [chip('✈️', p.fighters), chip('⛽', p.tankers), chip('📡', p.awacs), chip('🔍', p.reconnaissance), chip('📦', p.transport),
      chip('💣', p.bombers), chip('🛸', p.drones)].filter(Boolean);
    const sea = [chip('🚢', p.carriers), chip('⚓', p.destroyers), chip('🛥️', p.frigates), chip('🦈', p.submarines), chip('🚤', p.patrol),
      chip('⚓', p.auxiliaryVessels)].filter(Boolean);
    const trend = p.trend === 'increasing' ? `↗ +${p.changePercent}%` : p.trend === 'decreasing' ? `↘ ${p.changePercent}%`
      : `→ ${t('components.strategicPosture.trendStable')}`;
    const deduction = this.options.deduction;
    return h('div', rowProps(`posture-row expanded level-${p.postureLevel}`),
      h('div', { className: 'posture-head' }, h('span', { className: 'posture-name' }, localisedName(p)), badge),
      h('div', { className: 'posture-air' }, air.length ? air : [chip('✈️', p.totalAircraft)]),
      sea.length || p.totalVessels ? h('div', { className: 'posture-sea' }, sea.length ? sea : [chip('⚓', p.totalVessels)]) : null,
      p.strikeCapable ? h('div', { className: 'posture-strike' }, `⚡ ${t('components.strategicPosture.strike')}`) : null,
      h('div', { className: 'posture-meta' },
        h('span', { className: 'posture-trend' }, trend),
        p.targetNation ? h('span', { className: 'posture-target' }, `→ ${p.targetNation}`) : null,
        deduction && deductionAvailable() ? h('button', { className: 'posture-deduce', type: 'button', title: t('components.strategicPosture.deduce'), onclick: (e: Event) => {
          e.stopPropagation();
          document.dispatchEvent(new CustomEvent('ov:deduct-context', { detail: deductionRequest(p, deduction.headlines()) }));
        } }, '🧠') : null),
    );
  }

  private stopLoadingTimer(): void {
    if (this.loadingTimer !== undefined) clearInterval(this.loadingTimer);
    this.loadingTimer = undefined;
  }

  override destroy(): void {
    this.stopLoadingTimer();
    super.destroy();
  }
}

function localisedName(p: TheaterPosture): string {
  const key = `components.strategicPosture.theaters.${p.theaterId}`;
  return hasTranslation(key) ? t(key) : p.theaterName;
}

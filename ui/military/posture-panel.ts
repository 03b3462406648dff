// "AI Strategic Posture": the theatres listed critical first, a compact row for a normal theatre and an
// expanded one (aircraft by role, vessels, strike capability, target) for the others. Text nodes only, so
// nothing from the server is read as markup.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { hasTranslation, t } from '../i18n';
import type { TheaterPosture } from './theater-posture';

const ORDER = { critical: 0, elevated: 1, normal: 2 } as const;

export class StrategicPosturePanel extends Panel {
  private postures: TheaterPosture[] = [];

  constructor(id: string, title: string, private readonly centerMap: (lat: number, lon: number) => void) {
    super({ id, title, className: 'strategic-posture-panel' });
    this.showLoading();
  }

  updatePostures(postures: TheaterPosture[], updatedAt = Date.now(), stale = false): void {
    this.postures = [...postures].sort((a, b) => ORDER[a.postureLevel] - ORDER[b.postureLevel]);
    const active = this.postures.filter((p) => p.postureLevel !== 'normal').length;
    this.setNewBadge(active, this.postures.some((p) => p.postureLevel === 'critical'));
    this.setDataBadge(stale ? 'cached' : 'live');
    if (!this.postures.length) {
      this.setContentNodes(h('div', { className: 'posture-empty' }, t('components.strategicPosture.acquiringData')));
      return;
    }
    this.setContentNodes(
      h('div', { className: 'posture-list' }, this.postures.map((p) => this.row(p))),
      h('div', { className: 'posture-footer' }, `${stale ? '⚠️ ' : ''}${t('components.strategicPosture.updated', { time: new Date(updatedAt).toLocaleTimeString() })}`),
    );
  }

  private row(p: TheaterPosture): HTMLElement {
    const chip = (icon: string, n: number) => (n > 0 ? h('span', { className: 'posture-chip' }, `${icon} ${n}`) : null);
    const badge = h('span', { className: `posture-badge level-${p.postureLevel}` }, t(`components.strategicPosture.badges.${p.postureLevel}`));
    const onclick = () => this.centerMap(p.centerLat, p.centerLon);
    if (p.postureLevel === 'normal') {
      return h('div', { className: 'posture-row compact', dataset: { theater: p.theaterId }, onclick },
        h('span', { className: 'posture-name' }, p.shortName), chip('✈️', p.totalAircraft), chip('⚓', p.totalVessels), badge);
    }
    const air = [chip('✈️', p.fighters), chip('⛽', p.tankers), chip('📡', p.awacs), chip('🔍', p.reconnaissance), chip('📦', p.transport),
      chip('💣', p.bombers), chip('🛸', p.drones)].filter(Boolean);
    return h('div', { className: `posture-row expanded level-${p.postureLevel}`, dataset: { theater: p.theaterId }, onclick },
      h('div', { className: 'posture-head' }, h('span', { className: 'posture-name' }, localisedName(p)), badge),
      h('div', { className: 'posture-air' }, air.length ? air : [chip('✈️', p.totalAircraft)]),
      p.totalVessels ? h('div', { className: 'posture-sea' }, chip('⚓', p.totalVessels)) : null,
      p.strikeCapable ? h('div', { className: 'posture-strike' }, `⚡ ${t('components.strategicPosture.strike')}`) : null,
      p.targetNation ? h('div', { className: 'posture-target' }, `→ ${p.targetNation}`) : null,
    );
  }
}

function localisedName(p: TheaterPosture): string {
  const key = `components.strategicPosture.theaters.${p.theaterId}`;
  return hasTranslation(key) ? t(key) : p.theaterName;
}

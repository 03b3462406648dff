// The static map datasets as palette sources, per variant, and what choosing one of their items does on the
// map (layer to switch on, pop-up to open or place to centre on). Pure data shaping; the actions run in the
// search manager. Built when the palette is created, after the language is chosen, so subtitles (which are
// searched too) are in that language.
import type { Variant } from '../app/variant';
import { t } from '../i18n';
import { AI_DATACENTERS } from '../map/datasets/ai-datacenters';
import { ACCELERATORS } from '../map/datasets/accelerators';
import { CONFLICT_ZONES } from '../map/datasets/conflict-zones';
import { CENTRAL_BANKS, COMMODITY_HUBS, FINANCIAL_CENTERS, STOCK_EXCHANGES } from '../map/datasets/finance';
import { GAMMA_IRRADIATORS } from '../map/datasets/gamma-irradiators';
import { INTEL_HOTSPOTS } from '../map/datasets/intel-hotspots';
import { MILITARY_BASES } from '../map/datasets/military-bases';
import { NUCLEAR_SITES } from '../map/datasets/nuclear-sites';
import { PIPELINES } from '../map/datasets/pipelines';
import { AI_COMPANY_OFFICES, AI_RESEARCH_LABS, STARTUP_ECOSYSTEMS } from '../map/datasets/tech-search';
import { TECH_HQS } from '../map/datasets/tech-hqs';
import { UNDERSEA_CABLES } from '../map/datasets/undersea-cables';
import type { SearchItem } from './search-index';

const join = (...parts: (string | undefined | false)[]) => parts.filter(Boolean).join(' • ');
const hqType = (type: string) => t(`modals.search.palette.subtitles.hqTypes.${type === 'faang' || type === 'unicorn' ? type : 'public'}`);
const place = (p: { lat: number; lon: number }) => ({ lat: p.lat, lon: p.lon });

export function datasetSources(variant: Variant): [string, SearchItem[]][] {
  if (variant === 'happy') return [];
  if (variant === 'tech') {
    return [
      ['techcompany', AI_COMPANY_OFFICES.map((c) => ({ id: c.id, title: c.name, subtitle: join(c.sector, c.city, c.keyProducts.slice(0, 3).join(', ')), data: place(c) }))],
      ['ailab', AI_RESEARCH_LABS.map((l) => ({ id: l.id, title: l.name, subtitle: join(l.type, l.city, l.focusAreas.slice(0, 3).join(', ')), data: place(l) }))],
      ['startup', STARTUP_ECOSYSTEMS.map((s) => ({ id: s.id, title: s.name, subtitle: join(s.ecosystemTier, s.topSectors.slice(0, 3).join(', '), s.notableStartups.slice(0, 3).join(', ')), data: place(s) }))],
      ['datacenter', AI_DATACENTERS.map((d) => ({ id: d.id, title: d.name, subtitle: join(d.owner, d.chipType) }))],
      ['cable', UNDERSEA_CABLES.map((c) => ({ id: c.id, title: c.name, subtitle: t(c.major ? 'modals.search.palette.subtitles.majorBackbone' : 'modals.search.palette.subtitles.underseaCable') }))],
      ['techhq', TECH_HQS.map((hq) => ({ id: hq.id, title: hq.company, subtitle: `${hqType(hq.type)} • ${hq.city}, ${hq.country}`, data: place(hq) }))],
      ['accelerator', ACCELERATORS.map((a) => ({ id: a.id, title: a.name, subtitle: join(a.type, `${a.city}, ${a.country}`, a.notable?.split(',').slice(0, 2).join(',').trim()), data: place(a) }))],
    ];
  }
  const common: [string, SearchItem[]][] = [
    ['hotspot', INTEL_HOTSPOTS.map((h) => ({ id: h.id, title: h.name, subtitle: join(h.subtext, h.keywords.slice(0, 4).join(', ')) }))],
    ['conflict', CONFLICT_ZONES.map((c) => ({ id: c.id, title: c.name, subtitle: join(c.parties.join(', '), c.keywords.slice(0, 4).join(', ')) }))],
    ['base', MILITARY_BASES.map((b) => ({ id: b.id, title: b.name, subtitle: join(b.type, b.description) }))],
    ['pipeline', PIPELINES.map((p) => ({ id: p.id, title: p.name, subtitle: join(p.type, p.operator, p.countries.join(', ')) }))],
    ['cable', UNDERSEA_CABLES.map((c) => ({ id: c.id, title: c.name, subtitle: c.major ? t('modals.search.palette.subtitles.majorCable') : undefined }))],
    ['datacenter', AI_DATACENTERS.map((d) => ({ id: d.id, title: d.name, subtitle: join(d.owner, d.chipType) }))],
    ['nuclear', NUCLEAR_SITES.map((n) => ({ id: n.id, title: n.name, subtitle: n.type }))],
    ['irradiator', GAMMA_IRRADIATORS.map((g) => ({ id: g.id, title: `${g.city}, ${g.country}` }))],
  ];
  if (variant !== 'finance') return common;
  return [
    ...common,
    ['exchange', STOCK_EXCHANGES.map((e) => ({ id: e.id, title: `${e.shortName} - ${e.name}`, subtitle: `${e.tier} • ${e.city}, ${e.country}${e.marketCap !== undefined ? ` • $${e.marketCap}T` : ''}`, data: place(e) }))],
    ['financialcenter', FINANCIAL_CENTERS.map((f) => ({ id: f.id, title: f.name, subtitle: join(t('components.deckgl.tooltip.financialCenter', { type: f.type }), f.gfciRank ? `GFCI #${f.gfciRank}` : undefined, f.specialties.slice(0, 3).join(', ')), data: place(f) }))],
    ['centralbank', CENTRAL_BANKS.map((b) => ({ id: b.id, title: `${b.shortName} - ${b.name}`, subtitle: join(b.type, b.currency, `${b.city}, ${b.country}`), data: place(b) }))],
    ['commodityhub', COMMODITY_HUBS.map((c) => ({ id: c.id, title: c.name, subtitle: join(c.type, `${c.city}, ${c.country}`, c.commodities.slice(0, 3).join(', ')), data: place(c) }))],
  ];
}

export interface MapAction {
  /** Layer switched on first. */
  layer?: string;
  /** Pop-up opened 300 ms later through the map's trigger of that name. */
  trigger?: string;
  /** Centre on the item's position at zoom 4, 300 ms later. */
  centre?: boolean;
}

export const DATASET_ACTIONS: Readonly<Record<string, MapAction>> = {
  hotspot: { trigger: 'triggerHotspotClick' },
  conflict: { trigger: 'triggerConflictClick' },
  base: { trigger: 'triggerBaseClick' },
  pipeline: { layer: 'pipelines', trigger: 'triggerPipelineClick' },
  cable: { layer: 'cables', trigger: 'triggerCableClick' },
  datacenter: { layer: 'datacenters', trigger: 'triggerDatacenterClick' },
  nuclear: { layer: 'nuclear', trigger: 'triggerNuclearClick' },
  irradiator: { layer: 'irradiators', trigger: 'triggerIrradiatorClick' },
  techcompany: { layer: 'techHQs', centre: true },
  techhq: { layer: 'techHQs', centre: true },
  ailab: { centre: true },
  startup: { layer: 'startupHubs', centre: true },
  accelerator: { layer: 'accelerators', centre: true },
  exchange: { layer: 'stockExchanges', centre: true },
  financialcenter: { layer: 'financialCenters', centre: true },
  centralbank: { layer: 'centralBanks', centre: true },
  commodityhub: { layer: 'commodityHubs', centre: true },
};

// Hover tooltips: a bold first line and detail lines. Every value from data is escaped here, the only place
// tooltip markup is built, so a hostile place name or headline cannot reach the page as markup.
import { escapeHtml } from '../app/dom';
import { t } from '../i18n';
import type { GeoRecord } from './map-data';
import { cut } from './popups/popup-format';

const lines = (title: unknown, ...details: unknown[]) =>
  `<div class="map-tooltip"><strong>${escapeHtml(title)}</strong>${details
    .filter((d) => d !== undefined && d !== null && d !== '')
    .map((d) => `<br>${escapeHtml(d)}`).join('')}</div>`;


/** Gulf investment amounts in millions: billions with one decimal from 1 000, else millions. */
export function formatInvestment(millions: number | undefined): string {
  if (millions === undefined || !Number.isFinite(millions)) return t('components.deckgl.tooltip.undisclosed');
  return millions >= 1000 ? `$${(millions / 1000).toFixed(1)}B` : `$${millions}M`;
}

type Single = Record<string, unknown> & { title?: string; city?: string; country?: string; company?: string; location?: string; name?: string; owner?: string };
/** The one record behind a cluster of one, or a member handed over as it is; null for a larger cluster. */
function single(o: { count?: number; agg?: unknown; item?: unknown }): Single | null {
  if (!o.agg) return o as Single;
  return o.count === 1 && o.item && typeof o.item === 'object' ? o.item as Single : null;
}

/** Tooltip markup for a picked object, or null when the layer shows none. */
export function tooltipHtml(layerId: string, object: unknown): string | null {
  if (!object || typeof object !== 'object') return null;
  const o = object as GeoRecord & { item?: GeoRecord; count?: number; agg?: Record<string, unknown> };
  const id = layerId.replace(/-ghost$/, '');
  switch (id) {
    case 'hotspots-layer': return lines(o.name, o.subtext);
    case 'earthquakes-layer': return lines(t('components.deckgl.tooltip.earthquake', { magnitude: Number(o.magnitude ?? 0).toFixed(1) }), o.place);
    case 'bases-layer': return lines(o.name, `${String(o.country ?? '')}${o.kind ? ` · ${String(o.kind)}` : ''}`);
    case 'nuclear-layer': return lines(o.name, o.type);
    case 'datacenters-layer': return lines(o.name, o.owner);
    case 'cables-layer': return lines(o.item?.name, t('components.deckgl.tooltip.underseaCable'));
    case 'pipelines-layer': {
      const type = String(o.item?.type ?? '');
      return lines(o.item?.name, ['oil', 'gas', 'products'].includes(type) ? t('components.deckgl.tooltip.pipelineMajor', { type: type.toUpperCase() }) : t('components.deckgl.tooltip.pipeline', { type }));
    }
    case 'conflict-zones-layer': return lines(o.name, t('components.deckgl.tooltip.conflictZone'));
    case 'natural-events-layer': return lines(o.title, o.category ?? t('components.deckgl.legendItems.naturalEvent'));
    case 'waterways-layer': return lines(o.name, t('components.deckgl.layers.waterways'));
    case 'economic-centers-layer': return lines(o.name, o.country);
    case 'stock-exchanges-layer':
    case 'central-banks-layer': return lines(o.shortName, `${String(o.city)}, ${String(o.country)}`);
    case 'financial-centers-layer': return lines(o.name, t('components.deckgl.tooltip.financialCenter', { type: String(o.type) }));
    case 'commodity-hubs-layer': return lines(o.name, `${String(o.type)} · ${String(o.city)}`);
    case 'irradiators-layer': return lines(o.city, t('components.deckgl.layers.irradiators'));
    case 'spaceports-layer': return lines(o.name, o.country ?? t('components.deckgl.layers.spaceports'));
    case 'ports-layer': {
      const icon = o.type === 'naval' ? '⚓' : o.type === 'oil' || o.type === 'lng' ? '🛢️' : '🏭';
      return lines(`${icon} ${String(o.name)}`, `${String(o.type)} - ${String(o.country)}`);
    }
    case 'apt-groups-layer': return lines(o.name, o.aka, o.sponsor);
    case 'minerals-layer': return lines(o.name, `${String(o.mineral)} - ${String(o.country)}`, o.operator);
    case 'outages-layer': return lines(o.asn ?? t('components.deckgl.tooltip.internetOutage'), o.country);
    case 'cyber-threats-layer': return lines(t('components.deckgl.tooltip.cyberThreat'), `${String(o.severity ?? 'medium')} · ${String(o.country ?? t('components.deckgl.tooltip.unknown'))}`);
    case 'weather-layer': return lines(o.event ?? t('components.deckgl.layers.weather'), o.severity, cut(o.areaDesc ?? o.area, 50));
    case 'iran-events-layer': return lines(`${t('components.deckgl.layers.iranAttacks')}: ${String(o.category ?? '')}`, cut(o.title, 80));
    case 'news-locations-layer': return lines(t('components.deckgl.tooltip.news'), cut(o.title, 80));
    // clusters: a single member shows itself (the SVG map hands over members, not clusters)
    case 'protest-clusters-layer': {
      const one = single(o);
      return one ? lines(one.title || t('components.deckgl.tooltip.protest'), one.city || one.country) : lines(t('components.deckgl.tooltip.protests', { count: o.count }), o.agg?.country);
    }
    case 'tech-hq-clusters-layer': { const one = single(o); return one ? lines(one.company, one.city) : lines(t('components.deckgl.tooltip.techHqs', { count: o.count }), o.agg?.country); }
    case 'tech-event-clusters-layer': { const one = single(o); return one ? lines(one.title, one.location) : lines(t('components.deckgl.tooltip.techEvents', { count: o.count }), o.agg?.country); }
    case 'datacenter-clusters-layer': { const one = single(o); return one ? lines(one.name, one.owner) : lines(t('components.deckgl.tooltip.dataCenters', { count: o.count }), o.agg?.country); }
    case 'bases-cluster-layer': return lines(t('components.deckgl.tooltip.bases', { count: Number(o.count ?? 0) }));
    case 'military-vessel-clusters-layer': return lines(o.name || t('components.deckgl.tooltip.vesselCluster'), t('components.deckgl.tooltip.vessels', { count: Number(o.vesselCount ?? o.count ?? 0) }), o.activityType);
    case 'military-flight-clusters-layer': return lines(o.name || t('components.deckgl.tooltip.flightCluster'), t('components.deckgl.tooltip.aircraft', { count: Number(o.flightCount ?? o.count ?? 0) }), o.activityType);
    case 'startup-hubs-layer': return lines(o.city, o.country);
    case 'accelerators-layer': return lines(o.name, o.city);
    case 'cloud-regions-layer': return lines(o.provider, o.name);
    case 'kindness-layer': return lines(o.name);
    case 'species-recovery-layer': return lines(o.commonName, (o.recoveryZone as GeoRecord | undefined)?.name, t('components.deckgl.tooltip.status', { status: String(o.recoveryStatus ?? t('components.deckgl.tooltip.unknown')) }));
    case 'trade-routes-layer': return lines(o.routeName, o.volumeDesc);
    case 'trade-chokepoints-layer': return lines(o.name, t('components.deckgl.layers.waterways'));
    case 'gulf-investments-layer':
      return lines(`${o.investingCountry === 'SA' ? '🇸🇦' : '🇦🇪'} ${String(o.assetName)}`, o.investingEntity,
        `${String(o.targetCountry)} · ${String(o.sector)}`, formatInvestment(o.investmentUSD as number | undefined),
        o.stakePercent !== undefined ? t('components.deckgl.tooltip.stake', { percent: String(o.stakePercent) }) : '', o.status);
    case 'military-flights-layer': return lines(o.callsign || o.registration || t('components.deckgl.tooltip.militaryAircraft'), o.aircraftType);
    case 'military-vessels-layer': return lines(o.name, o.operatorCountry);
    case 'flight-delays-layer': return lines(`${String(o.name)} (${String(o.iata)})`, `${String(o.severity)}: ${String(o.reason ?? '')}`);
    case 'ais-density-layer': return lines(t('components.deckgl.layers.ais'), t('components.deckgl.tooltip.intensity', { value: String(o.intensity) }));
    case 'ais-disruptions-layer': return lines(`AIS ${String(o.type ?? 'Disruption')}`, t('components.deckgl.tooltip.severity', { severity: String(o.severity) }), o.description);
    case 'gps-jamming-layer': return lines(t('components.deckgl.tooltip.gpsJamming'), t('components.deckgl.tooltip.interference', { level: String(o.level), pct: String(o.pct) }), `H3: ${String(o.h3 ?? '')}`);
    case 'cable-advisories-layer': return lines(o.cableName ?? o.cableId, o.severity ?? t('components.deckgl.tooltip.advisory'), o.description);
    case 'repair-ships-layer': return lines(o.name ?? t('components.deckgl.tooltip.repairShip'), o.status);
    case 'fires-layer': return lines(t('components.deckgl.tooltip.fire'), o.region ?? o.country);
    case 'positive-events-layer': return lines(o.name, String(o.category ?? t('components.deckgl.legendItems.positiveEvent')).replace(/-/g, ' & '), Number(o.count) > 1 ? t('components.deckgl.tooltip.sourcesReporting', { count: Number(o.count) }) : '');
    case 'happiness-choropleth-layer': {
      const props = (o as { properties?: Record<string, unknown> }).properties ?? {};
      const score = props.score;
      return lines(props.name, typeof score === 'number' ? t('components.deckgl.tooltip.happiness', { score: score.toFixed(1) }) : t('components.deckgl.tooltip.noData'),
        [props.source, props.year].filter((v) => v !== undefined && v !== null && v !== '').join(' · '));
    }
    case 'renewable-installations-layer': return lines(o.name, `${String(o.type)} · ${String(o.capacityMW)} MW`, `${String(o.country)} · ${String(o.year)}`);
    default: return null;
  }
}

// Tooltips of every layer that has one, fed hostile text: each line reads as plain text, nothing from data
// becomes markup, and the fixed words and formats are right.
import { describe, expect, it } from 'vitest';
import { tooltipHtml } from './tooltip';

const E = '<img src=x onerror=alert(1)>';

const linesOf = (html: string | null) => {
  const el = document.createElement('div');
  el.innerHTML = html ?? '';
  expect(el.querySelector('img, script, [onerror]')).toBeNull();
  return [...(el.querySelector('.map-tooltip')?.childNodes ?? [])].filter((n) => n.nodeName !== 'BR').map((n) => n.textContent);
};

describe('tooltip of every layer, with hostile text', () => {
  const cases: [string, Record<string, unknown>, (string | undefined)[]][] = [
    ['hotspots-layer', { name: E, subtext: E }, [E, E]],
    ['earthquakes-layer', { magnitude: 5.25, place: E }, ['M5.3 Earthquake', E]],
    ['military-vessels-layer', { name: E, operatorCountry: E }, [E, E]],
    ['military-flights-layer', { callsign: '', registration: E, aircraftType: E }, [E, E]],
    ['military-flights-layer', {}, ['Military Aircraft']],
    ['military-vessel-clusters-layer', { vesselCount: 3, activityType: E }, ['Vessel Cluster', '3 vessels', E]],
    ['military-flight-clusters-layer', { name: E, flightCount: 4 }, [E, '4 aircraft']],
    ['protest-clusters-layer', { count: 1, agg: { country: 'X' }, item: { title: E, city: E } }, [E, E]],
    ['protest-clusters-layer', { count: 7, agg: { country: E } }, ['7 protests', E]],
    ['protest-clusters-layer', { title: E, country: E }, [E, E]],
    ['tech-hq-clusters-layer', { count: 5, agg: { country: E } }, ['5 tech HQs', E]],
    ['tech-event-clusters-layer', { count: 2, agg: { country: E } }, ['2 tech events', E]],
    ['datacenter-clusters-layer', { count: 9, agg: { country: E } }, ['9 data centers', E]],
    ['bases-layer', { name: E, country: E, kind: E }, [E, `${E} · ${E}`]],
    ['bases-cluster-layer', { count: 12 }, ['12 bases']],
    ['nuclear-layer', { name: E, type: E }, [E, E]],
    ['datacenters-layer', { name: E, owner: E }, [E, E]],
    ['cables-layer', { item: { name: E } }, [E, 'Undersea Cable']],
    ['pipelines-layer', { item: { name: E, type: 'gas' } }, [E, 'GAS PIPELINE']],
    ['pipelines-layer', { item: { name: E, type: E } }, [E, `${E} Pipeline`]],
    ['conflict-zones-layer', { name: E }, [E, 'Conflict Zone']],
    ['natural-events-layer', { title: E }, [E, 'Natural Event']],
    ['ais-density-layer', { intensity: E }, ['Ship Traffic', `Intensity: ${E}`]],
    ['waterways-layer', { name: E }, [E, 'Strategic Waterways']],
    ['economic-centers-layer', { name: E, country: E }, [E, E]],
    ['stock-exchanges-layer', { shortName: E, city: E, country: 'US' }, [E, `${E}, US`]],
    ['central-banks-layer', { shortName: E, city: 'Frankfurt', country: E }, [E, `Frankfurt, ${E}`]],
    ['financial-centers-layer', { name: E, type: 'global' }, [E, 'global financial center']],
    ['commodity-hubs-layer', { name: E, type: 'exchange', city: E }, [E, `exchange · ${E}`]],
    ['startup-hubs-layer', { name: 'x', city: E, country: E }, [E, E]],
    ['accelerators-layer', { name: E, city: E }, [E, E]],
    ['cloud-regions-layer', { provider: E, name: E }, [E, E]],
    ['irradiators-layer', { city: E }, [E, 'Gamma Irradiators']],
    ['spaceports-layer', { name: E }, [E, 'Spaceports']],
    ['ports-layer', { name: E, type: 'naval', country: E }, [`⚓ ${E}`, `naval - ${E}`]],
    ['flight-delays-layer', { name: E, iata: 'JFK', severity: 'major', reason: E }, [`${E} (JFK)`, `major: ${E}`]],
    ['apt-groups-layer', { name: E, aka: E, sponsor: E }, [E, E, E]],
    ['minerals-layer', { name: E, mineral: 'Lithium', country: E, operator: E }, [E, `Lithium - ${E}`, E]],
    ['ais-disruptions-layer', { type: E, severity: 'high', description: E }, [`AIS ${E}`, 'high Severity', E]],
    ['gps-jamming-layer', { level: 'high', pct: 12, h3: E }, ['GPS Jamming', 'high interference (12%)', `H3: ${E}`]],
    ['cable-advisories-layer', { cableId: E, description: E }, [E, 'Advisory', E]],
    ['repair-ships-layer', { status: E }, ['Repair Ship', E]],
    ['weather-layer', { severity: E, areaDesc: `${E}${'a'.repeat(40)}` }, ['Weather Alerts', E, `${`${E}${'a'.repeat(40)}`.slice(0, 50)}...`]],
    ['outages-layer', { country: E }, ['Internet Outage', E]],
    ['cyber-threats-layer', {}, ['CYBER THREAT', 'medium · Unknown']],
    ['iran-events-layer-ghost', { category: E, title: E }, [`Iran Attacks: ${E}`, E]],
    ['news-locations-layer', { title: `${E}${'b'.repeat(80)}` }, ['News', `${`${E}${'b'.repeat(80)}`.slice(0, 80)}...`]],
    ['positive-events-layer', { name: E, category: 'nature-wildlife', count: 3 }, [E, 'nature & wildlife', '3 sources reporting']],
    ['kindness-layer', { name: E }, [E]],
    ['happiness-choropleth-layer', { properties: { name: E, score: 7.736, source: 'World Happiness Report 2025', year: 2024 } }, [E, 'Happiness: 7.7/10', 'World Happiness Report 2025 · 2024']],
    ['happiness-choropleth-layer', { properties: { name: 'Nowhere' } }, ['Nowhere', 'No data']],
    ['species-recovery-layer', { commonName: E, recoveryZone: { name: E }, recoveryStatus: 'recovering' }, [E, E, 'Status: recovering']],
    ['renewable-installations-layer', { name: E, type: 'solar', capacityMW: 2245, country: 'IN', year: 2020 }, [E, 'solar · 2245 MW', 'IN · 2020']],
    ['gulf-investments-layer', { investingCountry: 'SA', assetName: E, investingEntity: E, targetCountry: E, sector: 'ports', investmentUSD: 1500, stakePercent: 40, status: E },
      [`🇸🇦 ${E}`, E, `${E} · ports`, '$1.5B', '40% stake', E]],
  ];
  it.each(cases)('%s %#', (layer, object, expected) => expect(linesOf(tooltipHtml(layer, object))).toEqual(expected));

  it('layers without a tooltip give none', () => {
    expect(tooltipHtml('displacement-arcs-layer', { name: 'x' })).toBeNull();
    expect(tooltipHtml('__proto__', { name: 'x' })).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import { getDefaultLayers } from './map-layer-defaults';
import { buildShareUrl, parseCountryCode, parseUrlState } from './url-state';

const layers = { ...getDefaultLayers('full', false), stockExchanges: true };

describe('parseUrlState', () => {
  it.each([
    ['?zoom=25', { zoom: 10 }],
    ['?zoom=-3', { zoom: 1 }],
    ['?lat=-95&lon=200', { lat: -90, lon: -160 }],
    ['?lat=10', {}],
    ['?lat=10&lon=abc', {}],
    ['?lat=NaN&lon=Infinity&zoom=', {}],
    ['?lat=1e400', {}],
    ['?view=mena&timeRange=24h', { view: 'mena', timeRange: '24h' }],
    ['?view=__proto__&timeRange=constructor', {}],
    ['?country=ua', { country: 'UA' }],
    ['?country=UKR', {}],
    ['?country=%3Cb%3E', {}],
  ])('%s', (search, expected) => expect(parseUrlState(search, layers)).toEqual(expected));

  it('"none" switches off every URL-settable layer and keeps the others', () => {
    const state = parseUrlState('?layers=none', layers);
    expect(state.layers!.conflicts).toBe(false);
    expect(state.layers!.iranAttacks).toBe(false);
    expect(state.layers!.stockExchanges).toBe(true);
  });

  it('listed layers are on, unknown and prototype names are ignored', () => {
    const state = parseUrlState('?layers=cables,toString,__proto__,fires', layers);
    expect(state.layers!.cables).toBe(true);
    expect(state.layers!.fires).toBe(true);
    expect(state.layers!.conflicts).toBe(false);
    expect(Object.keys(state.layers!)).toHaveLength(44);
    expect(parseUrlState('?layers=', layers).layers!.bases).toBe(false);
  });
});

it.each([['ua', 'UA'], ['UA', 'UA'], ['Ukraine', undefined], ['u1', undefined], [null, undefined]])('parseCountryCode(%s)', (raw, code) => {
  expect(parseCountryCode(raw)).toBe(code);
});

it('share URLs carry the view and round-trip', () => {
  const url = buildShareUrl('https://x.example/', { center: { lat: 12.345678, lon: -1 }, zoom: 3, view: 'eu', timeRange: '7d', layers, country: 'FR' });
  expect(url).toBe('https://x.example/?lat=12.3457&lon=-1.0000&zoom=3.00&view=eu&timeRange=7d&layers=conflicts%2Cbases%2Chotspots%2Cnuclear%2Csanctions%2Cweather%2Ceconomic%2Cwaterways%2Coutages%2Cmilitary%2Cnatural%2CiranAttacks&country=FR');
  const back = parseUrlState(new URL(url).search, layers);
  expect(back).toMatchObject({ lat: 12.3457, lon: -1, zoom: 3, view: 'eu', timeRange: '7d', country: 'FR' });
});

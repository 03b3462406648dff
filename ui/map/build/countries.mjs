// Builds "/data/countries.geojson" from the installed Natural Earth data (world-atlas: 1:50m shapes, plus the
// small territories that only the 1:10m set has) and ISO 3166 codes (i18n-iso-countries). Run at build time
// by the Vite plugin below, so the shapes follow the packages rather than a hand-kept file.
//
// Dependent territories with their own ISO code get their own feature so a click or a point lookup names them:
// Natural Earth folds Tokelau into New Zealand and Christmas and Cocos into one "Indian Ocean Ter.", and has no
// Bouvet Island at all (its outline comes from world-countries). Integral parts of a state (French overseas
// departments, Svalbard, the Caribbean Netherlands) stay with it, as Natural Earth keeps them.
import { createRequire } from 'node:module';
import { feature } from 'topojson-client';
import { cutGeometry } from './antimeridian.mjs';

const require = createRequire(import.meta.url);

// Features without a numeric ISO code in the source but which users expect to click (Kosovo, and the
// territories split off or added below); others get "-99".
const NAMED_CODES = {
  Kosovo: ['XK', 'XKX'],
  Tokelau: ['TK', 'TKL'], 'Christmas I.': ['CX', 'CXR'], 'Cocos (Keeling) Is.': ['CC', 'CCK'], 'Bouvet I.': ['BV', 'BVT'],
};
// Shares its numeric code with Australia in the source; must not shadow Australia in lookups.
const NOT_THE_SOVEREIGN = new Set(['Ashmore and Cartier Is.']);

// Polygons of a Natural Earth feature that belong to a territory of its own, picked by a longitude/latitude box.
const SPLIT_OFF = [
  { from: 'New Zealand', name: 'Tokelau', box: [-173, -170, -10, -8] },
  { from: 'Indian Ocean Ter.', name: 'Christmas I.', box: [105, 106, -11, -10] },
  { from: 'Indian Ocean Ter.', name: 'Cocos (Keeling) Is.', box: [96, 97.5, -12.5, -11.5] },
];
// Territories Natural Earth lacks, as [name, world-countries outline file].
const ADDED = [['Bouvet I.', 'bvt']];

const round = (n) => Math.round(n * 1000) / 1000;

function roundCoords(coords) {
  if (typeof coords[0] === 'number') return [round(coords[0]), round(coords[1])];
  const out = coords.map(roundCoords);
  // drop repeated points created by rounding (but keep ring closure)
  if (Array.isArray(out[0]) && typeof out[0][0] === 'number') {
    return out.filter((p, i) => i === 0 || i === out.length - 1 || p[0] !== out[i - 1][0] || p[1] !== out[i - 1][1]);
  }
  return out;
}

const roundGeometry = (g) => ({ type: g.type, coordinates: roundCoords(g.coordinates) });

const polygonsOf = (g) => (g.type === 'Polygon' ? [g.coordinates] : g.coordinates);
const insideBox = (polygon, [w, e, s, n]) => polygon[0].every(([x, y]) => x >= w && x <= e && y >= s && y <= n);
const geometryOf = (polygons) =>
  polygons.length === 1 ? { type: 'Polygon', coordinates: polygons[0] } : { type: 'MultiPolygon', coordinates: polygons };

function addedTerritories() {
  return ADDED.map(([name, file]) => {
    const outline = require(`world-countries/data/${file}.geo.json`).features[0];
    return { type: 'Feature', properties: { name }, geometry: outline.geometry };
  });
}

/** Moves the polygons named in SPLIT_OFF out of their Natural Earth feature into features of their own. */
export function splitTerritories(features) {
  const out = [];
  for (const f of features) {
    const rules = SPLIT_OFF.filter((r) => r.from === f.properties.name);
    if (!rules.length || !f.geometry) { out.push(f); continue; }
    let rest = polygonsOf(f.geometry);
    for (const rule of rules) {
      const taken = rest.filter((p) => insideBox(p, rule.box));
      if (!taken.length) throw new Error(`[countries] no polygons of ${rule.from} for ${rule.name}`);
      rest = rest.filter((p) => !taken.includes(p));
      out.push({ type: 'Feature', properties: { name: rule.name }, geometry: geometryOf(taken) });
    }
    // a source feature emptied by its splits (the Indian Ocean territories) is dropped
    if (rest.length) out.push({ ...f, geometry: geometryOf(rest) });
  }
  return out;
}

export function buildCountriesGeoJSON() {
  const countries = require('i18n-iso-countries');
  const load = (file) => {
    const topo = require(`world-atlas/${file}`);
    return feature(topo, topo.objects.countries).features;
  };
  const medium = load('countries-50m.json');
  const known = new Set(medium.map((f) => f.properties.name));
  const extras = load('countries-10m.json').filter((f) => !known.has(f.properties.name));

  const features = splitTerritories([...medium, ...extras, ...addedTerritories()]).map((f) => {
    const name = f.properties.name;
    let a2 = f.id !== undefined && !NOT_THE_SOVEREIGN.has(name) ? countries.numericToAlpha2(f.id) : undefined;
    let a3 = a2 ? countries.numericToAlpha3(f.id) : undefined;
    if (!a2 && NAMED_CODES[name]) [a2, a3] = NAMED_CODES[name];
    return {
      type: 'Feature',
      properties: { name, 'ISO3166-1-Alpha-2': a2 ?? '-99', 'ISO3166-1-Alpha-3': a3 ?? '-99' },
      geometry: f.geometry ? roundGeometry(cutGeometry(f.geometry)) : null,
    };
  }).filter((f) => f.geometry);
  return { type: 'FeatureCollection', features };
}

/** Vite plugin: serves the file in development and emits it into the bundle as "data/countries.geojson". */
export function countriesGeoJsonPlugin() {
  let cached;
  const source = () => (cached ??= JSON.stringify(buildCountriesGeoJSON()));
  return {
    name: 'orvane-countries-geojson',
    configureServer(server) {
      server.middlewares.use('/data/countries.geojson', (_req, res) => {
        res.setHeader('content-type', 'application/geo+json');
        res.end(source());
      });
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'data/countries.geojson', source: source() });
    },
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { writeFileSync } = await import('node:fs');
  const out = process.argv[2] ?? 'countries.geojson';
  writeFileSync(out, JSON.stringify(buildCountriesGeoJSON()));
  console.log(`[countries] wrote ${out}`);
}

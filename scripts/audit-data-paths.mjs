// Audit of the hazard and market paths: starts the real sidecar against both loopback fixture servers and asks
// every path of those domains in the shared route table (plus the sidecar-only feeds), printing each status.
// Exits 1 when any path answers 501 (no provider adapter) or 5xx. Not a test: a quick look after wiring changes.
// Run: node scripts/audit-data-paths.mjs   (builds the sidecar bundle first when its script is missing)
import { startHazardFixture, hazardEnv } from '../tests/fixtures/hazard-fixture-server.mjs';
import { startMarketsFixture } from '../tests/fixtures/markets-fixture-server.mjs';
import { startSidecar } from '../sidecar/tests/sidecar-process.mjs';
import { loadTsModule } from '../bench/load-ts.mjs';

const DOMAINS = new Set([
  'seismology', 'wildfire', 'climate', 'infrastructure', 'cyber', 'maritime', 'conflict', 'unrest', 'displacement', 'aviation',
  'giving', 'market', 'prediction', 'economic', 'trade', 'supply-chain',
]);
// Of the research domain only the technology events belong to these feeds.
const EXTRA = ['/api/research/v1/list-tech-events', '/api/gpsjam', '/api/oref-alerts', '/api/telegram-feed', '/api/polymarket', '/api/eonet-events', '/api/gdacs-events',
  '/api/nws-alerts', '/api/usaspending-awards'];
// Minimal values for required fields, so the answer shows the adapter rather than the field check.
const SAMPLE = {
  country_code: 'UA', series_id: 'UNRATE', type: 'outages', symbol: 'AAPL', icao24: 'abc123', lat: '50', lon: '30.5', radius: '50',
  start: '2026-01-01', end: '2026-02-01', codes: 'A,B', endpoint: 'events', indicator_code: 'NY.GDP.MKTP.CD', query: 'x',
};

const { SERVICE_ROUTES, EXTRA_ROUTES } = await loadTsModule("export * from './ui/services/api-routes.ts';");
const asked = [];
for (const r of SERVICE_ROUTES) if (DOMAINS.has(r.domain)) asked.push({ path: r.path, method: r.method, fields: r.fields });
for (const r of SERVICE_ROUTES) if (EXTRA.includes(r.path)) asked.push({ path: r.path, method: r.method, fields: r.fields });
for (const r of EXTRA_ROUTES) if (EXTRA.includes(r.path)) asked.push({ path: r.path, method: r.methods[0], fields: r.fields });

const hazard = await startHazardFixture();
const markets = await startMarketsFixture();
const sidecar = await startSidecar({
  allowOrigins: [hazard.origin, markets.origin],
  env: { ...hazardEnv(hazard), ...markets.env() },
});
let bad = 0;
try {
  for (const { path, method, fields } of asked) {
    const required = (fields ?? []).filter((f) => f.required);
    let res;
    if (method === 'POST') {
      const sample = (f) => (f.type === 'list' ? [Object.fromEntries((f.itemFields ?? []).map((i) => [i.name, sample(i)]))]
        : f.type === 'number' ? 1 : SAMPLE[f.wire] ?? 'x');
      const body = Object.fromEntries(required.map((f) => [f.name, sample(f)]));
      res = await sidecar.request(path, { method: 'POST', body });
    } else {
      const query = required.map((f) => `${f.wire}=${encodeURIComponent(SAMPLE[f.wire] ?? 'x')}`).join('&');
      res = await sidecar.request(query ? `${path}?${query}` : path);
    }
    const flag = res.status === 501 || res.status >= 500 ? '  <-- FAIL' : '';
    if (flag) bad++;
    console.log(`${res.status}  ${method.padEnd(4)} ${path}${flag}${res.status >= 400 ? `  ${res.text.slice(0, 120)}` : ''}`);
  }
} finally {
  await sidecar.stop();
  await hazard.close();
  await markets.close();
}
console.log(`${asked.length} paths asked, ${bad} failing`);
process.exit(bad ? 1 : 0);

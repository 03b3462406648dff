// Supply chain: chokepoint status scored from the active maritime broadcast warnings (NGA MSI) that name each
// passage, and critical-mineral concentration from mine production shares (USGS Mineral Commodity Summaries
// 2024, 2023 estimates; a yearly table, so it ships with the code).
import { LastGood } from './last-good';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText } from './upstream-values';

export const CHOKEPOINTS = [
  { id: 'hormuz', name: 'Strait of Hormuz', terms: ['HORMUZ', 'PERSIAN GULF', 'GULF OF OMAN'], routes: ['Persian Gulf – Asia', 'Persian Gulf – Europe'] },
  { id: 'bab-el-mandeb', name: 'Bab el-Mandeb', terms: ['BAB EL MANDEB', 'BAB-EL-MANDEB', 'GULF OF ADEN', 'SOUTHERN RED SEA'], routes: ['Asia – Europe via Suez', 'Red Sea – Indian Ocean'] },
  { id: 'suez', name: 'Suez Canal', terms: ['SUEZ', 'RED SEA'], routes: ['Asia – Europe', 'Persian Gulf – Europe'] },
  { id: 'malacca', name: 'Strait of Malacca', terms: ['MALACCA', 'SINGAPORE STRAIT'], routes: ['Middle East – East Asia', 'Europe – East Asia'] },
  { id: 'panama', name: 'Panama Canal', terms: ['PANAMA CANAL'], routes: ['US East Coast – Asia', 'South America West – Europe'] },
  { id: 'taiwan', name: 'Taiwan Strait', terms: ['TAIWAN STRAIT'], routes: ['East Asia intra-regional', 'Japan/Korea – Southeast Asia'] },
  { id: 'bosporus', name: 'Turkish Straits', terms: ['BOSPORUS', 'BOSPHORUS', 'DARDANELLES'], routes: ['Black Sea – Mediterranean'] },
  { id: 'gibraltar', name: 'Strait of Gibraltar', terms: ['GIBRALTAR'], routes: ['Atlantic – Mediterranean'] },
] as const;

const HOSTILE = /MISSILE|ATTACK|HOSTILE|MILITARY OPERATIONS|GUNFIRE|MINE(S|FIELD)?\b|PIRACY|HIJACK|DRONE/;

/** Warning texts (upper case) → one status per chokepoint, highest disruption first. */
export function scoreChokepoints(texts: string[]) {
  return CHOKEPOINTS.map((c) => {
    const hits = texts.filter((t) => c.terms.some((term) => t.includes(term)));
    const hostile = hits.filter((t) => HOSTILE.test(t)).length;
    const disruptionScore = Math.min(100, hits.length * 10 + hostile * 25);
    const status = disruptionScore >= 60 ? 'red' : disruptionScore >= 20 ? 'yellow' : 'green';
    return {
      id: c.id,
      name: c.name,
      status,
      disruptionScore,
      activeWarnings: hits.length,
      description: hits.length
        ? `${hits.length} active navigational warning${hits.length === 1 ? '' : 's'}${hostile ? `, ${hostile} reporting hostile activity` : ''}`
        : 'No active navigational warnings',
      affectedRoutes: [...c.routes],
    };
  }).sort((a, b) => b.disruptionScore - a.disruptionScore);
}

const MINERAL_SHARES: { mineral: string; producers: [string, number][] }[] = [
  { mineral: 'Gallium', producers: [['China', 98], ['Russia', 1], ['Japan', 1]] },
  { mineral: 'Tungsten', producers: [['China', 81], ['Vietnam', 4], ['Russia', 3]] },
  { mineral: 'Graphite', producers: [['China', 77], ['Madagascar', 6], ['Mozambique', 6]] },
  { mineral: 'Cobalt', producers: [['DR Congo', 74], ['Indonesia', 7], ['Russia', 4]] },
  { mineral: 'Platinum', producers: [['South Africa', 71], ['Russia', 11], ['Zimbabwe', 8]] },
  { mineral: 'Rare Earths', producers: [['China', 69], ['United States', 12], ['Myanmar', 11], ['Australia', 5]] },
  { mineral: 'Germanium', producers: [['China', 68], ['Russia', 5]] },
  { mineral: 'Nickel', producers: [['Indonesia', 50], ['Philippines', 11], ['New Caledonia', 6]] },
  { mineral: 'Lithium', producers: [['Australia', 47], ['Chile', 24], ['China', 18]] },
  { mineral: 'Copper', producers: [['Chile', 23], ['Peru', 11], ['DR Congo', 11]] },
];

/** Herfindahl-Hirschman index of the listed shares (percent squared, 10 000 = one producer) and its rating. */
export function mineralConcentration(entry: { mineral: string; producers: [string, number][] }) {
  const hhi = Math.round(entry.producers.reduce((a, [, share]) => a + share * share, 0));
  const riskRating = hhi >= 5000 ? 'critical' : hhi >= 2500 ? 'high' : hhi >= 1500 ? 'moderate' : 'low';
  return { mineral: entry.mineral, topProducers: entry.producers.map(([country, sharePct]) => ({ country, sharePct })), hhi, riskRating };
}

export const supplyChainAdapter: AdapterFactory = ({ config }) => {
  const msi = new BackoffProvider(
    { name: 'NGA MSI', baseUrlEnv: 'ORVANE_NGA_MSI_BASE_URL', defaultBaseUrl: 'https://msi.nga.mil', timeoutMs: 25_000, concurrency: 1, ttlMs: cacheTtl(60 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const chokepoints = new LastGood<{ chokepoints: unknown[]; fetchedAt: string; upstreamUnavailable: boolean }>();
  const last: Record<string, unknown> = {};
  const minerals = () => ({ minerals: MINERAL_SHARES.map(mineralConcentration), fetchedAt: new Date().toISOString(), upstreamUnavailable: false });

  return {
    name: 'supply-chain',
    hydration: { chokepoints: () => last.chokepoints, minerals: () => last.minerals },
    handlers: {
      '/api/supply-chain/v1/get-chokepoint-status': () =>
        chokepoints.serve(
          'all',
          async () => {
            const body = asRecord(await msi.getJson('/api/publications/broadcast-warn?output=json&status=active'));
            const texts = asList(body['broadcast-warn']).map((w) => clipText(asRecord(w).text, 20_000).toUpperCase());
            const answer = { chokepoints: scoreChokepoints(texts), fetchedAt: new Date().toISOString(), upstreamUnavailable: false };
            last.chokepoints = answer;
            return answer;
          },
          () => ({ chokepoints: [], fetchedAt: new Date().toISOString(), upstreamUnavailable: true }),
        ),
      '/api/supply-chain/v1/get-critical-minerals': async () => (last.minerals = minerals()),
    },
  };
};

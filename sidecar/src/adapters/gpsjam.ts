// GPS interference: the daily H3 cell counts of aircraft reporting good and degraded navigation accuracy,
// published as CSV with a manifest of dates (no key). Cells with at least 2 % degraded aircraft are answered:
// "medium" up to 10 %, "high" above. The interface computes the cell centres.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { countOf, csvRecords } from './upstream-values';

const PATH = '/api/gpsjam';

export function interferenceCells(csv: string) {
  const hexes = [];
  for (const row of csvRecords(csv)) {
    const h3 = row.hex ?? '';
    if (!/^[0-9a-f]{15}$/i.test(h3)) continue;
    const good = countOf(row.count_good_aircraft);
    const bad = countOf(row.count_bad_aircraft);
    const total = good + bad;
    if (total <= 0) continue;
    const pct = Math.round((bad / total) * 1000) / 10;
    if (pct < 2) continue;
    hexes.push({ h3: h3.toLowerCase(), level: pct > 10 ? 'high' : 'medium', pct, good, bad, total });
  }
  return hexes;
}

export const gpsjamAdapter: AdapterFactory = ({ config }) => {
  const gpsjam = new Provider(
    { name: 'GPSJam', baseUrlEnv: 'ORVANE_GPSJAM_BASE_URL', defaultBaseUrl: 'https://gpsjam.org', timeoutMs: 20_000, concurrency: 1, ttlMs: 60 * 60_000, maxBytes: 16 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  return {
    name: 'gpsjam',
    handlers: {
      [PATH]: async () => {
        const fetchedAt = Date.now();
        try {
          const dates = csvRecords(await gpsjam.getText('/data/manifest.csv')).map((r) => r.date ?? '').filter((d) => /^\d{4}-\d{2}-\d{2}$/.test(d)).sort();
          const date = dates.at(-1);
          if (!date) return { date: '', fetchedAt, source: 'gpsjam.org', stats: { totalHexes: 0, highCount: 0, mediumCount: 0 }, hexes: [] };
          const hexes = interferenceCells(await gpsjam.getText(`/data/${date}-h3_4.csv`));
          const highCount = hexes.filter((h) => h.level === 'high').length;
          return { date, fetchedAt, source: 'gpsjam.org', stats: { totalHexes: hexes.length, highCount, mediumCount: hexes.length - highCount }, hexes };
        } catch (err) {
          return { date: '', fetchedAt, source: 'gpsjam.org', stats: { totalHexes: 0, highCount: 0, mediumCount: 0 }, hexes: [], error: (err as Error).message, upstreamUnavailable: true };
        }
      },
    },
  };
};

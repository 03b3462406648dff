// Giving: what can be said honestly from open data without platform accounts. Official development
// assistance comes from the World Bank's indicator API (annual, so its year is the data year and the lag is
// stated); no live donation platform is read, so the platform and category lists stay empty, the activity
// index is 0 and `indexAvailable` is false rather than an invented number.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, numberOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/giving/v1/get-giving-summary';
const ODA_SERIES = '/v2/country/WLD/indicator/DC.ODA.TOTL.CD?format=json&mrnev=1';

/** The newest world ODA value (US$ bn, 1 decimal) and its year, or null; World Bank errors come inside HTTP 200. */
export function odaFrom(body: unknown): { usdBn: number; year: number } | null {
  const [meta, rows] = arrayOf(body);
  if (recordOf(meta).message) throw new Error('World Bank answered an error');
  for (const row of arrayOf(rows).map(recordOf)) {
    const value = numberOf(row.value);
    const year = numberOf(textOf(row.date, 8));
    if (value !== null && value > 0 && year !== null) return { usdBn: Math.round(value / 1e8) / 10, year };
  }
  return null;
}

export function givingSummary(oda: { usdBn: number; year: number } | null, now: number) {
  return {
    generatedAt: now,
    activityIndex: 0,
    indexAvailable: false,
    trend: 'stable',
    estimatedDailyFlowUsd: 0,
    platforms: [],
    categories: [],
    crypto: { dailyInflowUsd: 0, trackedWallets: 0, transactions24h: 0, topReceivers: [], pctOfTotal: 0 },
    institutional: {
      oecdOdaAnnualUsdBn: oda?.usdBn ?? 0,
      oecdDataYear: oda?.year ?? 0,
      cafWorldGivingIndex: 0,
      cafDataYear: 0,
      candidGrantsTracked: 0,
      dataLag: oda ? `Annual (latest ${oda.year})` : 'Unknown',
    },
  };
}

export const givingAdapter: AdapterFactory = ({ config }) => {
  const worldBank = new Provider(
    { name: 'World Bank', baseUrlEnv: 'ORVANE_WORLD_BANK_BASE_URL', defaultBaseUrl: 'https://api.worldbank.org', timeoutMs: 15_000, concurrency: 2, ttlMs: 24 * 60 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  let last: { summary: ReturnType<typeof givingSummary> } | undefined;
  return {
    name: 'giving',
    hydration: { giving: () => last },
    handlers: {
      [PATH]: async () => {
        try {
          last = { summary: givingSummary(odaFrom(await worldBank.getJson(ODA_SERIES)), Date.now()) };
          return last;
        } catch {
          return { summary: givingSummary(null, Date.now()), upstreamUnavailable: true };
        }
      },
    },
  };
};

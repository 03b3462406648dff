// World Bank Indicators v2: every page of an indicator for the asked countries and years, with region and
// income aggregates removed (the country list marks them with region id "NA"). Errors may arrive inside 200.
import { LastGood } from './last-good';
import { UpstreamError } from './provider';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, toNumber } from './upstream-values';

const MAX_PAGES = 20;

export interface IndicatorRow {
  countryCode: string;
  countryName: string;
  indicatorCode: string;
  indicatorName: string;
  year: number;
  value: number;
}

/** `[meta, rows]` as rows with values, or an UpstreamError for the one-element `[{message: …}]` error body. */
export function parseIndicatorPage(body: unknown): { pages: number; rows: IndicatorRow[] } {
  const [meta, rows] = asList(body);
  const message = asList(asRecord(meta).message)[0];
  if (message) throw new UpstreamError(`World Bank: ${clipText(asRecord(message).value, 200) || 'error'}`);
  if (!Array.isArray(body)) throw new UpstreamError('World Bank returned an unexpected body');
  const parsed = asList(rows).flatMap((row) => {
    const r = asRecord(row);
    const value = toNumber(r.value);
    const year = Number.parseInt(clipText(r.date, 8), 10);
    const countryCode = clipText(r.countryiso3code, 3);
    if (value === null || !Number.isFinite(year) || !countryCode) return [];
    return [{
      countryCode,
      countryName: clipText(asRecord(r.country).value, 120),
      indicatorCode: clipText(asRecord(r.indicator).id, 64),
      indicatorName: clipText(asRecord(r.indicator).value, 200),
      year,
      value,
    }];
  });
  return { pages: Math.max(1, Math.min(Number(asRecord(meta).pages) || 1, MAX_PAGES)), rows: parsed };
}

/** ISO3 codes of real countries from `/country`: entries whose region is not "Aggregates". */
export function realCountryCodes(body: unknown): Set<string> {
  const [, rows] = asList(body);
  return new Set(
    asList(rows)
      .map(asRecord)
      .filter((c) => clipText(asRecord(c.region).id, 8) !== 'NA' && clipText(asRecord(c.region).value, 40) !== 'Aggregates')
      .map((c) => clipText(c.id, 3)),
  );
}

export const worldBankAdapter: AdapterFactory = ({ config }) => {
  const wb = new BackoffProvider(
    { name: 'World Bank', baseUrlEnv: 'ORVANE_WORLD_BANK_BASE_URL', defaultBaseUrl: 'https://api.worldbank.org', timeoutMs: 20_000, concurrency: 2, ttlMs: cacheTtl(6 * 3600_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const answers = new LastGood<{ data: IndicatorRow[] }>();
  const countries = async () => realCountryCodes(await wb.getJson('/v2/country?format=json&per_page=400', { ttlMs: cacheTtl(24 * 3600_000) }));

  return {
    name: 'world-bank',
    handlers: {
      '/api/economic/v1/list-world-bank-indicators': async (values) => {
        const indicator = String(values.indicatorCode ?? '');
        const codes = String(values.countryCode ?? '').split(';').map((c) => c.trim().toUpperCase()).filter((c) => /^[A-Z0-9]{2,3}$/.test(c));
        if (!/^[A-Za-z0-9._]{1,64}$/.test(indicator)) return { data: [], pagination: { nextCursor: '', totalCount: 0 } };
        const thisYear = new Date().getUTCFullYear();
        const asked = Number(values.year) || 5;
        // A small number is a span of recent years, a four-digit one a single year.
        const date = asked > 1000 ? `${asked}` : `${thisYear - asked}:${thisYear}`;
        // Keyed by the whole request: one indicator's answer is never served for another.
        const answer = await answers.serve(
          `${indicator}|${codes.join(';')}|${date}`,
          async () => {
            const real = await countries();
            const base = `/v2/country/${codes.length ? codes.join(';') : 'all'}/indicator/${indicator}?format=json&date=${date}&per_page=1000`;
            const first = parseIndicatorPage(await wb.getJson(`${base}&page=1`));
            const rest = await Promise.all(Array.from({ length: first.pages - 1 }, async (_, i) => parseIndicatorPage(await wb.getJson(`${base}&page=${i + 2}`)).rows));
            // Aggregates (world, regions) are dropped from "all countries" but kept when a caller names them.
            return { data: [first.rows, ...rest].flat().filter((r) => codes.length > 0 || real.size === 0 || real.has(r.countryCode)) };
          },
          () => ({ data: [] }),
        );
        return { ...answer, pagination: { nextCursor: '', totalCount: answer.data.length } };
      },
    },
  };
};

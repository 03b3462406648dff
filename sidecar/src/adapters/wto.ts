// WTO APIs (WTO_API_KEY): the Timeseries API for tariffs and bilateral trade flows, Quantitative Restrictions
// for restrictions and ePing notifications for barriers. Indicator codes and the ePing path and fields are
// assumptions to confirm against the live portal, so each can be overridden by environment variable.
import { LastGood } from './last-good';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, round, toNumber, webUrl } from './upstream-values';

const env = process.env;
const TARIFF_INDICATOR = env.ORVANE_WTO_TARIFF_INDICATOR || 'TP_A_0010';
const IMPORT_INDICATOR = env.ORVANE_WTO_IMPORT_INDICATOR || 'HS_M_0010';
const EPING_PATH = env.ORVANE_WTO_EPING_PATH || '/eping/notifications/search';

interface TimeseriesRow {
  year: number;
  value: number;
  unit: string;
  sector: string;
}

export function timeseriesRows(body: unknown): TimeseriesRow[] {
  return asList(asRecord(body).Dataset).flatMap((row) => {
    const r = asRecord(row);
    const year = toNumber(r.Year);
    const value = toNumber(r.Value);
    return year === null || value === null ? [] : [{ year, value, unit: clipText(r.Unit ?? r.UnitCode, 60), sector: clipText(r.ProductOrSector ?? r.ProductOrSectorCode, 120) }];
  });
}

/** Trade values in millions of US dollars whatever unit the row names. */
export const toMillions = (row: TimeseriesRow): number =>
  /million/i.test(row.unit) ? row.value : /thousand/i.test(row.unit) ? row.value / 1000 : row.value / 1e6;

/** Yearly flows from export and import rows, oldest first, with year-on-year changes. */
export function tradeFlows(exports: TimeseriesRow[], imports: TimeseriesRow[]) {
  const byYear = new Map<number, { exportValueUsd: number; importValueUsd: number }>();
  const add = (rows: TimeseriesRow[], field: 'exportValueUsd' | 'importValueUsd') => {
    for (const r of rows) {
      const entry = byYear.get(r.year) ?? { exportValueUsd: 0, importValueUsd: 0 };
      entry[field] += toMillions(r);
      byYear.set(r.year, entry);
    }
  };
  add(exports, 'exportValueUsd');
  add(imports, 'importValueUsd');
  const years = [...byYear.keys()].sort((a, b) => a - b);
  const yoy = (now: number, before: number | undefined) => (before && before > 0 ? round(((now - before) / before) * 100, 1) : 0);
  return years.map((year, i) => {
    const cur = byYear.get(year)!;
    const prev = i > 0 ? byYear.get(years[i - 1]) : undefined;
    return {
      year,
      exportValueUsd: round(cur.exportValueUsd, 1),
      importValueUsd: round(cur.importValueUsd, 1),
      yoyExportChange: yoy(cur.exportValueUsd, prev?.exportValueUsd),
      yoyImportChange: yoy(cur.importValueUsd, prev?.importValueUsd),
    };
  });
}

/** "DD/MM/YYYY" as an ISO date, else the text as it came. */
const qrDate = (v: unknown): string => {
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(clipText(v, 12));
  return m ? `${m[3]}-${m[2]}-${m[1]}` : clipText(v, 30);
};

export function toRestriction(row: unknown) {
  const r = asRecord(row);
  const measure = clipText(asRecord(asList(r.measures)[0]).label, 200);
  return {
    id: clipText(r.qr_serial_number ?? r.id, 40),
    reportingCountry: clipText(r.member_name, 120),
    measureType: measure,
    status: /prohibit|ban/i.test(measure) ? 'high' : /licen|quota/i.test(measure) ? 'moderate' : 'low',
    productSector: clipText(r.product_sector ?? r.products, 200),
    description: clipText(r.description, 1000),
    affectedCountry: clipText(r.affected_members, 120) || 'All members',
    notifiedAt: qrDate(r.in_force_dt ?? r.period_from_dt),
    sourceUrl: webUrl(r.url) || 'https://qr.wto.org/en',
  };
}

export function toBarrier(row: unknown) {
  const r = asRecord(row);
  return {
    id: clipText(r.documentSymbol ?? r.id, 60),
    notifyingCountry: clipText(r.notifyingMember ?? r.member, 120),
    measureType: clipText(r.notificationType ?? r.area, 20),
    title: clipText(r.title, 500),
    productDescription: clipText(r.productsFreeText ?? r.products, 500),
    objective: clipText(r.objectives ?? r.objective, 300),
    dateDistributed: clipText(r.distributionDate ?? r.dateDistributed, 30),
    sourceUrl: webUrl(r.linkToNotification ?? r.url),
  };
}

export const wtoAdapter: AdapterFactory = ({ config, secrets }) => {
  const wto = new BackoffProvider(
    { name: 'WTO', baseUrlEnv: 'ORVANE_WTO_BASE_URL', defaultBaseUrl: 'https://api.wto.org', timeoutMs: 20_000, concurrency: 2, ttlMs: cacheTtl(6 * 3600_000) },
    env,
    config.fetchAllowOrigins,
  );
  const answers = new LastGood<Record<string, unknown>>();
  const code = (v: unknown, fallback: string) => (typeof v === 'string' && /^\d{3}$/.test(v) ? v : fallback);
  const span = (years: unknown) => {
    const n = Math.min(Math.max(Number(years) || 10, 1), 30);
    const end = new Date().getUTCFullYear();
    return `${end - n}-${end}`;
  };

  const answer = (listName: string, key: string, load: (apiKey: string) => Promise<unknown[]>) => {
    const apiKey = secrets.get('WTO_API_KEY');
    const now = () => new Date().toISOString();
    if (!apiKey) return Promise.resolve({ [listName]: [], fetchedAt: now(), upstreamUnavailable: false, configured: false });
    return answers.serve(
      `${listName}|${key}`,
      async () => ({ [listName]: await load(apiKey), fetchedAt: now(), upstreamUnavailable: false }),
      () => ({ [listName]: [], fetchedAt: now() }),
    );
  };
  const get = (path: string, apiKey: string) => wto.getJson(path, { headers: { 'Ocp-Apim-Subscription-Key': apiKey } });

  return {
    name: 'wto',
    onSecretChange: (name) => {
      if (name === 'WTO_API_KEY') wto.clearCache();
    },
    handlers: {
      '/api/trade/v1/get-tariff-trends': async (v) => {
        const r = code(v.reportingCountry, '840');
        const p = code(v.partnerCountry, '000');
        const sector = typeof v.productSector === 'string' && /^[\w|]{1,20}$/.test(v.productSector) ? v.productSector : 'default';
        const ps = span(v.years);
        return answer('datapoints', `${r}|${p}|${sector}|${ps}`, async (k) =>
          timeseriesRows(await get(`/timeseries/v1/data?i=${TARIFF_INDICATOR}&r=${r}&p=${p}&pc=${sector}&ps=${ps}&fmt=json&mode=full&max=500`, k))
            .map((row) => ({ year: row.year, tariffRate: row.value, productSector: row.sector, reportingCountry: r, partnerCountry: p }))
            .sort((a, b) => a.year - b.year),
        );
      },
      '/api/trade/v1/get-trade-flows': async (v) => {
        const r = code(v.reportingCountry, '840');
        const p = code(v.partnerCountry, '156');
        const ps = span(v.years);
        return answer('flows', `${r}|${p}|${ps}`, async (k) => {
          // Exports of the reporter are the partner's imports from it (mirror data).
          const [imports, exports] = await Promise.all([
            get(`/timeseries/v1/data?i=${IMPORT_INDICATOR}&r=${r}&p=${p}&ps=${ps}&pc=default&fmt=json&mode=full&max=500`, k),
            get(`/timeseries/v1/data?i=${IMPORT_INDICATOR}&r=${p}&p=${r}&ps=${ps}&pc=default&fmt=json&mode=full&max=500`, k),
          ]);
          return tradeFlows(timeseriesRows(exports), timeseriesRows(imports)).map((f) => ({ ...f, reportingCountry: r, partnerCountry: p }));
        });
      },
      '/api/trade/v1/get-trade-restrictions': async (v) => {
        const countries = ((v.countries as string[] | undefined) ?? []).filter((c) => /^[A-Za-z0-9]{2,3}$/.test(c));
        const limit = Math.min(Math.max(Number(v.limit) || 50, 1), 100);
        return answer('restrictions', `${countries.join(',')}|${limit}`, async (k) => {
          const filter = countries.length ? `&reporter_member_code=${countries.join(',')}` : '';
          const body = await get(`/qrs/qrs?page=1&per_page=${limit}${filter}`, k);
          return asList(asRecord(body).data).map(toRestriction).slice(0, limit);
        });
      },
      '/api/trade/v1/get-trade-barriers': async (v) => {
        const countries = ((v.countries as string[] | undefined) ?? []).filter((c) => /^[A-Za-z0-9]{2,3}$/.test(c));
        const measure = typeof v.measureType === 'string' && /^(TBT|SPS)$/i.test(v.measureType) ? v.measureType.toUpperCase() : '';
        const limit = Math.min(Math.max(Number(v.limit) || 50, 1), 100);
        return answer('barriers', `${countries.join(',')}|${measure}|${limit}`, async (k) => {
          const params = [`page=1`, `pageSize=${limit}`, measure && `domainIds=${measure}`, countries.length && `countryIds=${countries.join(',')}`].filter(Boolean).join('&');
          const body = asRecord(await get(`${EPING_PATH}?${params}`, k));
          return asList(body.items ?? body.data ?? body.notifications).map(toBarrier).slice(0, limit);
        });
      },
    },
  };
};

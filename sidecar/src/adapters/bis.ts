// BIS statistics (SDMX REST v1, CSV): central-bank policy rates, real effective exchange rates and
// credit-to-GDP ratios. Rows are read by header name, not position; country names come from a static map.
import { LastGood } from './last-good';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, round, toNumber } from './upstream-values';

export const BIS_COUNTRIES: Record<string, { country: string; bank: string }> = {
  US: { country: 'United States', bank: 'Federal Reserve' }, XM: { country: 'Euro area', bank: 'ECB' },
  GB: { country: 'United Kingdom', bank: 'Bank of England' }, JP: { country: 'Japan', bank: 'Bank of Japan' },
  CN: { country: 'China', bank: "People's Bank of China" }, CA: { country: 'Canada', bank: 'Bank of Canada' },
  CH: { country: 'Switzerland', bank: 'Swiss National Bank' }, AU: { country: 'Australia', bank: 'Reserve Bank of Australia' },
  IN: { country: 'India', bank: 'Reserve Bank of India' }, BR: { country: 'Brazil', bank: 'Banco Central do Brasil' },
  KR: { country: 'South Korea', bank: 'Bank of Korea' }, MX: { country: 'Mexico', bank: 'Banco de México' },
  RU: { country: 'Russia', bank: 'Bank of Russia' }, TR: { country: 'Turkey', bank: 'Central Bank of Turkey' },
  SA: { country: 'Saudi Arabia', bank: 'Saudi Central Bank' }, ZA: { country: 'South Africa', bank: 'South African Reserve Bank' },
};
const AREAS = Object.keys(BIS_COUNTRIES);

/** SDMX-CSV as records keyed by header; quoted cells may hold commas and doubled quotes. */
export function parseCsv(text: string): Record<string, string>[] {
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (quoted) {
      if (ch === '"' && text[i + 1] === '"') (cell += '"'), i++;
      else if (ch === '"') quoted = false;
      else cell += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ',') row.push(cell), (cell = '');
    else if (ch === '\n' || ch === '\r') {
      if (ch === '\r' && text[i + 1] === '\n') i++;
      row.push(cell), rows.push(row), (row = []), (cell = '');
    } else cell += ch;
  }
  if (cell || row.length) row.push(cell), rows.push(row);
  const [header, ...body] = rows.filter((r) => r.some((c) => c !== ''));
  if (!header) return [];
  return body.map((r) => Object.fromEntries(header.map((h, i) => [h.trim(), (r[i] ?? '').trim()])));
}

/** The last two observations per area (rows ascending by time within a series). */
export function latestTwo(rows: Record<string, string>[], areaColumn: string) {
  const byArea = new Map<string, { period: string; value: number }[]>();
  for (const r of rows) {
    const value = toNumber(r.OBS_VALUE);
    if (value === null || !r.TIME_PERIOD) continue;
    const list = byArea.get(r[areaColumn]) ?? [];
    list.push({ period: r.TIME_PERIOD, value });
    byArea.set(r[areaColumn], list);
  }
  return [...byArea].flatMap(([area, list]) => {
    if (!BIS_COUNTRIES[area]) return [];
    list.sort((a, b) => (a.period < b.period ? -1 : 1));
    return [{ area, latest: list[list.length - 1], previous: list.length > 1 ? list[list.length - 2] : null }];
  });
}

export const bisAdapter: AdapterFactory = ({ config }) => {
  const bis = new BackoffProvider(
    { name: 'BIS', baseUrlEnv: 'ORVANE_BIS_BASE_URL', defaultBaseUrl: 'https://stats.bis.org/api/v1', timeoutMs: 20_000, concurrency: 2, ttlMs: cacheTtl(6 * 3600_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const csv = { headers: { Accept: 'application/vnd.sdmx.data+csv;version=1.0.0' } };
  const cache = new LastGood<Record<string, unknown>>();
  const last: Record<string, unknown> = {};
  const fetchRows = async (flow: string, key: string, n: number) =>
    parseCsv(await bis.getText(`/data/${flow}/${key}/all?lastNObservations=${n}&detail=dataonly`, csv));

  const serve = (hydrationKey: string, listName: string, load: () => Promise<unknown[]>) => () =>
    cache.serve(
      hydrationKey,
      async () => {
        const list = await load();
        const answer = { [listName]: list, fetchedAt: new Date().toISOString() };
        if (list.length) last[hydrationKey] = answer;
        return answer;
      },
      () => ({ [listName]: [] }),
    );

  return {
    name: 'bis',
    hydration: { bisPolicy: () => last.bisPolicy, bisExchange: () => last.bisExchange, bisCredit: () => last.bisCredit },
    handlers: {
      '/api/economic/v1/get-bis-policy-rates': serve('bisPolicy', 'rates', async () =>
        latestTwo(await fetchRows('WS_CBPOL', `M.${AREAS.join('+')}`, 2), 'REF_AREA').map(({ area, latest, previous }) => ({
          countryCode: area, countryName: BIS_COUNTRIES[area].country, centralBank: BIS_COUNTRIES[area].bank,
          rate: latest.value, previousRate: previous?.value ?? latest.value, date: latest.period,
        })),
      ),
      '/api/economic/v1/get-bis-exchange-rates': serve('bisExchange', 'rates', async () =>
        latestTwo(await fetchRows('WS_EER', `M.R.B.${AREAS.join('+')}`, 2), 'REF_AREA').map(({ area, latest, previous }) => ({
          countryCode: area, countryName: BIS_COUNTRIES[area].country, realEer: latest.value,
          realChange: previous && previous.value > 0 ? round(((latest.value - previous.value) / previous.value) * 100, 2) : 0,
          date: latest.period,
        })),
      ),
      '/api/economic/v1/get-bis-credit': serve('bisCredit', 'entries', async () =>
        latestTwo(await fetchRows('WS_CREDIT_GAP', `Q.${AREAS.join('+')}.P.A.A`, 2), 'BORROWERS_CTY').map(({ area, latest, previous }) => ({
          countryCode: area, countryName: BIS_COUNTRIES[area].country, creditGdpRatio: latest.value,
          previousRatio: previous?.value ?? latest.value, date: latest.period,
        })),
      ),
    },
  };
};

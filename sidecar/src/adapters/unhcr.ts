// Displacement: UNHCR population statistics (no key). Three year-end queries of one year: by origin, by
// asylum country, and origin→asylum pairs for the largest flows. The newest complete year is usually last
// year; when it has no rows yet the year before is used. Counts arrive as numbers or numeric text.
import { findCountry } from './country-points';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, countOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/displacement/v1/get-displacement-summary';
const DEFAULT_FLOWS = 50;

interface CountryRow {
  code: string;
  name: string;
  refugees: number;
  asylumSeekers: number;
  idps: number;
  stateless: number;
  totalDisplaced: number;
  hostRefugees: number;
  hostAsylumSeekers: number;
  hostTotal: number;
  location: { latitude: number; longitude: number };
}

const items = (body: unknown) => arrayOf(recordOf(body).items).map(recordOf);
const isoOf = (v: unknown) => { const s = textOf(v, 3).toUpperCase(); return /^[A-Z]{3}$/.test(s) ? s : ''; };

export function buildSummary(year: number, byOrigin: unknown, byAsylum: unknown, pairs: unknown, countryLimit: number, flowLimit: number) {
  const countries = new Map<string, CountryRow>();
  const row = (iso: string, name: string): CountryRow | null => {
    const point = findCountry(iso);
    if (!point) return null;
    let r = countries.get(iso);
    if (!r) {
      r = { code: iso, name: name || point.name, refugees: 0, asylumSeekers: 0, idps: 0, stateless: 0, totalDisplaced: 0, hostRefugees: 0, hostAsylumSeekers: 0, hostTotal: 0, location: { latitude: point.lat, longitude: point.lon } };
      countries.set(iso, r);
    }
    return r;
  };
  const totals = { refugees: 0, asylumSeekers: 0, idps: 0, stateless: 0, total: 0 };
  for (const it of items(byOrigin)) {
    const [refugees, asylumSeekers, idps, stateless] = [countOf(it.refugees), countOf(it.asylum_seekers), countOf(it.idps), countOf(it.stateless)];
    totals.refugees += refugees; totals.asylumSeekers += asylumSeekers; totals.idps += idps; totals.stateless += stateless;
    const r = row(isoOf(it.coo_iso), textOf(it.coo_name, 100));
    if (!r) continue;
    Object.assign(r, { refugees: r.refugees + refugees, asylumSeekers: r.asylumSeekers + asylumSeekers, idps: r.idps + idps, stateless: r.stateless + stateless });
    r.totalDisplaced = r.refugees + r.asylumSeekers + r.idps + r.stateless;
  }
  totals.total = totals.refugees + totals.asylumSeekers + totals.idps + totals.stateless;
  for (const it of items(byAsylum)) {
    const r = row(isoOf(it.coa_iso), textOf(it.coa_name, 100));
    if (!r) continue;
    r.hostRefugees += countOf(it.refugees);
    r.hostAsylumSeekers += countOf(it.asylum_seekers);
    r.hostTotal = r.hostRefugees + r.hostAsylumSeekers;
  }
  const topFlows = items(pairs)
    .map((it) => ({ it, origin: findCountry(isoOf(it.coo_iso)), asylum: findCountry(isoOf(it.coa_iso)), refugees: countOf(it.refugees) }))
    .filter((f) => f.origin && f.asylum && f.origin !== f.asylum && f.refugees > 0)
    .sort((a, b) => b.refugees - a.refugees)
    .slice(0, flowLimit || DEFAULT_FLOWS)
    .map(({ it, origin, asylum, refugees }) => ({
      originCode: origin!.iso3, originName: textOf(it.coo_name, 100) || origin!.name,
      asylumCode: asylum!.iso3, asylumName: textOf(it.coa_name, 100) || asylum!.name,
      refugees,
      originLocation: { latitude: origin!.lat, longitude: origin!.lon },
      asylumLocation: { latitude: asylum!.lat, longitude: asylum!.lon },
    }));
  const list = [...countries.values()]
    .filter((c) => c.totalDisplaced > 0 || c.hostTotal > 0)
    .sort((a, b) => Math.max(b.totalDisplaced, b.hostTotal) - Math.max(a.totalDisplaced, a.hostTotal));
  return { year, globalTotals: totals, countries: countryLimit ? list.slice(0, countryLimit) : list, topFlows };
}

export const unhcrAdapter: AdapterFactory = ({ config }) => {
  const unhcr = new Provider(
    { name: 'UNHCR', baseUrlEnv: 'ORVANE_UNHCR_BASE_URL', defaultBaseUrl: 'https://api.unhcr.org', timeoutMs: 25_000, concurrency: 3, ttlMs: 12 * 60 * 60_000, maxBytes: 32 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  const query = (year: number, extra: string) => unhcr.getJson(`/population/v1/population/?year=${year}&limit=10000&${extra}`);

  return {
    name: 'unhcr',
    handlers: {
      [PATH]: async (values) => {
        const asked = Number(values.year) || 0;
        const thisYear = new Date().getUTCFullYear();
        const years = asked ? [asked] : [thisYear - 1, thisYear - 2];
        try {
          for (const year of years) {
            const byOrigin = await query(year, 'coo_all=true');
            if (items(byOrigin).length === 0) continue;
            const [byAsylum, pairs] = await Promise.all([query(year, 'coa_all=true'), query(year, 'coo_all=true&coa_all=true')]);
            return { summary: buildSummary(year, byOrigin, byAsylum, pairs, Number(values.countryLimit) || 0, Number(values.flowLimit) || 0) };
          }
          return { summary: null };
        } catch {
          return { summary: null, upstreamUnavailable: true };
        }
      },
    },
  };
};

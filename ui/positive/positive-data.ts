// Long-term figures of the positive variant from the World Bank's world and regional aggregates: progress
// indicators and the renewable share of energy use.
import { t } from '../i18n';
import { callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import type { ProgressDataset, RenewableRecord } from './data-panels';

interface IndicatorRow { countryCode: string; countryName: string; year: number; value: number }
type Fetcher = (indicator: string, countries: string[]) => Promise<IndicatorRow[]>;

const WORLD_BANK_PATH = '/api/economic/v1/list-world-bank-indicators';
const YEARS_BACK = 70;

export const fetchIndicator: Fetcher = async (indicator, countries) => {
  const route = findServiceRoute(WORLD_BANK_PATH);
  if (!route) return [];
  const answer = await callRoute<{ data?: IndicatorRow[] }>(route, { indicatorCode: indicator, countryCode: countries.join(';'), year: YEARS_BACK });
  return Array.isArray(answer.data) ? answer.data.filter((r) => Number.isFinite(r.value) && Number.isFinite(r.year)) : [];
};

// Label and unit are translation keys read when the datasets are built, after the language is chosen.
export const PROGRESS_INDICATORS = [
  { code: 'SP.DYN.LE00.IN', label: 'lifeExpectancy', colour: '#4caf50', unit: 'unitYears' },
  { code: 'SE.ADT.LITR.ZS', label: 'literacyRate', colour: '#2196f3', unit: '' },
  { code: 'SH.DYN.MORT', label: 'childMortality', colour: '#ff9800', unit: 'unitPerThousandBirths' },
  { code: 'SI.POV.DDAY', label: 'extremePoverty', colour: '#9c27b0', unit: 'unitPercentOfPeople' },
] as const;

/** One dataset per indicator that has world figures, oldest year first; change from the first to the last. */
export async function loadProgressDatasets(fetch: Fetcher = fetchIndicator): Promise<ProgressDataset[]> {
  const results = await Promise.allSettled(PROGRESS_INDICATORS.map((i) => fetch(i.code, ['WLD'])));
  return PROGRESS_INDICATORS.flatMap((indicator, k) => {
    const result = results[k]!;
    if (result.status !== 'fulfilled') return [];
    const points = result.value.filter((r) => r.countryCode === 'WLD').map((r) => ({ year: r.year, value: r.value })).sort((a, b) => a.year - b.year);
    if (points.length === 0) return [];
    const first = points[0]!.value;
    const changePercent = first ? ((points.at(-1)!.value - first) / Math.abs(first)) * 100 : 0;
    const text = (key: string) => t(`components.positive.progress.${key}`);
    return [{ label: text(indicator.label), colour: indicator.colour, unit: indicator.unit ? text(indicator.unit) : '%', points, changePercent }];
  });
}

const RENEWABLE_SHARE = 'EG.FEC.RNEW.ZS';
const REGIONS = ['EAS', 'ECS', 'LCN', 'MEA', 'NAC', 'SAS', 'SSF'];

/** The world's share (latest year and its history) and each region's latest share, largest first. */
export async function loadRenewableRecord(fetch: Fetcher = fetchIndicator): Promise<RenewableRecord> {
  const rows = await fetch(RENEWABLE_SHARE, ['WLD', ...REGIONS]);
  const world = rows.filter((r) => r.countryCode === 'WLD').sort((a, b) => a.year - b.year);
  const latest = world.at(-1);
  const regions = REGIONS.flatMap((code) => {
    const newest = rows.filter((r) => r.countryCode === code).sort((a, b) => b.year - a.year)[0];
    return newest ? [{ name: newest.countryName || code, percentage: newest.value }] : [];
  }).sort((a, b) => b.percentage - a.percentage);
  return {
    globalPercentage: latest?.value ?? 0,
    globalYear: latest?.year ?? 0,
    historicalData: world.map((r) => ({ year: r.year, value: r.value })),
    regions,
  };
}

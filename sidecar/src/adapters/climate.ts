// Climate: temperature and precipitation anomalies of monitored zones from the Open-Meteo historical weather
// archive (keyless; ERA5 reanalysis, a few days behind). The last 7 days with data are compared with the same
// 7 days of the previous years fetched in the same request; only non-normal anomalies are answered.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, numberOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/climate/v1/list-climate-anomalies';
const WINDOW = 7;
const YEARS = 4;
const LAG_DAYS = 6;

export const CLIMATE_ZONES: readonly [string, number, number][] = [
  ['Ukraine', 48.4, 31.2], ['Middle East', 31.5, 36.0], ['Sahel', 14.5, 2.0], ['Horn of Africa', 8.0, 42.0],
  ['South Asia', 23.0, 79.0], ['California', 37.0, -120.0], ['Amazon', -4.0, -62.0], ['Australia', -25.0, 134.0],
  ['Mediterranean', 40.0, 15.0], ['Taiwan Strait', 24.5, 120.0], ['Iran', 32.4, 53.7], ['Southern Africa', -22.0, 25.0],
  ['Central Europe', 50.0, 12.0], ['Siberia', 62.0, 100.0], ['Central America', 14.0, -88.0],
];

const mean = (xs: number[]) => (xs.length ? xs.reduce((s, x) => s + x, 0) / xs.length : NaN);
const rank = (value: number, moderate: number, extreme: number) => (Math.abs(value) >= extreme ? 2 : Math.abs(value) >= moderate ? 1 : 0);
const SEVERITY = ['ANOMALY_SEVERITY_UNSPECIFIED', 'ANOMALY_SEVERITY_MODERATE', 'ANOMALY_SEVERITY_EXTREME'];

/** One zone's anomaly from its daily series (null when there is too little data or nothing unusual). */
export function anomalyOf(zone: string, lat: number, lon: number, daily: unknown) {
  const d = recordOf(daily);
  const time = arrayOf(d.time).map((t) => textOf(t, 10));
  const temp = arrayOf(d.temperature_2m_mean).map(numberOf);
  const rain = arrayOf(d.precipitation_sum).map(numberOf);
  let last = time.length - 1;
  while (last >= 0 && temp[last] == null) last--;
  if (last < WINDOW) return null;
  const recent = (series: (number | null)[], offset: number) =>
    series.slice(last - offset - WINDOW + 1, last - offset + 1).filter((v): v is number => v !== null);
  const recentT = recent(temp, 0);
  const recentP = recent(rain, 0);
  const pastT: number[] = [];
  const pastP: number[] = [];
  for (let k = 1; k <= YEARS; k++) {
    if (last - k * 365 - WINDOW + 1 < 0) break;
    pastT.push(...recent(temp, k * 365));
    pastP.push(...recent(rain, k * 365));
  }
  if (recentT.length < 4 || pastT.length < WINDOW) return null;
  const tempDelta = Math.round((mean(recentT) - mean(pastT)) * 10) / 10;
  const precipDelta = Math.round(((mean(recentP) || 0) - (mean(pastP) || 0)) * 10) / 10; // mm a day
  const tRank = rank(tempDelta, 3, 5);
  const pRank = rank(precipDelta, 3, 6);
  const severity = Math.max(tRank, pRank);
  if (severity === 0) return null;
  const type = tRank && pRank ? 'MIXED' : tRank ? (tempDelta > 0 ? 'WARM' : 'COLD') : precipDelta > 0 ? 'WET' : 'DRY';
  return {
    zone, location: { latitude: lat, longitude: lon }, tempDelta, precipDelta,
    severity: SEVERITY[severity], type: `ANOMALY_TYPE_${type}`, period: `${time[last - WINDOW + 1]} to ${time[last]}`,
  };
}

export const climateAdapter: AdapterFactory = ({ config }) => {
  const meteo = new Provider(
    { name: 'Open-Meteo archive', baseUrlEnv: 'ORVANE_OPEN_METEO_ARCHIVE_BASE_URL', defaultBaseUrl: 'https://archive-api.open-meteo.com', timeoutMs: 30_000, concurrency: 1, ttlMs: 6 * 60 * 60_000, maxBytes: 16 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  let last: { anomalies: unknown[] } | undefined;

  return {
    name: 'climate',
    hydration: { climateAnomalies: () => last },
    handlers: {
      [PATH]: async (values) => {
        const end = new Date(Date.now() - LAG_DAYS * 86_400_000);
        const start = new Date(end.getTime() - (YEARS * 365 + WINDOW + 2) * 86_400_000);
        const day = (d: Date) => d.toISOString().slice(0, 10);
        const lats = CLIMATE_ZONES.map((z) => z[1]).join(',');
        const lons = CLIMATE_ZONES.map((z) => z[2]).join(',');
        let anomalies;
        try {
          const body = await meteo.getJson(`/v1/archive?latitude=${lats}&longitude=${lons}&start_date=${day(start)}&end_date=${day(end)}&daily=temperature_2m_mean,precipitation_sum&timezone=UTC`);
          // Several places answer a list, one place an object; an error is {"error":true,"reason":...}.
          const places = Array.isArray(body) ? body : [body];
          if (places.some((p) => recordOf(p).error === true)) throw new Error(textOf(recordOf(places[0]).reason, 200));
          anomalies = CLIMATE_ZONES.map(([zone, lat, lon], i) => anomalyOf(zone, lat, lon, recordOf(places[i]).daily)).filter((a) => a !== null);
        } catch {
          return { anomalies: [], pagination: { nextCursor: '', totalCount: 0 }, upstreamUnavailable: true };
        }
        last = { anomalies };
        const extremeOnly = values.minSeverity === 'ANOMALY_SEVERITY_EXTREME';
        const picked = anomalies.filter((a) => !extremeOnly || a.severity === 'ANOMALY_SEVERITY_EXTREME').slice(0, Number(values.pageSize) || 100);
        return { anomalies: picked, pagination: { nextCursor: '', totalCount: picked.length } };
      },
    },
  };
};

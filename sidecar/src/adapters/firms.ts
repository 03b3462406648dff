// Wildfire: satellite fire detections from NASA FIRMS. With NASA_FIRMS_API_KEY the area API (last day, whole
// world); without it the keyless public VIIRS file of the last 24 hours. Both are CSV; a bad key comes back as
// a short text body (sometimes with HTTP 200), told apart by the missing "latitude" header.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { csvRecords, numberOf, positionOf } from './upstream-values';

const PATH = '/api/wildfire/v1/list-fire-detections';
const KEYLESS_FILE = '/data/active_fire/suomi-npp-viirs-c2/csv/SUOMI_VIIRS_C2_Global_24h.csv';
const MAX_DETECTIONS = 20_000;

export interface FireDetection {
  id: string;
  location: { latitude: number; longitude: number };
  brightness: number;
  frp: number;
  confidence: string;
  region: string;
  detectedAt: number;
  dayNight: string;
}

// Coarse regions by box [south, west, north, east], first match wins; the files carry no region column.
const REGIONS: [string, number, number, number, number][] = [
  ['Middle East', 12, 34, 42, 63], ['Europe', 35, -25, 72, 45], ['Russia & Central Asia', 35, 45, 82, 180],
  ['North America', 15, -170, 84, -50], ['South America', -56, -92, 15, -30], ['Africa', -36, -20, 37, 52],
  ['South Asia', 5, 60, 37, 98], ['East Asia', 18, 98, 55, 150], ['Southeast Asia', -11, 92, 18, 142],
  ['Oceania', -50, 110, 0, 180],
];

export function regionOf(lat: number, lon: number): string {
  for (const [name, s, w, n, e] of REGIONS) if (lat >= s && lat <= n && lon >= w && lon <= e) return name;
  return 'Unknown';
}

const CONFIDENCE: Record<string, string> = { h: 'FIRE_CONFIDENCE_HIGH', n: 'FIRE_CONFIDENCE_NOMINAL', l: 'FIRE_CONFIDENCE_LOW' };

function confidenceOf(raw: string): string {
  if (CONFIDENCE[raw.toLowerCase()]) return CONFIDENCE[raw.toLowerCase()]!;
  const pct = numberOf(raw); // MODIS: 0 to 100
  if (pct === null) return 'FIRE_CONFIDENCE_UNSPECIFIED';
  return pct >= 80 ? 'FIRE_CONFIDENCE_HIGH' : pct >= 30 ? 'FIRE_CONFIDENCE_NOMINAL' : 'FIRE_CONFIDENCE_LOW';
}

/** FIRMS CSV (VIIRS or MODIS columns) to detections; throws when the body is not a detection file. */
export function parseFirmsCsv(text: string): FireDetection[] {
  const firstLine = text.replace(/^\uFEFF/, '').split(/\r?\n/, 1)[0] ?? '';
  if (!/^latitude,/i.test(firstLine.trim())) throw new Error(`FIRMS answered "${firstLine.slice(0, 80)}"`);
  const out: FireDetection[] = [];
  for (const row of csvRecords(text)) {
    const location = positionOf(row.latitude, row.longitude);
    if (!location) continue;
    const time = (row.acq_time ?? '').padStart(4, '0');
    const detectedAt = Date.parse(`${row.acq_date}T${time.slice(0, 2)}:${time.slice(2, 4)}:00Z`);
    out.push({
      id: `${location.latitude},${location.longitude},${row.acq_date},${time}`,
      location,
      brightness: numberOf(row.bright_ti4 ?? row.brightness) ?? 0,
      frp: numberOf(row.frp) ?? 0,
      confidence: confidenceOf(row.confidence ?? ''),
      region: regionOf(location.latitude, location.longitude),
      detectedAt: Number.isFinite(detectedAt) ? detectedAt : 0,
      dayNight: row.daynight === 'D' || row.daynight === 'N' ? row.daynight : '',
    });
    if (out.length >= MAX_DETECTIONS) break;
  }
  return out;
}

export const firmsAdapter: AdapterFactory = ({ config, secrets }) => {
  const firms = new Provider(
    { name: 'NASA FIRMS', baseUrlEnv: 'ORVANE_FIRMS_BASE_URL', defaultBaseUrl: 'https://firms.modaps.eosdis.nasa.gov', timeoutMs: 30_000, concurrency: 1, ttlMs: 30 * 60_000, maxBytes: 32 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  let last: { fireDetections: FireDetection[]; source: string } | undefined;

  return {
    name: 'firms',
    hydration: { wildfires: () => last },
    onSecretChange: (name) => {
      if (name === 'NASA_FIRMS_API_KEY') firms.clearCache();
    },
    handlers: {
      [PATH]: async (values) => {
        const key = secrets.get('NASA_FIRMS_API_KEY');
        const path = key ? `/api/area/csv/${encodeURIComponent(key)}/VIIRS_SNPP_NRT/world/1` : KEYLESS_FILE;
        let all: FireDetection[];
        try {
          all = parseFirmsCsv(await firms.getText(path));
        } catch {
          return { fireDetections: [], pagination: { nextCursor: '', totalCount: 0 }, upstreamUnavailable: true };
        }
        last = { fireDetections: all, source: key ? 'area-api' : 'public-file' };
        const box = [values.swLat, values.swLon, values.neLat, values.neLon].map((v) => Number(v) || 0);
        const [swLat, swLon, neLat, neLon] = box as [number, number, number, number];
        const boxed = box.some((v) => v !== 0);
        const start = Number(values.start) || 0;
        const end = Number(values.end) || Infinity;
        const pageSize = Number(values.pageSize) || MAX_DETECTIONS;
        const fireDetections = all
          .filter((f) => f.detectedAt >= start && f.detectedAt <= end)
          .filter((f) => !boxed || (f.location.latitude >= swLat && f.location.latitude <= neLat && f.location.longitude >= swLon && f.location.longitude <= neLon))
          .slice(0, pageSize);
        return { fireDetections, source: last.source, pagination: { nextCursor: '', totalCount: fireDetections.length } };
      },
    },
  };
};

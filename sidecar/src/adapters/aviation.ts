// Aviation: airport delay alerts. US airports from the FAA NAS status XML (no key): ground stops, ground
// delay programmes, arrival/departure delays and closures. Other monitored airports from AviationStack
// (AVIATIONSTACK_API) with one delayed-departures query per cache period, because the free quota is about
// a hundred calls a month. AviationStack reports errors as an `error` object, sometimes inside HTTP 200.
import { XMLParser } from 'fast-xml-parser';
import { MONITORED_AIRPORTS, type MonitoredAirport } from '../../../ui/map/datasets/airports';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, numberOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/aviation/v1/list-airport-delays';
const SEVERITY_ORDER = ['NORMAL', 'MINOR', 'MODERATE', 'MAJOR', 'SEVERE'];

/** "15 minutes", "1 hour and 5 minutes", "2 hours" → minutes (0 when unreadable). */
export function minutesOf(text: string): number {
  const h = /(\d+)\s*hour/i.exec(text);
  const m = /(\d+)\s*min/i.exec(text);
  return (h ? Number(h[1]) * 60 : 0) + (m ? Number(m[1]) : 0);
}

const severityFor = (minutes: number) => (minutes >= 90 ? 'SEVERE' : minutes >= 60 ? 'MAJOR' : minutes >= 30 ? 'MODERATE' : minutes >= 15 ? 'MINOR' : 'NORMAL');

function alertFor(airport: MonitoredAirport, fields: { delayType: string; severity: string; avgDelayMinutes?: number; reason?: string; source: string; updatedAt: number; cancelledFlights?: number; totalFlights?: number; delayedFlightsPct?: number }) {
  return {
    id: `${fields.source.toLowerCase()}-${airport.iata}`,
    iata: airport.iata, icao: airport.icao, name: airport.name, city: airport.city, country: airport.country,
    location: { latitude: airport.lat, longitude: airport.lon },
    region: `AIRPORT_REGION_${airport.region.toUpperCase()}`,
    delayType: `FLIGHT_DELAY_TYPE_${fields.delayType}`,
    severity: `FLIGHT_DELAY_SEVERITY_${fields.severity}`,
    avgDelayMinutes: fields.avgDelayMinutes ?? 0,
    delayedFlightsPct: fields.delayedFlightsPct ?? 0,
    cancelledFlights: fields.cancelledFlights ?? 0,
    totalFlights: fields.totalFlights ?? 0,
    reason: fields.reason ?? '',
    source: `FLIGHT_DELAY_SOURCE_${fields.source}`,
    updatedAt: fields.updatedAt,
  };
}

type Alert = ReturnType<typeof alertFor>;
const parser = new XMLParser({ ignoreAttributes: false, attributeNamePrefix: '@', isArray: (name) => ['Delay_type', 'Ground_Delay', 'Program', 'Delay', 'Airport', 'Arrival_Departure'].includes(name) });
const byIata = new Map(MONITORED_AIRPORTS.map((a) => [a.iata, a]));

/** FAA status XML → alerts for monitored airports (the worst per airport); throws when it is not that document. */
export function parseFaaStatus(xml: string): Alert[] {
  const doc = recordOf(parser.parse(xml));
  if (!('AIRPORT_STATUS_INFORMATION' in doc)) throw new Error('FAA answered without an airport status document');
  const root = recordOf(doc.AIRPORT_STATUS_INFORMATION);
  const updatedAt = Date.parse(textOf(root.Update_Time, 60)) || 0;
  const out = new Map<string, Alert>();
  const add = (code: unknown, fields: Parameters<typeof alertFor>[1]) => {
    const airport = byIata.get(textOf(code, 4).toUpperCase());
    if (!airport) return;
    const alert = alertFor(airport, fields);
    const prev = out.get(airport.iata);
    const rankOf = (a: Alert) => SEVERITY_ORDER.indexOf(a.severity.replace('FLIGHT_DELAY_SEVERITY_', ''));
    if (!prev || rankOf(alert) > rankOf(prev)) out.set(airport.iata, alert);
  };
  for (const type of arrayOf(root.Delay_type).map(recordOf)) {
    for (const d of arrayOf(recordOf(type.Ground_Delay_List).Ground_Delay).map(recordOf)) {
      const avg = minutesOf(textOf(d.Avg, 60));
      add(d.ARPT, { delayType: 'GROUND_DELAY', severity: severityFor(Math.max(avg, 30)), avgDelayMinutes: avg, reason: textOf(d.Reason, 200), source: 'FAA', updatedAt });
    }
    for (const p of arrayOf(recordOf(type.Ground_Stop_List).Program).map(recordOf)) {
      add(p.ARPT, { delayType: 'GROUND_STOP', severity: 'SEVERE', reason: textOf(p.Reason, 200), source: 'FAA', updatedAt });
    }
    for (const d of arrayOf(recordOf(type.Arrival_Departure_Delay_List).Delay).map(recordOf)) {
      const legs = arrayOf(d.Arrival_Departure).map(recordOf);
      const worst = legs.reduce((w, l) => Math.max(w, minutesOf(textOf(l.Max, 60)), minutesOf(textOf(l.Min, 60))), 0);
      const kinds = new Set(legs.map((l) => textOf(l['@Type'], 20).toLowerCase()));
      const delayType = kinds.size === 1 && kinds.has('arrival') ? 'ARRIVAL_DELAY' : kinds.size === 1 && kinds.has('departure') ? 'DEPARTURE_DELAY' : 'GENERAL';
      add(d.ARPT, { delayType, severity: severityFor(worst), avgDelayMinutes: worst, reason: textOf(d.Reason, 200), source: 'FAA', updatedAt });
    }
    for (const a of arrayOf(recordOf(type.Airport_Closure_List).Airport).map(recordOf)) {
      add(a.ARPT, { delayType: 'CLOSURE', severity: 'SEVERE', reason: textOf(a.Reason, 200), source: 'FAA', updatedAt });
    }
  }
  return [...out.values()];
}

/** AviationStack delayed and cancelled departures → alerts for monitored airports outside the US. */
export function parseAviationStack(body: unknown, now: number): Alert[] {
  const b = recordOf(body);
  if (b.error || !Array.isArray(b.data)) throw new Error(textOf(recordOf(b.error).message, 200) || 'AviationStack answered without data');
  const per = new Map<string, { delays: number[]; cancelled: number; total: number }>();
  for (const f of arrayOf(b.data).map(recordOf)) {
    const dep = recordOf(f.departure);
    const code = textOf(dep.iata, 4).toUpperCase();
    const airport = byIata.get(code);
    if (!airport || airport.country === 'USA') continue;
    const s = per.get(code) ?? { delays: [], cancelled: 0, total: 0 };
    s.total++;
    if (f.flight_status === 'cancelled') s.cancelled++;
    const delay = numberOf(dep.delay);
    if (delay !== null && delay > 0) s.delays.push(delay);
    per.set(code, s);
  }
  return [...per].map(([code, s]) => {
    const avg = s.delays.length ? Math.round(s.delays.reduce((x, y) => x + y, 0) / s.delays.length) : 0;
    const cancelShare = s.total ? s.cancelled / s.total : 0;
    const severity = cancelShare >= 0.5 ? 'SEVERE' : severityFor(avg);
    return alertFor(byIata.get(code)!, {
      delayType: cancelShare >= 0.5 ? 'CLOSURE' : 'DEPARTURE_DELAY', severity, avgDelayMinutes: avg, source: 'COMPUTED', updatedAt: now,
      cancelledFlights: s.cancelled, totalFlights: s.total, delayedFlightsPct: s.total ? Math.round((s.delays.length / s.total) * 100) : 0,
    });
  });
}

export const aviationAdapter: AdapterFactory = ({ config, secrets }) => {
  const faa = new Provider(
    { name: 'FAA NAS', baseUrlEnv: 'ORVANE_FAA_BASE_URL', defaultBaseUrl: 'https://nasstatus.faa.gov', timeoutMs: 15_000, concurrency: 1, ttlMs: 5 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  const stack = new Provider(
    { name: 'AviationStack', baseUrlEnv: 'ORVANE_AVIATIONSTACK_BASE_URL', defaultBaseUrl: 'https://api.aviationstack.com', timeoutMs: 15_000, concurrency: 1, ttlMs: 12 * 60 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );

  return {
    name: 'aviation',
    onSecretChange: (name) => {
      if (name === 'AVIATIONSTACK_API') stack.clearCache();
    },
    handlers: {
      [PATH]: async (values) => {
        const now = Date.now();
        const key = secrets.get('AVIATIONSTACK_API');
        const [us, world] = await Promise.all([
          faa.getText('/api/airport-status-information').then(parseFaaStatus).catch(() => null),
          key ? stack.getJson(`/v1/flights?access_key=${encodeURIComponent(key)}&min_delay_dep=30&limit=100`).then((b) => parseAviationStack(b, now)).catch(() => null) : Promise.resolve([]),
        ]);
        const region = String(values.region ?? '');
        const minRank = SEVERITY_ORDER.indexOf(String(values.minSeverity ?? '').replace('FLIGHT_DELAY_SEVERITY_', ''));
        const alerts = [...(us ?? []), ...(world ?? [])]
          .filter((a) => !region || region === 'AIRPORT_REGION_UNSPECIFIED' || a.region === region)
          .filter((a) => SEVERITY_ORDER.indexOf(a.severity.replace('FLIGHT_DELAY_SEVERITY_', '')) >= minRank)
          .slice(0, Number(values.pageSize) || 500);
        const flags = { ...(us === null ? { faaUnavailable: true } : {}), ...(key ? (world === null ? { aviationStackUnavailable: true } : {}) : { aviationStackConfigured: false }) };
        return { alerts, ...flags, ...(us === null && world === null ? { upstreamUnavailable: true } : {}), pagination: { nextCursor: '', totalCount: alerts.length } };
      },
    },
  };
};

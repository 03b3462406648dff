// Military: aircraft state vectors (OpenSky, OAuth2 client credentials), the AIS subscription with its
// snapshot, aircraft registry details (Wingbits), the weekly fleet report (a public news feed), theatre
// postures computed from what these deliver, and the bases by viewport.
import { HttpError } from '../http/reply';
import { AisAggregator } from '../military/ais-aggregator';
import { AisStream } from '../military/ais-stream';
import { basesInView } from '../military/bases-in-view';
import { parseFleetFeed } from '../military/fleet-report';
import { OpenSkyClient, OpenSkyError, type Box } from '../military/opensky-client';
import { WingbitsClient } from '../military/wingbits-client';
import { clusterFlights, flightFromState, QUERY_BOXES } from '../../../ui/military/flight-identification';
import { computeTheaterPostures } from '../../../ui/military/theater-posture';
import { classifyVessel } from '../../../ui/military/vessel-identification';
import type { MilitaryFlight } from '../../../ui/military/types';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';

const env = (name: string, fallback: string) => (process.env[name] || fallback).replace(/\/+$/, '');
const n = (v: unknown): number | undefined => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);
// The AIS snapshot is rebuilt at most this often (a scan of every tracked vessel).
const SNAPSHOT_MS = Number(process.env.ORVANE_AIS_SNAPSHOT_MS) >= 0 && process.env.ORVANE_AIS_SNAPSHOT_MS ? Number(process.env.ORVANE_AIS_SNAPSHOT_MS) : 30_000;

/** AIS boxes from ORVANE_AIS_BOXES ("lat1,lon1,lat2,lon2;..."), the whole world by default. */
function aisBoxes(raw: string | undefined): number[][][] {
  const boxes = (raw ?? '').split(';').map((b) => b.split(',').map(Number)).filter((b) => b.length === 4 && b.every(Number.isFinite))
    .map(([a, b, c, d]) => [[a!, b!], [c!, d!]]);
  return boxes.length ? boxes : [[[-90, -180], [90, 180]]];
}

export const militaryAdapter: AdapterFactory = ({ config, secrets, log }) => {
  const opensky = new OpenSkyClient({
    apiBase: env('ORVANE_OPENSKY_BASE_URL', 'https://opensky-network.org/api'),
    tokenUrl: env('ORVANE_OPENSKY_TOKEN_URL', 'https://auth.opensky-network.org/auth/realms/opensky-network/protocol/openid-connect/token'),
    secrets, allowOrigins: config.fetchAllowOrigins,
  });
  const aggregator = new AisAggregator();
  const stream = new AisStream({
    url: env('ORVANE_AISSTREAM_URL', 'wss://stream.aisstream.io/v0/stream'), apiKey: () => secrets.get('AISSTREAM_API_KEY'),
    aggregator, allowOrigins: config.fetchAllowOrigins, boxes: aisBoxes(process.env.ORVANE_AIS_BOXES), log: (line) => log.warn(line),
  });
  const wingbits = new WingbitsClient({
    base: env('ORVANE_WINGBITS_BASE_URL', 'https://customer-api.wingbits.com'),
    detailsPath: process.env.ORVANE_WINGBITS_DETAILS_PATH || '/v1/aircraft/{icao24}', secrets, allowOrigins: config.fetchAllowOrigins,
  });
  const fleetFeed = new Provider(
    { name: 'Fleet report', baseUrlEnv: 'ORVANE_FLEET_REPORT_FEED_URL', defaultBaseUrl: 'https://news.usni.org/category/fleet-tracker/feed', ttlMs: 3_600_000, timeoutMs: 15_000 },
    process.env, config.fetchAllowOrigins,
  );

  let snapshot: { at: number; body: ReturnType<typeof buildSnapshot> } | null = null;
  function buildSnapshot(now: number) {
    aggregator.prune(now);
    return {
      sequence: aggregator.sequence,
      status: { connected: stream.connected, vessels: aggregator.vesselCount, messages: aggregator.messages },
      disruptions: aggregator.disruptions(now),
      density: aggregator.density(now),
      candidates: aggregator.candidateReports(now),
      error: aggregator.lastError || undefined,
    };
  }
  const currentSnapshot = () => {
    stream.start();
    const now = Date.now();
    if (!snapshot || now - snapshot.at > SNAPSHOT_MS) snapshot = { at: now, body: buildSnapshot(now) };
    return snapshot.body;
  };

  /** The military flights of the two query boxes (through the box cache; failed boxes are left out). */
  async function currentFlights(): Promise<MilitaryFlight[]> {
    const seen = new Map<string, MilitaryFlight>();
    for (const box of QUERY_BOXES) {
      const answer = await opensky.states(box).catch(() => opensky.latest.get(`${box.lamin},${box.lamax},${box.lomin},${box.lomax}`)?.answer);
      for (const s of answer?.states ?? []) {
        const f = flightFromState(s, (answer!.time || Date.now() / 1000) * 1000);
        if (f && !f.needsConfirmation && !seen.has(f.id)) seen.set(f.id, f);
      }
    }
    return [...seen.values()];
  }

  return {
    name: 'military',
    onSecretChange(name) {
      if (name === 'OPENSKY_CLIENT_ID' || name === 'OPENSKY_CLIENT_SECRET') opensky.reset();
      if (name === 'WINGBITS_API_KEY') wingbits.clear();
      if (name === 'AISSTREAM_API_KEY') { stream.stop(); snapshot = null; }
    },
    handlers: {
      '/api/opensky': async (values) => {
        const box = { lamin: n(values.lamin), lamax: n(values.lamax), lomin: n(values.lomin), lomax: n(values.lomax) };
        if (Object.values(box).some((v) => v === undefined) || box.lamin! >= box.lamax! || box.lomin! >= box.lomax!) {
          throw new HttpError(400, 'lamin, lamax, lomin and lomax are all required, with each minimum below its maximum');
        }
        try {
          return await opensky.states(box as Box);
        } catch (err) {
          // A rate limit keeps its status (callers back off on it); other upstream trouble is the empty answer
          // with the flag readers honour.
          if (err instanceof OpenSkyError && err.status === 429) throw new HttpError(429, err.message, { retryAfterSeconds: err.retryAfterSeconds });
          return { time: 0, states: [], upstreamUnavailable: true, error: (err as Error).message };
        }
      },
      '/api/ais-snapshot': async (values) => {
        if (!secrets.has('AISSTREAM_API_KEY')) {
          return { sequence: 0, configured: false, status: { connected: false, vessels: 0, messages: 0 }, disruptions: [], density: [] };
        }
        const { candidates, ...rest } = currentSnapshot();
        return values.candidates === true ? { ...rest, configured: true, candidateReports: candidates } : { ...rest, configured: true };
      },
      '/api/maritime/v1/get-vessel-snapshot': async (values) => {
        if (!secrets.has('AISSTREAM_API_KEY')) return { snapshot: null, configured: false };
        const s = currentSnapshot();
        const [neLat, neLon, swLat, swLon] = [n(values.neLat), n(values.neLon), n(values.swLat), n(values.swLon)];
        const boxed = neLat || neLon || swLat || swLon;
        const inside = (r: { lat: number; lon: number }) => !boxed || (r.lat <= (neLat ?? 90) && r.lat >= (swLat ?? -90) && r.lon <= (neLon ?? 180) && r.lon >= (swLon ?? -180));
        return { snapshot: { disruptions: s.disruptions.filter(inside), densityZones: s.density.filter(inside), status: s.status } };
      },
      '/api/military/v1/list-military-flights': async (values) => {
        const [neLat, neLon, swLat, swLon] = [n(values.neLat), n(values.neLon), n(values.swLat), n(values.swLon)];
        const boxed = neLat || neLon || swLat || swLon;
        const flights = (await currentFlights()).filter((f) =>
          (!boxed || (f.lat <= (neLat ?? 90) && f.lat >= (swLat ?? -90) && f.lon <= (neLon ?? 180) && f.lon >= (swLon ?? -180)))
          && (!values.operator || f.operator === values.operator) && (!values.aircraftType || f.aircraftType === values.aircraftType));
        const pageSize = n(values.pageSize) || flights.length;
        const page = flights.slice(0, pageSize);
        return { flights: page, clusters: clusterFlights(page).map(({ flights: members, ...c }) => ({ ...c, flightIds: members.map((f) => f.id) })),
          pagination: { nextCursor: '', totalCount: flights.length } };
      },
      '/api/military/v1/get-theater-posture': async (values) => {
        const flights = await currentFlights();
        const vessels = secrets.has('AISSTREAM_API_KEY') ? currentSnapshot().candidates.filter((c) => classifyVessel(c.name, c.shipType)) : [];
        const theaters = computeTheaterPostures(flights, vessels)
          .filter((p) => !values.theater || p.theaterId === values.theater)
          .map((p) => ({ theater: p.theaterId, postureLevel: p.postureLevel, activeFlights: p.totalAircraft, trackedVessels: p.totalVessels,
            activeOperations: p.strikeCapable ? ['strike_capable'] : [] }));
        return { theaters };
      },
      '/api/military/v1/get-wingbits-status': async () => ({ configured: wingbits.configured() }),
      '/api/military/v1/get-aircraft-details': async (values) => {
        if (!wingbits.configured()) return { details: null, configured: false };
        try {
          return { details: await wingbits.details(String(values.icao24 ?? '')), configured: true };
        } catch (err) {
          return { details: null, configured: true, error: (err as Error).message };
        }
      },
      '/api/military/v1/get-aircraft-details-batch': async (values) => {
        if (!wingbits.configured()) return { configured: false, results: {}, requested: 0 };
        const list = Array.isArray(values.icao24s) ? values.icao24s : [];
        const wanted = [...new Set(list.map((v) => String(v).trim().toLowerCase()).filter((v) => /^[0-9a-f]{6}$/.test(v)))].slice(0, 100);
        const results: Record<string, unknown> = {};
        let error: string | undefined;
        for (let i = 0; i < wanted.length; i += 4) {
          const chunk = wanted.slice(i, i + 4);
          const found = await Promise.allSettled(chunk.map((hex) => wingbits.details(hex)));
          found.forEach((r, k) => {
            if (r.status === 'fulfilled' && r.value) results[chunk[k]!] = r.value;
            else if (r.status === 'rejected') error ??= (r.reason as Error).message;
          });
        }
        return error ? { configured: true, results, requested: wanted.length, error } : { configured: true, results, requested: wanted.length };
      },
      '/api/military/v1/get-usni-fleet-report': async (values) => {
        if (values.forceRefresh === true) fleetFeed.clearCache();
        try {
          const { report, error } = parseFleetFeed(await fleetFeed.getText(''), Date.now());
          return report ? { report } : { report: null, error };
        } catch (err) {
          return { report: null, error: (err as Error).message };
        }
      },
      '/api/military/v1/list-military-bases': async (values) => basesInView(values as never),
    },
  };
};

// One AIS stream message (JSON text, possibly in a binary frame) read into a position or static-data record.
// "Not available" values become null; padded names are trimmed; anything malformed reads as null.
import { aisCourse, aisHeading, aisLatitude, aisLongitude, aisSpeed } from '../../../ui/military/vessel-identification';

export type AisMessage =
  | { kind: 'position'; mmsi: string; lat: number; lon: number; speed: number | null; course: number | null; heading: number | null; at: number; name: string }
  | { kind: 'static'; mmsi: string; name: string; shipType: number | null }
  | { kind: 'error'; message: string };

const MAX_MESSAGE_BYTES = 64 * 1024;

// AIS pads text with "@" and spaces, in any mix.
const cleanName = (v: unknown): string => (typeof v === 'string' ? v.replace(/[\u0000-\u001f]/g, '').replace(/[@\s]+$/g, '').trim().slice(0, 64) : '');

/** "2025-01-01 12:00:00.123456789 +0000 UTC" → epoch ms, or null. */
export function parseAisTime(v: unknown): number | null {
  if (typeof v !== 'string') return null;
  const m = /^(\d{4}-\d{2}-\d{2})[ T](\d{2}:\d{2}:\d{2})(\.\d+)?/.exec(v.trim());
  if (!m) return null;
  const ms = Date.parse(`${m[1]}T${m[2]}${m[3] ? m[3].slice(0, 4) : ''}Z`);
  return Number.isFinite(ms) ? ms : null;
}

function mmsiOf(meta: Record<string, unknown>, body: Record<string, unknown>): string {
  const raw = meta.MMSI ?? body.UserID ?? meta.MMSI_String;
  const text = typeof raw === 'number' ? String(Math.trunc(raw)) : typeof raw === 'string' ? raw.trim() : '';
  return /^\d{9}$/.test(text) ? text : '';
}

export function parseAisMessage(data: string | Buffer, now: number): AisMessage | null {
  if (data.length > MAX_MESSAGE_BYTES) return null;
  let msg: unknown;
  try { msg = JSON.parse(typeof data === 'string' ? data : data.toString('utf8')); } catch { return null; }
  if (!msg || typeof msg !== 'object') return null;
  const m = msg as { MessageType?: unknown; MetaData?: unknown; Message?: unknown; error?: unknown };
  if (typeof m.error === 'string') return { kind: 'error', message: m.error.slice(0, 300) };
  const type = typeof m.MessageType === 'string' ? m.MessageType : '';
  const meta = (m.MetaData && typeof m.MetaData === 'object' ? m.MetaData : {}) as Record<string, unknown>;
  const body = ((m.Message as Record<string, unknown> | undefined)?.[type] ?? {}) as Record<string, unknown>;
  if (!body || typeof body !== 'object') return null;
  const mmsi = mmsiOf(meta, body);
  if (!mmsi) return null;
  if (type === 'PositionReport' || type === 'StandardClassBPositionReport' || type === 'ExtendedClassBPositionReport') {
    const lat = aisLatitude(body.Latitude ?? meta.latitude);
    const lon = aisLongitude(body.Longitude ?? meta.longitude);
    if (lat === null || lon === null) return null;
    return {
      kind: 'position', mmsi, lat, lon, speed: aisSpeed(body.Sog), course: aisCourse(body.Cog), heading: aisHeading(body.TrueHeading),
      at: parseAisTime(meta.time_utc) ?? now, name: cleanName(meta.ShipName),
    };
  }
  if (type === 'ShipStaticData') {
    const t = typeof body.Type === 'number' && body.Type > 0 ? body.Type : null;
    return { kind: 'static', mmsi, name: cleanName(body.Name) || cleanName(meta.ShipName), shipType: t };
  }
  if (type === 'StaticDataReport') {
    const a = (body.ReportA ?? {}) as Record<string, unknown>;
    const b = (body.ReportB ?? {}) as Record<string, unknown>;
    const t = typeof b.ShipType === 'number' && b.ShipType > 0 ? b.ShipType : null;
    return { kind: 'static', mmsi, name: cleanName(a.Name) || cleanName(meta.ShipName), shipType: t };
  }
  return null;
}

// Aircraft registry details by ICAO 24-bit address from the Wingbits customer API (header x-api-key). The
// details path is configurable: the provider's documentation does not confirm it. Answers (and "not found")
// are cached for an hour per address.
import { FetchError, safeFetch } from '../net/safe-fetch';
import type { SecretStore } from '../local/secrets';
import type { AircraftDetails } from '../../../ui/military/aircraft-enrichment';

export interface WingbitsOptions {
  base: string;
  /** Path with "{icao24}" for the address. */
  detailsPath: string;
  secrets: SecretStore;
  allowOrigins: ReadonlySet<string>;
  now?: () => number;
}

const HOUR = 3_600_000;
const MAX_CACHE = 5_000;
const text = (v: unknown): string | null => (typeof v === 'string' && v.trim() ? v.trim().slice(0, 200) : typeof v === 'number' && Number.isFinite(v) ? String(v) : null);

/** Reads one details answer, accepting the snake_case and camelCase spellings registries use. */
export function toDetails(icao24: string, raw: unknown): AircraftDetails | null {
  if (!raw || typeof raw !== 'object') return null;
  const r = ((raw as { data?: unknown }).data && typeof (raw as { data?: unknown }).data === 'object' ? (raw as { data: object }).data : raw) as Record<string, unknown>;
  const pick = (...names: string[]) => { for (const n of names) { const v = text(r[n]); if (v) return v; } return null; };
  const details: AircraftDetails = {
    icao24,
    registration: pick('registration', 'reg'), manufacturerIcao: pick('manufacturerIcao', 'manufacturer_icao'),
    manufacturerName: pick('manufacturerName', 'manufacturer_name', 'manufacturer'), model: pick('model'),
    typecode: pick('typecode', 'typeCode', 'type_code', 'icaoType'), serialNumber: pick('serialNumber', 'serial_number', 'serialnumber'),
    icaoAircraftType: pick('icaoAircraftType', 'icao_aircraft_type', 'icaoAircraftClass'), operator: pick('operator', 'operatorName'),
    operatorCallsign: pick('operatorCallsign', 'operator_callsign'), operatorIcao: pick('operatorIcao', 'operator_icao'),
    owner: pick('owner', 'owner_name'), built: pick('built', 'year_built', 'builtYear'), engines: pick('engines'),
    categoryDescription: pick('categoryDescription', 'category_description'),
  };
  return Object.entries(details).some(([k, v]) => k !== 'icao24' && v) ? details : null;
}

export class WingbitsClient {
  private readonly cache = new Map<string, { at: number; details: AircraftDetails | null }>();

  constructor(private readonly opts: WingbitsOptions) {}

  configured(): boolean {
    return this.opts.secrets.has('WINGBITS_API_KEY');
  }

  clear(): void {
    this.cache.clear();
  }

  private now(): number {
    return (this.opts.now ?? Date.now)();
  }

  async details(icao24: string): Promise<AircraftDetails | null> {
    const hex = icao24.trim().toLowerCase();
    if (!/^[0-9a-f]{6}$/.test(hex)) return null;
    const hit = this.cache.get(hex);
    if (hit && this.now() - hit.at < HOUR) return hit.details;
    const url = `${this.opts.base}${this.opts.detailsPath.replace('{icao24}', hex)}`;
    let res;
    try {
      res = await safeFetch(url, { timeoutMs: 10_000, maxBytes: 256 * 1024, allowOrigins: this.opts.allowOrigins,
        headers: { 'x-api-key': this.opts.secrets.get('WINGBITS_API_KEY') ?? '', accept: 'application/json' } });
    } catch (err) {
      throw new Error(err instanceof FetchError ? `Wingbits: ${err.message}` : String(err));
    }
    if (res.status === 401 || res.status === 403) throw new Error('Wingbits refused the key; check WINGBITS_API_KEY in Settings');
    let details: AircraftDetails | null = null;
    if (res.status >= 200 && res.status < 300) {
      try { details = toDetails(hex, JSON.parse(res.body.toString('utf8'))); } catch { details = null; }
    } else if (res.status !== 404) {
      throw new Error(`Wingbits answered HTTP ${res.status}`);
    }
    this.cache.delete(hex);
    this.cache.set(hex, { at: this.now(), details });
    while (this.cache.size > MAX_CACHE) this.cache.delete(this.cache.keys().next().value as string);
    return details;
  }
}

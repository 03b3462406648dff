// Military bases for the visible area, asked of the server on every settled move. Answers are cached by a
// grid-rounded viewport key; one request runs at a time and callers share it; an answer for an older
// viewport never replaces a newer one; a failure keeps the last good answer.
import type { GeoRecord } from './map-data';

export interface ViewportQuery { south: number; west: number; north: number; east: number; zoom: number; type?: string; kind?: string; country?: string }
export interface BasesAnswer { bases: GeoRecord[]; clusters: GeoRecord[]; totalInView: number; truncated: boolean }
export type BasesFetcher = (request: Record<string, unknown>) => Promise<Record<string, unknown>>;

const grid = (zoom: number) => (zoom < 5 ? 5 : zoom <= 7 ? 1 : 0.5);
const snap = (v: number, step: number, up: boolean) => (up ? Math.ceil(v / step) : Math.floor(v / step)) * step;

export function viewportKey(q: ViewportQuery): string {
  const z = Math.floor(q.zoom);
  const g = grid(z);
  return [snap(q.south, g, false), snap(q.west, g, false), snap(q.north, g, true), snap(q.east, g, true), z, q.type ?? '', q.kind ?? '', q.country ?? ''].join('|');
}

/** The server's answer in the map's record shape. */
export function toBasesAnswer(raw: Record<string, unknown>): BasesAnswer {
  const list = (v: unknown) => (Array.isArray(v) ? (v as Record<string, unknown>[]) : []);
  return {
    bases: list(raw.bases).map((b) => ({
      id: b.id, name: b.name, lat: Number(b.latitude), lon: Number(b.longitude), type: b.type || 'other', country: b.countryIso2,
      arm: b.branch, status: b.status, kind: b.kind, tier: b.tier, catAirforce: b.catAirforce, catNaval: b.catNaval,
      catNuclear: b.catNuclear, catSpace: b.catSpace, catTraining: b.catTraining,
    })),
    clusters: list(raw.clusters).map((c) => ({ latitude: c.latitude, longitude: c.longitude, lat: Number(c.latitude), lon: Number(c.longitude), count: c.count, dominantType: c.dominantType })),
    totalInView: Number(raw.totalInView) || 0,
    truncated: raw.truncated === true,
  };
}

export class BasesViewportLoader {
  private cacheKey = '';
  private last: BasesAnswer | null = null;
  private inFlight: { key: string; promise: Promise<BasesAnswer | null> } | null = null;
  private latestKey = '';

  /** `wanted` is asked again right before a request goes out: a view queued behind a running request may no
   *  longer be wanted (the layer was switched off meanwhile). */
  constructor(private readonly fetcher: BasesFetcher, private readonly wanted: () => boolean = () => true) {}

  /** The answer for the viewport, or null when it was overtaken by a newer viewport before it arrived. */
  async load(q: ViewportQuery): Promise<BasesAnswer | null> {
    const key = viewportKey(q);
    this.latestKey = key;
    if (key === this.cacheKey && this.last) return this.last;
    if (this.inFlight?.key === key) return this.inFlight.promise;
    // one request at a time: a newer viewport waits for the running one, then asks for itself
    if (this.inFlight) await this.inFlight.promise.catch(() => null);
    if (key !== this.latestKey) return null;
    if (key === this.cacheKey && this.last) return this.last;
    if (!this.wanted()) return null;
    const promise = this.fetcher({
      ne_lat: q.north, ne_lon: q.east, sw_lat: q.south, sw_lon: q.west, zoom: Math.floor(q.zoom), type: q.type ?? '', kind: q.kind ?? '', country: q.country ?? '',
    }).then((raw) => {
      const answer = toBasesAnswer(raw);
      this.cacheKey = key;
      this.last = answer;
      return key === this.latestKey ? answer : null;
    }).catch((error) => {
      console.warn('[bases-svc] error', error);
      return key === this.latestKey ? this.last : null;
    }).finally(() => {
      if (this.inFlight?.key === key) this.inFlight = null;
    });
    this.inFlight = { key, promise };
    return promise;
  }
}

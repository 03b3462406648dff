// Military vessels from AIS position reports: a vessel counts as military only by its AIS ship type (35
// military operations, 55 law enforcement) or as a known warship. MMSI prefixes only name the flag: a
// country's identity digits cover its whole merchant fleet. Pure apart from the clock values passed in.
import { ACTIVITY_REGIONS, degreeDistance, groupByActivityRegion } from './flight-identification';
import { CHOKEPOINTS, KNOWN_VESSELS, MID_COUNTRY, NAVAL_BASES, shipTypeName, type KnownVessel } from './vessel-tables';
import type { Confidence, MilitaryVessel, MilitaryVesselCluster, VesselReport, VesselType } from './types';

/** AIS "not available" values (ITU-R M.1371) read as unknown. */
export const AIS_UNAVAILABLE = { heading: 511, course: 360, speed: 102.3, lat: 91, lon: 181 } as const;

const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export function aisHeading(v: unknown): number | null { const n = finite(v); return n === null || n < 0 || n >= AIS_UNAVAILABLE.heading || n >= 360 ? null : n; }
export function aisCourse(v: unknown): number | null { const n = finite(v); return n === null || n < 0 || n >= AIS_UNAVAILABLE.course ? null : n; }
export function aisSpeed(v: unknown): number | null { const n = finite(v); return n === null || n < 0 || n >= AIS_UNAVAILABLE.speed - 0.05 ? null : n; }
export function aisLatitude(v: unknown): number | null { const n = finite(v); return n === null || Math.abs(n) > 90 ? null : n; }
export function aisLongitude(v: unknown): number | null { const n = finite(v); return n === null || Math.abs(n) > 180 ? null : n; }

const tokens = (text: string): string[] => text.toUpperCase().replace(/[–—]/g, '-').split(/[^A-Z0-9.-]+/).filter(Boolean);
const nameTokens = (text: string): string[] => text.toUpperCase().split(/[^A-Z0-9]+/).filter(Boolean);
const compactHull = (hull: string): string => hull.toUpperCase().replace(/[\s–—-]/g, '');

function containsSequence(hay: string[], needle: string[]): boolean {
  if (!needle.length) return false;
  outer: for (let i = 0; i + needle.length <= hay.length; i++) {
    for (let j = 0; j < needle.length; j++) if (hay[i + j] !== needle[j]) continue outer;
    return true;
  }
  return false;
}

/**
 * The known vessel an AIS name stands for. Names match as whole words; a hull number matches as one whole
 * token with its prefix ("CVN-78", "CVN 78", "CVN78"). Names without a service prefix (Shandong, Fujian) are
 * also ports and merchant names, so they must be the whole AIS name, optionally followed by a number.
 */
export function matchKnownVessel(aisName: string): KnownVessel | null {
  const words = nameTokens(aisName);
  if (!words.length) return null;
  const hullTokens = hullCandidates(aisName, words);
  for (const v of KNOWN_VESSELS) {
    const nameWords = nameTokens(v.name);
    const prefixed = /^(USS|USNS|HMS)$/.test(nameWords[0] ?? '');
    const byName = prefixed
      ? containsSequence(words, nameWords)
      : containsSequence(words.slice(0, nameWords.length), nameWords) && words.slice(nameWords.length).every((w) => /^\d+$/.test(w));
    if (byName) return v;
    if (v.hull && /[A-Z]/.test(v.hull) && hullTokens.has(compactHull(v.hull))) return v;
  }
  return null;
}

/** Whole tokens that could be a hull number: "CVN-78" as one token, or "CVN 78" as a word and a number. */
function hullCandidates(aisName: string, words: string[]): Set<string> {
  const out = new Set(tokens(aisName).map(compactHull));
  for (let i = 0; i + 1 < words.length; i++) if (/^[A-Z]+$/.test(words[i]!) && /^\d+$/.test(words[i + 1]!)) out.add(words[i]! + words[i + 1]!);
  return out;
}

export function flagCountry(mmsi: string): string {
  return /^\d{9}$/.test(mmsi) ? MID_COUNTRY.get(mmsi.slice(0, 3)) ?? 'Unknown' : 'Unknown';
}

export interface VesselClass {
  vesselType: VesselType;
  confidence: Confidence;
  known: KnownVessel | null;
}

/** Whether and how a report's vessel is military; null for everything else (tugs, pilots, merchant ships). */
export function classifyVessel(name: string, shipType: number | null): VesselClass | null {
  const known = matchKnownVessel(name);
  if (known) return { vesselType: known.type, confidence: 'high', known };
  if (shipType === 35) return { vesselType: 'unknown', confidence: 'medium', known: null };
  if (shipType === 55) return { vesselType: 'patrol', confidence: 'low', known: null };
  return null;
}

const nearest = <P extends { lat: number; lon: number }>(places: readonly P[], lat: number, lon: number, within: (p: P) => number): P | undefined =>
  places.filter((p) => degreeDistance(lat, lon, p.lat, p.lon) <= within(p))
    .sort((a, b) => degreeDistance(lat, lon, a.lat, a.lon) - degreeDistance(lat, lon, b.lat, b.lon))[0];

const HOUR = 3_600_000;

/**
 * The vessels seen recently, by MMSI. The last report time of every MMSI is kept apart from the display store
 * and for much longer, so a vessel that falls silent for more than an hour is recognised as dark on return.
 */
export class VesselTracker {
  private readonly vessels = new Map<string, MilitaryVessel>();
  private readonly lastReportAt = new Map<string, number>();

  constructor(private readonly opts: { maxTrack?: number; storeMs?: number; lastSeenMs?: number; maxLastSeen?: number } = {}) {}

  /** Takes one report; answers the vessel when it is military, else null. */
  ingest(r: VesselReport): MilitaryVessel | null {
    const lat = aisLatitude(r.lat);
    const lon = aisLongitude(r.lon);
    if (lat === null || lon === null || !r.mmsi) return null;
    const cls = classifyVessel(r.name ?? '', r.shipType);
    if (!cls) return null;
    const previousAt = this.lastReportAt.get(r.mmsi);
    if (previousAt !== undefined && r.timestamp < previousAt) return this.vessels.get(r.mmsi) ?? null; // an older report arriving late
    this.lastReportAt.delete(r.mmsi);
    this.lastReportAt.set(r.mmsi, r.timestamp);
    this.trimLastSeen();
    const prior = this.vessels.get(r.mmsi);
    const track = [...(prior?.track ?? []), [lat, lon] as [number, number]].slice(-(this.opts.maxTrack ?? 30));
    const gapMinutes = previousAt === undefined ? undefined : Math.floor((r.timestamp - previousAt) / 60_000);
    const isDark = gapMinutes !== undefined && gapMinutes > 60;
    const chokepoint = nearest(CHOKEPOINTS, lat, lon, (p) => p.radius ?? 0);
    const base = nearest(NAVAL_BASES, lat, lon, () => 0.5);
    const highRegion = ACTIVITY_REGIONS.some((a) => a.priority === 'high' && degreeDistance(lat, lon, a.lat, a.lon) <= a.radius);
    const heading = aisHeading(r.heading);
    const course = aisCourse(r.course);
    const name = (r.name ?? '').trim();
    const vessel: MilitaryVessel = {
      id: `ais-${r.mmsi}`,
      mmsi: r.mmsi,
      name: name || cls.known?.name || `Vessel ${r.mmsi}`,
      vesselType: cls.vesselType,
      aisShipType: shipTypeName(r.shipType),
      hullNumber: cls.known?.hull,
      operator: cls.known?.operator ?? 'other',
      operatorCountry: cls.known?.country ?? flagCountry(r.mmsi),
      lat, lon,
      heading: heading ?? course ?? 0,
      speed: aisSpeed(r.speed) ?? 0,
      course: course ?? 0,
      lastAisUpdate: r.timestamp,
      isDark,
      track,
      confidence: cls.confidence,
      isInteresting: isDark || Boolean(chokepoint) || highRegion,
    };
    if (gapMinutes !== undefined) vessel.aisGapMinutes = gapMinutes;
    if (chokepoint) vessel.nearChokepoint = chokepoint.name;
    if (base) vessel.nearBase = base.name;
    if (isDark) vessel.note = 'Returned after AIS silence';
    else if (chokepoint) vessel.note = `Near ${chokepoint.name}`;
    this.vessels.set(r.mmsi, vessel);
    return vessel;
  }

  /** Drops vessels not updated within the store window, and last-seen times beyond their own longer window. */
  prune(now: number): void {
    const storeMs = this.opts.storeMs ?? HOUR;
    for (const [mmsi, v] of this.vessels) if (now - v.lastAisUpdate > storeMs) this.vessels.delete(mmsi);
    const seenMs = this.opts.lastSeenMs ?? 24 * HOUR;
    for (const [mmsi, at] of this.lastReportAt) if (now - at > seenMs) this.lastReportAt.delete(mmsi);
  }

  private trimLastSeen(): void {
    const max = this.opts.maxLastSeen ?? 50_000;
    // insertion order is report order: the first keys are the longest silent
    for (const key of this.lastReportAt.keys()) {
      if (this.lastReportAt.size <= max) break;
      this.lastReportAt.delete(key);
    }
  }

  list(): MilitaryVessel[] {
    return [...this.vessels.values()];
  }

  get size(): number {
    return this.vessels.size;
  }
}

/** Vessels grouped by activity region, with the kind of activity. */
export function clusterVessels(vessels: readonly MilitaryVessel[]): MilitaryVesselCluster[] {
  return groupByActivityRegion(vessels).map(({ region, members, lat, lon }) => {
    const has = (...t: VesselType[]) => members.some((v) => t.includes(v.vesselType));
    return {
      id: `vessel-cluster-${region.name.toLowerCase().replace(/\s+/g, '-')}`,
      name: `${region.name} Naval Activity`,
      lat, lon,
      vesselCount: members.length,
      vessels: members,
      region: region.name,
      activityType: has('carrier') || members.length >= 5 ? 'deployment' : has('destroyer', 'frigate') ? 'exercise' : 'transit',
    };
  });
}

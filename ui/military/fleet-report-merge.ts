// Merges the weekly fleet report into the AIS picture: report data is copied onto matching AIS vessels (by hull
// number, then by name), and report vessels not on AIS are placed at the approximate position of their region.
// A region that cannot be resolved leaves the vessel listed but unplaced: no position is invented for it.
import { REGION_POSITIONS, REGION_WORD_POSITIONS } from './vessel-tables';
import type { FleetReport, FleetReportVessel, MilitaryVessel, MilitaryVesselCluster } from './types';

/** Java-style 32-bit string hash: h = h × 31 + code, wrapped to a signed 32-bit integer at each step. */
export function stringHash(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return h;
}

export function cleanRegion(region: string): string {
  return region.replace(/\s+/g, ' ').trim().replace(/^(in the|in|the) /i, '').trim();
}

/** The approximate position of a report region, or null when nothing in the text or the report places it. */
export function regionPosition(region: string, reportLat?: number, reportLon?: number): { lat: number; lon: number } | null {
  const cleaned = cleanRegion(region);
  const lower = cleaned.toLowerCase();
  if (lower) {
    const exact = REGION_POSITIONS.find((p) => p.name === cleaned)
      ?? REGION_POSITIONS.find((p) => { const n = p.name.toLowerCase(); return n === lower || lower.includes(n) || n.includes(lower); });
    if (exact) return { lat: exact.lat, lon: exact.lon };
  }
  if (Number.isFinite(reportLat) && Number.isFinite(reportLon) && !(reportLat === 0 && reportLon === 0)) return { lat: reportLat!, lon: reportLon! };
  const word = lower ? REGION_WORD_POSITIONS.find(([w]) => lower.includes(w)) : undefined;
  return word ? { lat: word[1], lon: word[2] } : null;
}

/** Spreads ships of one region apart: a small offset from the hash of the hull number (or running index). */
export function regionOffset(key: string): { dLat: number; dLon: number } {
  const h = stringHash(key);
  const angle = ((h % 360) * Math.PI) / 180;
  const distance = 0.2 + (Math.abs(h) % 30) * 0.01;
  return { dLat: Math.sin(angle) * distance, dLon: Math.cos(angle) * distance };
}

const normHull = (hull: string): string => hull.toUpperCase().replace(/\s+/g, '').replace(/[–—]/g, '-');
const bareName = (name: string): string => name.toUpperCase().replace(/^(USS|USNS)\s+/, '').trim();

function copyReport(v: MilitaryVessel, r: FleetReportVessel): MilitaryVessel {
  return {
    ...v, usniRegion: r.region, usniDeploymentStatus: r.deploymentStatus, usniStrikeGroup: r.strikeGroup || undefined,
    usniActivityDescription: r.activityDescription, usniArticleUrl: r.usniArticleUrl, usniArticleDate: r.usniArticleDate,
  };
}

export interface MergedFleet {
  vessels: MilitaryVessel[];
  /** Report vessels whose region could not be placed: listed, never drawn. */
  unplaced: FleetReportVessel[];
  clusters: MilitaryVesselCluster[];
}

export function mergeFleetReport(aisVessels: readonly MilitaryVessel[], report: FleetReport | null): MergedFleet {
  if (!report || !report.vessels.length) return { vessels: [...aisVessels], unplaced: [], clusters: [] };
  const used = new Set<FleetReportVessel>();
  const byHull = new Map(report.vessels.filter((r) => r.hullNumber).map((r) => [normHull(r.hullNumber), r]));
  const merged = aisVessels.map((v) => {
    const r = v.hullNumber ? byHull.get(normHull(v.hullNumber)) : undefined;
    if (r && !used.has(r)) { used.add(r); return copyReport(v, r); }
    return v;
  });
  for (let i = 0; i < merged.length; i++) {
    const v = merged[i]!;
    if (v.usniRegion !== undefined) continue;
    const name = bareName(v.name);
    if (!name) continue;
    const r = report.vessels.find((c) => {
      if (used.has(c)) return false;
      const other = bareName(c.name);
      return other !== '' && (other === name || other.includes(name) || name.includes(other));
    });
    if (r) { used.add(r); merged[i] = copyReport(v, r); }
  }
  const unplaced: FleetReportVessel[] = [];
  report.vessels.forEach((r, index) => {
    if (used.has(r)) return;
    const at = regionPosition(r.region, r.regionLat, r.regionLon);
    if (!at) { unplaced.push(r); return; }
    const { dLat, dLon } = regionOffset(r.hullNumber || String(index));
    const region = cleanRegion(r.region);
    merged.push({
      id: `usni-${r.hullNumber || r.name}`, mmsi: '', name: r.name, vesselType: r.vesselType, hullNumber: r.hullNumber || undefined,
      operator: 'usn', operatorCountry: 'USA', lat: at.lat + dLat, lon: at.lon + dLon, heading: 0, speed: 0, course: 0,
      lastAisUpdate: r.usniArticleDate || report.articleDate, isDark: false, confidence: 'low',
      isInteresting: r.vesselType === 'carrier' || r.vesselType === 'amphibious', note: `USNI position — ${region} (approximate)`,
      usniRegion: r.region, usniDeploymentStatus: r.deploymentStatus, usniStrikeGroup: r.strikeGroup || undefined,
      usniActivityDescription: r.activityDescription, usniArticleUrl: r.usniArticleUrl, usniArticleDate: r.usniArticleDate, usniSource: true,
    });
  });
  return { vessels: merged, unplaced, clusters: reportClusters(merged) };
}

function reportClusters(vessels: readonly MilitaryVessel[]): MilitaryVesselCluster[] {
  const groups = new Map<string, MilitaryVessel[]>();
  for (const v of vessels) {
    if (v.usniRegion === undefined) continue;
    const key = v.usniStrikeGroup || cleanRegion(v.usniRegion);
    if (!key) continue;
    groups.set(key, [...(groups.get(key) ?? []), v]);
  }
  const out: MilitaryVesselCluster[] = [];
  for (const [key, members] of groups) {
    if (members.length < 2) continue;
    const carrier = members.some((v) => v.vesselType === 'carrier');
    out.push({
      id: `usni-cluster-${key.toLowerCase().replace(/\s+/g, '-')}`,
      name: carrier ? `${key} CSG` : `${key} Naval Group`,
      lat: members.reduce((s, v) => s + v.lat, 0) / members.length,
      lon: members.reduce((s, v) => s + v.lon, 0) / members.length,
      vesselCount: members.length, vessels: members,
      region: members[0]!.usniRegion || key,
      activityType: carrier ? 'deployment' : 'transit',
    });
  }
  return out;
}

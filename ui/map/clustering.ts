// Point clustering with supercluster for the four clustered datasets. Aggregates keep what makes sense per
// counter: counts and totals are summed, severity and latest time take the maximum, soonest date the
// minimum, and place names stay those of the first member.
import Supercluster from 'supercluster';
import { MAX_CLUSTER_LEAVES } from './map-config';

export interface ClusterPoint<P> { lon: number; lat: number; props: P }

export interface ClusterItem<A> {
  id: string;
  lon: number;
  lat: number;
  count: number;
  /** Aggregate for clusters; for single points the point's own aggregate seed. */
  agg: A;
  clusterId?: number;
  /** Index into the input for single points. */
  index?: number;
  /** The record of a single point. */
  item?: unknown;
}

export interface ClusterSpec<P, A extends object> {
  /** "pc", "hc", "ec", "dc": cluster ids are this plus the supercluster id; single points use the "p" form. */
  prefix: string;
  radius: number;
  seed(props: P, index: number): A;
  merge(into: A, from: A): void;
}

export class ClusterIndex<P, A extends object> {
  private readonly index: Supercluster<{ i: number } & A, A>;
  constructor(readonly spec: ClusterSpec<P, A>, readonly points: readonly ClusterPoint<P>[]) {
    this.index = new Supercluster<{ i: number } & A, A>({
      radius: spec.radius,
      maxZoom: 14,
      map: (p) => {
        const { i: _i, ...rest } = p as { i: number } & A;
        return rest as unknown as A;
      },
      reduce: (acc, props) => spec.merge(acc, props),
    });
    const features = [];
    for (let i = 0; i < points.length; i++) {
      const p = points[i]!;
      if (!Number.isFinite(p.lon) || !Number.isFinite(p.lat)) continue;
      features.push({
        type: 'Feature' as const,
        geometry: { type: 'Point' as const, coordinates: [p.lon, p.lat] },
        properties: { i, ...spec.seed(p.props, i) },
      });
    }
    this.index.load(features);
  }

  /** Clusters and single points inside the bounds [west, south, east, north] at a whole zoom. */
  query(bounds: [number, number, number, number], zoom: number): ClusterItem<A>[] {
    const z = Math.max(0, Math.min(20, Math.floor(zoom)));
    const pointPrefix = this.spec.prefix[0] + 'p-';
    // the aggregate is the feature's own property object (no copy: this runs for every visible item on
    // every zoom change); it also carries supercluster's bookkeeping fields, which readers ignore
    return this.index.getClusters(bounds, z).map((f) => {
      const [lon, lat] = f.geometry.coordinates as [number, number];
      const props = f.properties as Record<string, unknown> & { cluster_id?: number; point_count?: number; i?: number };
      if (props.cluster) {
        return { id: `${this.spec.prefix}-${props.cluster_id}`, lon, lat, count: props.point_count!, agg: props as unknown as A, clusterId: props.cluster_id };
      }
      return { id: `${pointPrefix}${props.i}`, lon, lat, count: 1, agg: props as unknown as A, index: props.i, item: this.points[props.i!]?.props };
    });
  }

  /** Up to MAX_CLUSTER_LEAVES members of a cluster; null for an id the index no longer knows. */
  leaves(clusterId: number): { items: P[]; sampled: boolean } | null {
    try {
      const total = this.index.getLeaves(clusterId, Infinity).length;
      const leaves = this.index.getLeaves(clusterId, MAX_CLUSTER_LEAVES);
      return { items: leaves.map((l: { properties: unknown }) => this.points[(l.properties as { i: number }).i]!.props), sampled: total > MAX_CLUSTER_LEAVES };
    } catch {
      return null;
    }
  }
}

export type ClusterKind = 'protest' | 'techHQ' | 'techEvent' | 'datacenter';

/** A cluster's members for its pop-up; a stale id (the index was rebuilt since) logs and yields nothing. */
export function clusterLeaves<P>(index: ClusterIndex<P, object> | null, kind: ClusterKind, clusterId: number): { items: P[]; sampled: boolean } | null {
  const leaves = index?.leaves(clusterId) ?? null;
  if (!leaves) console.warn(`[DeckGLMap] stale ${kind} cluster`, clusterId);
  return leaves;
}

// --- the four datasets' aggregates ---

const SEVERITY_RANK: Record<string, number> = { high: 2, medium: 1, low: 0 };

export interface ProtestAgg { maxSeverity: number; riotCount: number; highSeverityCount: number; verifiedCount: number; totalFatalities: number; latestRiotTime: number; country: string }
export interface ProtestLike { severity?: string; eventType?: string; sourceType?: string; verified?: boolean; validated?: boolean; fatalities?: number; time?: unknown; country?: string }

export const PROTEST_CLUSTERS: ClusterSpec<ProtestLike, ProtestAgg> = {
  prefix: 'pc', radius: 60,
  seed: (p) => {
    const isRiot = p.eventType === 'riot' && p.sourceType !== 'gdelt';
    const time = isRiot ? Date.parse(String(p.time ?? '')) : NaN;
    return {
      maxSeverity: SEVERITY_RANK[String(p.severity ?? 'low')] ?? 0,
      riotCount: p.eventType === 'riot' ? 1 : 0,
      highSeverityCount: p.severity === 'high' ? 1 : 0,
      verifiedCount: p.verified || p.validated ? 1 : 0,
      totalFatalities: Number.isFinite(p.fatalities) ? p.fatalities! : 0,
      latestRiotTime: Number.isFinite(time) ? time : 0,
      country: p.country ?? '',
    };
  },
  merge: (a, b) => {
    a.maxSeverity = Math.max(a.maxSeverity, b.maxSeverity);
    a.riotCount += b.riotCount;
    a.highSeverityCount += b.highSeverityCount;
    a.verifiedCount += b.verifiedCount;
    a.totalFatalities += b.totalFatalities;
    a.latestRiotTime = Math.max(a.latestRiotTime, b.latestRiotTime);
  },
};

export interface TechHqAgg { faangCount: number; unicornCount: number; publicCount: number; city: string; country: string }
export const TECH_HQ_CLUSTERS: ClusterSpec<{ type?: string; city?: string; country?: string }, TechHqAgg> = {
  prefix: 'hc', radius: 50,
  seed: (p) => ({ faangCount: p.type === 'faang' ? 1 : 0, unicornCount: p.type === 'unicorn' ? 1 : 0, publicCount: p.type === 'public' ? 1 : 0, city: p.city ?? '', country: p.country ?? '' }),
  merge: (a, b) => { a.faangCount += b.faangCount; a.unicornCount += b.unicornCount; a.publicCount += b.publicCount; },
};

export function dominantTechHqType(a: TechHqAgg): 'faang' | 'unicorn' | 'public' {
  if (a.faangCount >= a.unicornCount && a.faangCount >= a.publicCount) return 'faang';
  return a.unicornCount >= a.publicCount ? 'unicorn' : 'public';
}

export interface TechEventAgg { soonestDaysUntil: number; soonCount: number; location: string; country: string }
export const TECH_EVENT_CLUSTERS: ClusterSpec<{ daysUntil?: number; location?: string; country?: string }, TechEventAgg> = {
  prefix: 'ec', radius: 50,
  seed: (p) => {
    const days = Number.isFinite(p.daysUntil) ? p.daysUntil! : Infinity;
    return { soonestDaysUntil: days, soonCount: days >= 0 && days <= 14 ? 1 : 0, location: p.location ?? '', country: p.country ?? '' };
  },
  merge: (a, b) => { a.soonestDaysUntil = Math.min(a.soonestDaysUntil, b.soonestDaysUntil); a.soonCount += b.soonCount; },
};

export interface DatacenterAgg { totalChips: number; totalPowerMW: number; existingCount: number; plannedCount: number; country: string }
export const DATACENTER_CLUSTERS: ClusterSpec<{ chipCount?: number; powerMW?: number; status?: string; country?: string }, DatacenterAgg> = {
  prefix: 'dc', radius: 70,
  seed: (p) => ({
    totalChips: Number.isFinite(p.chipCount) ? p.chipCount! : 0, totalPowerMW: Number.isFinite(p.powerMW) ? p.powerMW! : 0,
    existingCount: p.status === 'existing' ? 1 : 0, plannedCount: p.status === 'planned' ? 1 : 0, country: p.country ?? '',
  }),
  merge: (a, b) => { a.totalChips += b.totalChips; a.totalPowerMW += b.totalPowerMW; a.existingCount += b.existingCount; a.plannedCount += b.plannedCount; },
};

export const isMostlyExisting = (a: DatacenterAgg, size: number) => a.existingCount >= Math.max(1, size / 2);

/**
 * Reuse of cluster results while the whole zoom, the bounds (4 decimals), the on/off mask and the data are
 * unchanged. Any change of the clustered data or the time range must call `invalidate`.
 */
export class ClusterCache<T> {
  private key = '';
  private value: T | null = null;
  private version = 0;

  invalidate(): void { this.version++; this.value = null; }

  get(zoom: number, bounds: [number, number, number, number], mask: string, compute: () => T): T {
    const key = `${Math.floor(zoom)}|${bounds.map((b) => b.toFixed(4)).join(',')}|${mask}|${this.version}`;
    if (this.value !== null && key === this.key) return this.value;
    this.key = key;
    this.value = compute();
    return this.value;
  }
}

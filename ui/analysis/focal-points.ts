// Focal points: entities named in the news joined with the map signals of their country, scored for urgency.
// Pure: `analyzeFocalPoints` takes stories and a signal summary and returns the focal summary.
import type { ClusteredEvent } from '../news/types';
import type { Entity, EntityType } from './entity-catalogue';
import { entityIndex, getEntitiesForClusters, type EntityIndex } from './entity-match';
import type { SignalType } from './geo-signals';
import { focalContext } from './focal-text';
import type { CountrySignalCluster, SignalSummary } from './signal-summary';

export type FocalUrgencyLevel = 'critical' | 'elevated' | 'watch';

export interface FocalPoint {
  id: string;
  entityId: string;
  entityType: EntityType;
  displayName: string;
  newsMentions: number;
  newsVelocity: number;
  topHeadlines: Array<{ title: string; url: string }>;
  signalTypes: SignalType[];
  signalCount: number;
  highSeverityCount: number;
  signalDescriptions: string[];
  /** 0..100 */
  focalScore: number;
  urgency: FocalUrgencyLevel;
  narrative: string;
  correlationEvidence: string[];
}

export interface FocalSummary {
  timestamp: number;
  focalPoints: FocalPoint[];
  aiContext: string;
  topCountries: FocalPoint[];
  topCompanies: FocalPoint[];
}

/** How a focal point names each kind of signal, and its mark. */
export const FOCAL_WORDING: Readonly<Record<SignalType, string>> = {
  internet_outage: 'internet outage', military_flight: 'military flights', military_vessel: 'naval vessels',
  protest: 'protests', ais_disruption: 'shipping disruption', satellite_fire: 'satellite fires',
  temporal_anomaly: 'anomaly detection', active_strike: 'active strikes',
};
export const SIGNAL_MARKS: Readonly<Record<SignalType, string>> = {
  internet_outage: '🌐', military_flight: '✈️', military_vessel: '⚓', protest: '📢', ais_disruption: '🚢',
  satellite_fire: '🔥', temporal_anomaly: '📊', active_strike: '💥',
};

// Headline words that echo a kind of signal (substrings of the lower-cased headline).
const HEADLINE_ECHOES: Partial<Record<SignalType, readonly string[]>> = {
  military_flight: ['military', 'troops', 'forces', 'army', 'air force'],
  military_vessel: ['navy', 'naval', 'ships', 'fleet', 'carrier'],
  protest: ['protest', 'demonstrat', 'unrest', 'riot'],
  internet_outage: ['internet', 'blackout', 'outage', 'connectivity'],
  active_strike: ['strike', 'attack', 'bomb', 'missile', 'target', 'hit'],
};

interface EntityNews { mentions: number; meanConfidence: number; storyIds: string[]; headlines: Array<{ title: string; url: string }> }

function aggregateNews(stories: readonly ClusteredEvent[], index: EntityIndex): Map<string, EntityNews> {
  const byEntity = new Map<string, EntityNews>();
  const storyEntities = getEntitiesForClusters(stories, index);
  for (const story of stories) {
    const found = storyEntities.get(story.id);
    if (!found) continue;
    const lowerTitle = String(story.primaryTitle ?? '').toLowerCase();
    for (const match of found.entities) {
      const entity = index.byId.get(match.entityId);
      if (!entity) continue;
      const news = byEntity.get(entity.id) ?? { mentions: 0, meanConfidence: 0, storyIds: [], headlines: [] };
      news.mentions += 1;
      news.meanConfidence += (match.confidence - news.meanConfidence) / news.mentions;
      news.storyIds.push(story.id);
      const named = [entity.name, ...entity.aliases].some((n) => n && lowerTitle.includes(n.toLowerCase()));
      if (named && news.headlines.length < 3) news.headlines.push({ title: story.primaryTitle, url: story.primaryLink });
      byEntity.set(entity.id, news);
    }
  }
  return byEntity;
}

export interface FocalScoreParts { news: number; signal: number; correlation: number; conflict: number; raw: number; urgency: FocalUrgencyLevel; focalScore: number }

const URGENCY_FACTOR: Readonly<Record<FocalUrgencyLevel, number>> = { critical: 1.3, elevated: 1.15, watch: 1 };

/** The score of one entity from its news and its country's cluster (or none). */
export function scoreFocalPoint(news: EntityNews | null, cluster: CountrySignalCluster | null): FocalScoreParts {
  const mentions = news?.mentions ?? 0;
  const newsScore = news ? Math.min(20, 4 * mentions) + Math.min(10, (mentions / 24) * 2) + 10 * news.meanConfidence : 0;
  const signals = cluster?.signals ?? [];
  const other = signals.filter((s) => s.type !== 'active_strike');
  const strikes = signals.filter((s) => s.type === 'active_strike');
  const otherTypes = new Set(other.map((s) => s.type));
  const signal = cluster
    ? 10 * otherTypes.size + Math.min(15, 3 * other.length) + 5 * other.filter((s) => s.severity === 'high').length
    : 0;
  let correlation = 0;
  if (mentions > 0 && signals.length > 0) {
    correlation = 10;
    const present = new Set(signals.map((s) => s.type));
    const headlines = (news?.headlines ?? []).map((h) => String(h.title ?? '').toLowerCase());
    const echoed = [...present].some((t) => (HEADLINE_ECHOES[t] ?? []).some((w) => headlines.some((h) => h.includes(w))));
    if (echoed) correlation += 5;
  }
  const strikeTotal = strikes.reduce((n, s) => n + (s.strikeCount ?? 0), 0);
  const strikeHigh = strikes.reduce((n, s) => n + (s.highSeverityStrikeCount ?? 0), 0);
  const conflict = strikes.length ? Math.min(30, 1.5 * strikeTotal) + Math.min(30, 3 * strikeHigh) : 0;
  const raw = newsScore + signal + correlation + conflict;
  const urgency = urgencyOf(raw, cluster?.signalTypes.size ?? 0);
  return { news: newsScore, signal, correlation, conflict, raw, urgency, focalScore: Math.min(100, raw * URGENCY_FACTOR[urgency]) };
}

/** Urgency from the raw score and the number of signal kinds (strikes included). */
export const urgencyOf = (raw: number, kinds: number): FocalUrgencyLevel =>
  raw > 70 || kinds >= 3 ? 'critical' : raw > 50 || kinds >= 2 ? 'elevated' : 'watch';

function buildFocalPoint(
  entityId: string, entityType: EntityType, displayName: string, news: EntityNews | null, cluster: CountrySignalCluster | null,
): FocalPoint {
  const { focalScore, urgency } = scoreFocalPoint(news, cluster);
  const mentions = news?.mentions ?? 0;
  const counts = new Map<SignalType, number>();
  for (const s of cluster?.signals ?? []) counts.set(s.type, (counts.get(s.type) ?? 0) + 1);
  const signalTypes = [...counts.keys()];
  const signalDescriptions = signalTypes.map((t) => `${counts.get(t)} ${FOCAL_WORDING[t]}`);
  const signalCount = cluster?.totalCount ?? 0;
  const highSeverityCount = cluster?.highSeverityCount ?? 0;
  const headlines = news?.headlines ?? [];
  const narrative = [
    mentions > 0 ? `${mentions} news mentions` : '',
    signalDescriptions.join(', '),
    headlines[0] ? `"${headlines[0].title.slice(0, 60)}..."` : '',
  ].filter(Boolean).join(' | ');
  const correlationEvidence: string[] = [];
  if (mentions > 0 && signalCount > 0) correlationEvidence.push(`${displayName} appears in both news (${mentions}) and map signals (${signalCount})`);
  if (signalTypes.length >= 2) correlationEvidence.push(`Multiple signal convergence: ${signalTypes.map((t) => FOCAL_WORDING[t]).join(' + ')}`);
  if (highSeverityCount > 0) correlationEvidence.push(`${highSeverityCount} high-severity signals detected`);
  return {
    id: `fp-${entityId}`, entityId, entityType, displayName, newsMentions: mentions, newsVelocity: mentions / 24,
    topHeadlines: headlines, signalTypes, signalCount, highSeverityCount, signalDescriptions, focalScore, urgency,
    narrative, correlationEvidence,
  };
}

function clusterFor(entity: Entity, clusters: ReadonlyMap<string, CountrySignalCluster>, index: EntityIndex): CountrySignalCluster | null {
  if (entity.type === 'country') return clusters.get(entity.id) ?? null;
  for (const id of entity.related ?? []) {
    if (index.byId.get(id)?.type === 'country' && clusters.has(id)) return clusters.get(id)!;
  }
  return null;
}

const NO_NEWS_FLOOR = 20;

export function analyzeFocalPoints(
  stories: readonly ClusteredEvent[], signals: SignalSummary, now: number, index: EntityIndex = entityIndex(),
): FocalSummary {
  const news = aggregateNews(stories, index);
  const clusters = new Map(signals.topCountries.slice(0, 10).map((c) => [c.country, c]));
  const points: FocalPoint[] = [];
  for (const [entityId, entityNews] of news) {
    const entity = index.byId.get(entityId)!;
    points.push(buildFocalPoint(entity.id, entity.type, entity.name, entityNews, clusterFor(entity, clusters, index)));
  }
  for (const [code, cluster] of clusters) {
    // Catalogue ids of other types may equal a country code (Mastercard "MA", Morocco "MA").
    const entity = index.byId.get(code)?.type === 'country' ? index.byId.get(code) : undefined;
    if (entity && news.has(code)) continue;
    const name = entity?.name ?? cluster.countryName;
    const point = buildFocalPoint(code, 'country', name, null, cluster);
    if (point.focalScore > NO_NEWS_FLOOR) points.push(point);
  }
  points.sort((a, b) => b.focalScore - a.focalScore);
  return {
    timestamp: now, focalPoints: points, aiContext: focalContext(points),
    topCountries: points.filter((p) => p.entityType === 'country').slice(0, 5),
    topCompanies: points.filter((p) => p.entityType === 'company').slice(0, 3),
  };
}

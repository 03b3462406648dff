// The correlation rules: each turns stories, predictions or quotes into candidate signals with their
// de-duplication keys. Words match whole words through the shared tokeniser; no input text ever reaches a
// regular expression. Pure.
import { matchesKeyword, tokenizeTitle, type TitleTokens } from '../news/word-match';
import { toMillis, type ClusteredEvent } from '../news/types';
import { entityIndex, findNewsForEntity, type StoryEntities } from './entity-match';
import {
  ENERGY_SYMBOLS, FLOW_WORDS, MEASURED_TOPICS, PIPELINE_WORDS, PREDICTION_TOPICS,
  type CorrelationPrediction, type CorrelationQuote, type CorrelationSignal,
} from './correlation-types';

export type Candidate = Omit<CorrelationSignal, 'id' | 'timestamp'> & { key: string };
export interface VelocityPoint { timestamp: number; velocity: number }

export const NEWS_THRESHOLD = 3;
export const PREDICTION_SHIFT_MIN = 5;
export const MARKET_MOVE_MIN = 2;
export const ENERGY_MOVE_MIN = 1.5;
export const QUIET_TOPIC_ACTIVITY = 2;
export const HISTORY_WINDOW_MS = 7 * 24 * 3_600_000;
// The window the description names ("in 30m"), so the count it prints is the count it made.
export const CONVERGENCE_WINDOW_MS = 30 * 60_000;

const one = (n: number) => n.toFixed(1);
const two = (n: number) => n.toFixed(2);
const signed = (n: number, digits: number) => `${n > 0 ? '+' : ''}${n.toFixed(digits)}`;
const keyValue = (n: number) => String(Math.round(n * 10) / 10);
const quoted = (text: string, length: number) => `"${text.slice(0, length)}..."`;
const finite = (n: unknown): number => (typeof n === 'number' && Number.isFinite(n) ? n : 0);

/** Topic to activity: sources per hour plus source count of every story whose lead title names the topic. */
export function topicScores(stories: readonly ClusteredEvent[]): Map<string, number> {
  const scores = new Map<string, number>();
  for (const s of stories) {
    const words = tokenizeTitle(s.primaryTitle).set;
    const weight = finite(s.velocity?.sourcesPerHour) + finite(s.sourceCount);
    for (const topic of MEASURED_TOPICS) if (words.has(topic)) scores.set(topic, (scores.get(topic) ?? 0) + weight);
  }
  return scores;
}

const holdsAny = (texts: TitleTokens[], words: readonly string[]) => texts.some((t) => words.some((w) => matchesKeyword(t, w)));

export function isFlowDropStory(s: ClusteredEvent): boolean {
  const texts = [s.primaryTitle, ...(s.allItems ?? []).map((i) => i.title)].map(tokenizeTitle);
  return holdsAny(texts, PIPELINE_WORDS) && holdsAny(texts, FLOW_WORDS);
}

/** Flow drop signals of the stories `isFlowDropStory` picked (once per run: the flow/price rule reads them too). */
export function flowDropCandidates(flowDropStories: readonly ClusteredEvent[]): Candidate[] {
  return flowDropStories.map((s) => {
    const count = finite(s.sourceCount);
    return {
      key: `flow_drop:${s.id}:${keyValue(count)}`, type: 'flow_drop', title: 'Pipeline Flow Drop',
      description: `${quoted(s.primaryTitle, 70)} indicates reduced flow or disruption`,
      confidence: Math.min(0.9, 0.4 + count / 10),
      data: { newsVelocity: count, relatedTopics: ['pipeline', 'flow'] },
    };
  });
}

/** The key a prediction is remembered by between runs: its id, else its page, else its whole title. */
export const predictionKey = (p: CorrelationPrediction): string => p.id || p.url || p.title;

export function predictionCandidates(predictions: readonly CorrelationPrediction[], previousPrices: ReadonlyMap<string, number>,
  scores: ReadonlyMap<string, number>): Candidate[] {
  const out: Candidate[] = [];
  for (const p of predictions) {
    const key = predictionKey(p);
    const before = previousPrices.get(key);
    if (before === undefined) continue;
    const shift = p.yesPrice - before;
    if (Math.abs(shift) < PREDICTION_SHIFT_MIN) continue;
    const words = tokenizeTitle(p.title).set;
    const topics = [...new Set(Object.keys(PREDICTION_TOPICS).filter((k) => words.has(k)).flatMap((k) => PREDICTION_TOPICS[k]!))];
    const news = topics.reduce((sum, t) => sum + (scores.get(t) ?? 0), 0);
    if (news >= NEWS_THRESHOLD) continue;
    out.push({
      key: `prediction_leads_news:${key}:${keyValue(shift)}`, type: 'prediction_leads_news', title: 'Prediction Market Shift',
      description: `${quoted(p.title, 60)} moved ${signed(shift, 1)}% with low news coverage`,
      confidence: Math.min(0.9, 0.5 + Math.abs(shift) / 20),
      data: { predictionShift: shift, newsVelocity: news, relatedTopics: topics },
    });
  }
  return out;
}

/** Mean velocity of a topic's points within the last 7 days; 0 without points. */
export function baselineOf(points: readonly VelocityPoint[] | undefined, now: number): number {
  const recent = (points ?? []).filter((p) => now - p.timestamp <= HISTORY_WINDOW_MS);
  return recent.length ? recent.reduce((s, p) => s + p.velocity, 0) / recent.length : 0;
}

export function velocityCandidates(scores: ReadonlyMap<string, number>, previousHistory: ReadonlyMap<string, readonly VelocityPoint[]>,
  now: number): Candidate[] {
  const out: Candidate[] = [];
  for (const [topic, score] of scores) {
    const baseline = baselineOf(previousHistory.get(topic), now);
    // A zero baseline is a cold start, never a division by zero.
    const warm = baseline > 0;
    if (score <= NEWS_THRESHOLD * 2 || (warm && score <= 3 * baseline)) continue;
    const ratio = warm ? score / baseline : 0;
    out.push({
      key: `velocity_spike:${topic}:${keyValue(score)}`, type: 'velocity_spike', title: 'News Velocity Spike',
      description: `"${topic}" coverage surging: ${one(score)} activity score vs ${warm ? `${one(baseline)} baseline (${one(ratio)}x)` : 'cold-start baseline'}`,
      confidence: warm ? Math.min(0.9, 0.45 + ratio / 8) : Math.min(0.9, 0.45 + score / 18),
      data: {
        newsVelocity: score, relatedTopics: [topic], baseline, ...(warm ? { multiplier: ratio } : {}),
        explanation: warm ? `Velocity ${one(score)} is ${one(ratio)}x above baseline ${one(baseline)}` : `Velocity ${one(score)} exceeded cold-start threshold`,
      },
    });
  }
  return out;
}

/** Activity of the topics a quote is about: whole words of its name, or the topic equal to its symbol. */
export function quoteTopicActivity(q: CorrelationQuote, scores: ReadonlyMap<string, number>): number {
  const words = tokenizeTitle(q.name ?? '').set;
  const symbol = q.symbol.toLowerCase();
  let sum = 0;
  for (const [topic, score] of scores) if (words.has(topic) || topic === symbol) sum += score;
  return sum;
}

export function marketCandidates(quotes: readonly CorrelationQuote[], storyEntities: readonly StoryEntities[],
  scores: ReadonlyMap<string, number>): Candidate[] {
  const out: Candidate[] = [];
  const newsBySymbol = new Map<string, ReturnType<typeof findNewsForEntity>>();
  for (const q of quotes) {
    const change = q.change ?? 0;
    if (Math.abs(change) < MARKET_MOVE_MIN) continue;
    const name = q.name || q.symbol;
    let news = newsBySymbol.get(q.symbol);
    if (!news) newsBySymbol.set(q.symbol, (news = findNewsForEntity(q.symbol, storyEntities)));
    if (news.length > 0) {
      out.push({
        key: `explained_market_move:${q.symbol}`, type: 'explained_market_move', title: 'Market Move Explained',
        description: `${name} ${signed(change, 2)}% correlates with: ${quoted(news[0]!.title, 60)}`,
        confidence: Math.min(0.9, 0.5 + 0.1 * news.length + Math.abs(change) / 20),
        data: {
          marketChange: change, newsVelocity: news.length, correlatedEntities: [q.symbol], correlatedNews: news.map((n) => n.clusterId),
          explanation: `${news.length} related news item${news.length > 1 ? 's' : ''} found`,
        },
      });
      continue;
    }
    const activity = quoteTopicActivity(q, scores);
    if (activity >= QUIET_TOPIC_ACTIVITY) continue;
    const entity = entityIndex().byId.get(q.symbol);
    const searched = entity ? [q.symbol, name, ...entity.keywords.slice(0, 2)].join(', ') : q.symbol;
    out.push({
      key: `silent_divergence:${q.symbol}`, type: 'silent_divergence', title: 'Silent Divergence',
      description: `${name} moved ${signed(change, 2)}% - no news found for: ${searched}`,
      confidence: Math.min(0.8, 0.4 + Math.abs(change) / 10),
      data: { marketChange: change, newsVelocity: activity, explanation: `Searched: ${searched}` },
    });
  }
  return out;
}

export function flowPriceCandidates(quotes: readonly CorrelationQuote[], scores: ReadonlyMap<string, number>, pipelineNews: boolean): Candidate[] {
  if (pipelineNews) return [];
  const out: Candidate[] = [];
  for (const q of quotes) {
    const change = q.change ?? 0;
    if (!ENERGY_SYMBOLS.includes(q.symbol) || change < ENERGY_MOVE_MIN) continue;
    const activity = quoteTopicActivity(q, scores);
    if (activity >= QUIET_TOPIC_ACTIVITY) continue;
    const name = q.name || q.symbol;
    out.push({
      key: `flow_price_divergence:${q.symbol}`, type: 'flow_price_divergence', title: 'Flow/Price Divergence',
      description: `${name} up ${two(change)}% without pipeline flow news`,
      confidence: Math.min(0.85, 0.4 + change / 8),
      data: { marketChange: change, newsVelocity: activity, relatedTopics: ['pipeline', q.display || name] },
    });
  }
  return out;
}

const typeOf = (types: Readonly<Record<string, string>>, source: string) =>
  (Object.prototype.hasOwnProperty.call(types, source) ? types[source]! : 'other');

export function convergenceCandidates(stories: readonly ClusteredEvent[], sourceTypes: Readonly<Record<string, string>>, now: number): Candidate[] {
  const out: Candidate[] = [];
  for (const s of stories) {
    const items = s.allItems ?? [];
    if (items.length < 3) continue;
    const recent = items.filter((i) => { const t = toMillis(i.pubDate); return Number.isFinite(t) && now - t <= CONVERGENCE_WINDOW_MS; });
    if (recent.length < 3) continue;
    const types = new Set(recent.map((i) => typeOf(sourceTypes, i.source)));
    const named = [...types].filter((t) => t !== 'other');
    if (named.length < 3) continue;
    out.push({
      key: `convergence:${s.id}:${types.size}`, type: 'convergence', title: 'Source Convergence',
      description: `${quoted(s.primaryTitle, 50)} reported by ${named.join(', ')} (${recent.length} sources in 30m)`,
      confidence: Math.min(0.95, 0.6 + 0.1 * types.size),
      data: { newsVelocity: recent.length, relatedTopics: named },
    });
  }
  return out;
}

const AUTHORITY_TRIANGLE = ['wire', 'gov', 'intel'];

export function triangulationCandidates(stories: readonly ClusteredEvent[], sourceTypes: Readonly<Record<string, string>>): Candidate[] {
  const out: Candidate[] = [];
  for (const s of stories) {
    const items = s.allItems ?? [];
    if (items.length < 3) continue;
    const types = new Set(items.map((i) => typeOf(sourceTypes, i.source)));
    if (!AUTHORITY_TRIANGLE.every((t) => types.has(t))) continue;
    out.push({
      key: `triangulation:${s.id}:3`, type: 'triangulation', title: 'Intel Triangulation',
      description: `Wire + Gov + Intel aligned: ${quoted(s.primaryTitle, 45)}`,
      confidence: 0.9, data: { newsVelocity: finite(s.sourceCount), relatedTopics: [...AUTHORITY_TRIANGLE] },
    });
  }
  return out;
}

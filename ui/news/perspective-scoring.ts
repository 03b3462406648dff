// Multi-perspective scoring of stories: keywords, sentiment, entities, novelty, velocity and source count, each
// a score 0..1 with a confidence; flags stories where the perspectives disagree or where the keywords miss what
// the models see. The model-based perspectives come from the ML worker when it is there.
import type { ClusteredEvent } from './types';

export interface Perspective { name: string; score: number; confidence: number; reasoning: string }
export interface StoryAnalysis {
  story: ClusteredEvent; perspectives: Perspective[]; finalScore: number; disagreement: number; confidence: number;
  flagged: boolean; flagReason?: string;
}
export interface AnalysisReport {
  analyses: StoryAnalysis[];
  topByConsensus: StoryAnalysis[];
  topByDisagreement: StoryAnalysis[];
  missedByKeywords: StoryAnalysis[];
  perspectiveCorrelations: Record<string, number>;
}
export interface Entity { type: string; text: string }
/** What the ML worker offers; each call may fail alone. */
export interface PerspectiveModels {
  sentiment?(titles: string[]): Promise<{ label: string; score: number }[]>;
  entities?(titles: string[]): Promise<Entity[][]>;
  embeddings?(titles: string[]): Promise<number[][]>;
}

export const VIOLENCE: readonly string[] = ['killed', 'dead', 'death', 'shot', 'blood', 'massacre', 'slaughter', 'fatalities', 'casualties', 'wounded', 'injured', 'murdered', 'execution', 'crackdown', 'violent', 'clashes', 'gunfire', 'shooting'];
export const MILITARY: readonly string[] = ['war', 'armada', 'invasion', 'airstrike', 'strike', 'missile', 'troops', 'deployed', 'offensive', 'artillery', 'bomb', 'combat', 'fleet', 'warship', 'carrier', 'navy', 'airforce', 'deployment', 'mobilization', 'attack'];
export const UNREST: readonly string[] = ['protest', 'protests', 'uprising', 'revolt', 'revolution', 'riot', 'riots', 'demonstration', 'unrest', 'dissent', 'rebellion', 'insurgent', 'overthrow', 'coup', 'martial law', 'curfew', 'shutdown', 'blackout'];
export const FLASHPOINT: readonly string[] = ['iran', 'tehran', 'russia', 'moscow', 'china', 'beijing', 'taiwan', 'ukraine', 'kyiv', 'north korea', 'pyongyang', 'israel', 'gaza', 'west bank', 'syria', 'damascus', 'yemen', 'hezbollah', 'hamas', 'kremlin', 'pentagon', 'nato', 'wagner'];
export const BUSINESS: readonly string[] = ['ceo', 'earnings', 'stock', 'startup', 'data center', 'datacenter', 'revenue', 'quarterly', 'profit', 'investor', 'ipo', 'funding', 'valuation'];
const WEIGHTS: Record<string, number> = { keywords: 0.25, sentiment: 0.15, entities: 0.2, novelty: 0.1, velocity: 0.15, sources: 0.15 };
export const PERSPECTIVE_NAMES = ['keywords', 'sentiment', 'entities', 'novelty', 'velocity', 'sources'] as const;
const MEMORY = 100;

export function keywordPerspective(title: string): Perspective {
  const text = title.toLowerCase();
  const found = (list: readonly string[]) => list.filter((w) => text.includes(w));
  const v = found(VIOLENCE), m = found(MILITARY), u = found(UNREST), f = found(FLASHPOINT), b = found(BUSINESS);
  let score = 0;
  const reasons: string[] = [];
  if (v.length) { score += 0.4 + 0.1 * v.length; reasons.push(`violence(${v.join(', ')})`); }
  if (m.length) { score += 0.3 + 0.08 * m.length; reasons.push(`military(${m.join(', ')})`); }
  if (u.length) { score += 0.25 + 0.07 * u.length; reasons.push(`unrest(${u.join(', ')})`); }
  if (f.length) { score += 0.2 + 0.05 * f.length; reasons.push(`flashpoint(${f.join(', ')})`); }
  if ((v.length || u.length) && f.length) { score *= 1.3; reasons.push('combo-bonus'); }
  if (b.length) { score *= 0.4; reasons.push(`demoted(${b.join(', ')})`); }
  return { name: 'keywords', score: Math.min(1, score), confidence: 0.8, reasoning: reasons.join(' + ') || 'no keywords matched' };
}

function velocityPerspective(story: ClusteredEvent): Perspective {
  const level = story.velocity?.level as string | undefined;
  let score = level === 'elevated' ? 0.5 : level === 'spike' ? 0.7 : level === 'viral' ? 0.9 : 0.2;
  if (story.velocity?.trend === 'rising') score += 0.1;
  return { name: 'velocity', score: Math.min(1, score), confidence: 0.8, reasoning: `${level ?? 'normal'}${story.velocity?.trend === 'rising' ? ', rising' : ''}` };
}

function sourcesPerspective(n: number): Perspective {
  const [score, reasoning] = n >= 5 ? [0.9, `${n} sources - highly confirmed`] : n >= 3 ? [0.7, `${n} sources - confirmed`]
    : n === 2 ? [0.5, `${n} sources - multi-source`] : [0.2, 'single source'];
  return { name: 'sources', score, confidence: 0.9, reasoning };
}

function entityPerspective(entities: Entity[]): Perspective {
  let score = 0;
  const locations = entities.filter((e) => e.type.includes('LOC'));
  if (locations.some((l) => FLASHPOINT.some((f) => l.text.toLowerCase().includes(f)))) score += 0.4;
  else if (locations.length) score += 0.15;
  const persons = entities.filter((e) => e.type.includes('PER')).length;
  const orgs = entities.filter((e) => e.type.includes('ORG')).length;
  if (persons) score += 0.1 + 0.05 * persons;
  if (orgs) score += 0.1 + 0.05 * orgs;
  if (entities.length > 3) score += 0.15;
  return { name: 'entities', score: Math.min(1, score), confidence: entities.length ? 0.7 : 0.3, reasoning: `${entities.length} entities` };
}

const cosine = (a: number[], b: number[]) => {
  let dot = 0, na = 0, nb = 0;
  for (let k = 0; k < a.length; k++) { dot += a[k]! * (b[k] ?? 0); na += a[k]! ** 2; nb += (b[k] ?? 0) ** 2; }
  return na && nb ? dot / Math.sqrt(na * nb) : 0;
};

function pearson(xs: number[], ys: number[]): number {
  const n = xs.length;
  if (n === 0) return 0;
  const mx = xs.reduce((a, b) => a + b, 0) / n, my = ys.reduce((a, b) => a + b, 0) / n;
  let cov = 0, vx = 0, vy = 0;
  for (let k = 0; k < n; k++) { cov += (xs[k]! - mx) * (ys[k]! - my); vx += (xs[k]! - mx) ** 2; vy += (ys[k]! - my) ** 2; }
  return vx === 0 || vy === 0 ? 0 : cov / Math.sqrt(vx * vy);
}

export class PerspectiveAnalyzer {
  private memory: { title: string; vector: number[] }[] = [];
  private lastReport: AnalysisReport | null = null;

  constructor(private readonly models: () => PerspectiveModels | null = () => null) {}

  getLastReport(): AnalysisReport | null { return this.lastReport; }

  async analyzeHeadlines(stories: ClusteredEvent[]): Promise<AnalysisReport> {
    const titles = stories.map((s) => s.primaryTitle);
    const ml = this.models();
    const attempt = <T>(fn?: (t: string[]) => Promise<T>) => (fn && titles.length ? fn(titles).catch(() => null) : Promise.resolve(null));
    const [sentiments, entities, vectors] = await Promise.all([attempt(ml?.sentiment), attempt(ml?.entities), attempt(ml?.embeddings)]);
    const analyses = stories.map((story, k) => {
      const p: Perspective[] = [keywordPerspective(story.primaryTitle)];
      const s = sentiments?.[k];
      if (s) {
        const score = s.label === 'negative' ? 0.8 * s.score : 0.3 * (1 - s.score);
        p.push({ name: 'sentiment', score, confidence: s.score, reasoning: `${s.label} (${Math.round(s.score * 100)}%) - negative news more important` });
      }
      const e = entities?.[k];
      if (e) p.push(entityPerspective(e));
      const vector = vectors?.[k];
      if (vector) p.push(this.novelty(story.primaryTitle, vector));
      p.push(velocityPerspective(story), sourcesPerspective(story.sourceCount));
      return this.combine(story, p);
    });
    const byScore = [...analyses].sort((a, b) => b.finalScore - a.finalScore);
    const keywordScore = (a: StoryAnalysis) => a.perspectives[0]!.score;
    const nonKeywordMean = (a: StoryAnalysis) => a.perspectives.slice(1).reduce((n, q) => n + q.score, 0) / Math.max(1, a.perspectives.length - 1);
    const series = (name: string) => analyses.map((a) => a.perspectives.find((q) => q.name === name)?.score ?? 0);
    const perspectiveCorrelations: Record<string, number> = {};
    PERSPECTIVE_NAMES.forEach((x, i) => PERSPECTIVE_NAMES.slice(i + 1).forEach((y) => { perspectiveCorrelations[`${x}-${y}`] = pearson(series(x), series(y)); }));
    this.lastReport = {
      analyses: byScore,
      topByConsensus: byScore.filter((a) => a.confidence > 0.6).slice(0, 10),
      topByDisagreement: analyses.filter((a) => a.disagreement > 0.25).sort((a, b) => b.disagreement - a.disagreement).slice(0, 5),
      missedByKeywords: byScore.filter((a) => nonKeywordMean(a) > 0.5 && keywordScore(a) < 0.3).slice(0, 5),
      perspectiveCorrelations,
    };
    return this.lastReport;
  }

  getSuggestedImprovements(): string[] {
    const r = this.lastReport;
    if (!r) return [];
    const out: string[] = [];
    if (r.missedByKeywords.length > 2) out.push('Consider adding more keywords to capture ML-detected important stories');
    const meanDisagreement = r.analyses.reduce((n, a) => n + a.disagreement, 0) / Math.max(1, r.analyses.length);
    if (meanDisagreement > 0.25) out.push('High average disagreement - perspectives may need rebalancing');
    if ((r.perspectiveCorrelations['keywords-sentiment'] ?? 0) < 0.3) out.push('Low keyword-sentiment correlation - keyword list may be missing emotional content');
    return out;
  }

  private novelty(title: string, vector: number[]): Perspective {
    let best = 0, bestTitle = '';
    for (const m of this.memory) {
      if (m.title === title) continue;
      const sim = cosine(vector, m.vector);
      if (sim > best) { best = sim; bestTitle = m.title; }
    }
    this.memory.push({ title, vector });
    if (this.memory.length > MEMORY) this.memory.shift();
    const distance = 1 - best;
    return {
      name: 'novelty', score: Math.min(1, 0.7 * distance + (distance > 0.5 ? 0.3 : 0)), confidence: 0.6,
      reasoning: best > 0.7 ? `similar to "${bestTitle.slice(0, 50)}"` : 'novel',
    };
  }

  private combine(story: ClusteredEvent, perspectives: Perspective[]): StoryAnalysis {
    const weight = (p: Perspective) => WEIGHTS[p.name] ?? 0.1;
    const finalScore = perspectives.reduce((n, p) => n + p.score * weight(p) * p.confidence, 0) / perspectives.reduce((n, p) => n + weight(p), 0);
    const mean = perspectives.reduce((n, p) => n + p.score, 0) / perspectives.length;
    const disagreement = Math.sqrt(perspectives.reduce((n, p) => n + (p.score - mean) ** 2, 0) / perspectives.length);
    const confidence = (perspectives.reduce((n, p) => n + p.confidence, 0) / perspectives.length) * (1 - 0.5 * disagreement);
    const keyword = perspectives[0]!.score;
    const flagReason = disagreement > 0.3 ? 'High disagreement between perspectives'
      : finalScore > 0.5 && keyword < 0.3 ? 'ML scores high but keyword score low - potential missed story' : undefined;
    return { story, perspectives, finalScore, disagreement, confidence, flagged: Boolean(flagReason), ...(flagReason ? { flagReason } : {}) };
  }
}

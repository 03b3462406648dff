// Keyword threat classification of one headline and the aggregated threat of a story. Pure; the patterns are
// compiled once. Matching is anchored at word starts so "skilled in" is not "killed in" and "Protestant" is not
// "protest"; table keywords may take a plural or demonym ending ("missiles", "strikes on Iranian targets").
import {
  ATTACK_VERBS, CRITICAL_KEYWORDS, ESCALATION_TARGETS, EXCLUSIONS, GUARDED_IRAN_PHRASES, HIGH_KEYWORDS,
  LOW_KEYWORDS, MEDIUM_KEYWORDS, TECH_HIGH_KEYWORDS, TECH_LOW_KEYWORDS, TECH_MEDIUM_KEYWORDS, THREAT_LEVEL_WEIGHT,
  WHOLE_WORD_KEYWORDS, type EventCategory, type KeywordRow, type ThreatLevel,
} from './threat-tables';
import { escapeRegExp } from './word-match';

export interface ThreatClassification {
  level: ThreatLevel;
  category: EventCategory | string;
  confidence: number;
  source: 'keyword' | 'llm';
}

const START = '(?<![a-z0-9])';
const END = '(?![a-z0-9])';
const ENDINGS = '(?:s|es|ed|ing|er|ers|ian|ians|an|ans)?';

function keywordPattern(keyword: string): RegExp {
  const body = escapeRegExp(keyword);
  if (GUARDED_IRAN_PHRASES.has(keyword)) return new RegExp(`${START}${body}(?![a-z0-9_-])`);
  // A "trade war" is an economic story, not an armed one: the generic word yields to the phrase.
  if (keyword === 'war') return new RegExp(`(?<![a-z0-9])(?<!trade )war${END}`);
  if (WHOLE_WORD_KEYWORDS.has(keyword)) return new RegExp(`${START}${body}${END}`);
  return new RegExp(`${START}${body}${ENDINGS}${END}`);
}

// Each table also gets one pattern joining all its rows: most headlines match no row of a table, and one
// combined test rules the whole table out; the row order is consulted only when something matches.
interface Compiled { any: RegExp; rows: readonly (readonly [RegExp, EventCategory])[] }
const compile = (table: KeywordRow[]): Compiled => {
  const rows = table.map(([k, c]) => [keywordPattern(k), c] as const);
  return { any: new RegExp(rows.map(([p]) => `(?:${p.source})`).join('|')), rows };
};

const CRITICAL = compile(CRITICAL_KEYWORDS);
const HIGH = compile(HIGH_KEYWORDS);
const MEDIUM = compile(MEDIUM_KEYWORDS);
const LOW = compile(LOW_KEYWORDS);
const TECH_HIGH = compile(TECH_HIGH_KEYWORDS);
const TECH_MEDIUM = compile(TECH_MEDIUM_KEYWORDS);
const TECH_LOW = compile(TECH_LOW_KEYWORDS);
const EXCLUDE = new RegExp(`${START}(?:${EXCLUSIONS.map(escapeRegExp).join('|')})(?:s|es)?${END}`);
const wholeWords = (list: readonly string[]) => new RegExp(`${START}(?:${list.map(escapeRegExp).join('|')})${END}`);
const ATTACK_VERB = wholeWords(ATTACK_VERBS);
const ESCALATION_TARGET = wholeWords(ESCALATION_TARGETS);

function firstMatch(table: Compiled, text: string): EventCategory | null {
  if (!table.any.test(text)) return null;
  for (const [pattern, category] of table.rows) if (pattern.test(text)) return category;
  return null;
}

const result = (level: ThreatLevel, category: EventCategory, confidence: number): ThreatClassification =>
  ({ level, category, confidence, source: 'keyword' });

/** Classifies a headline by the keyword tables; never fails. */
export function classifyByKeywords(title: string, variant = 'full'): ThreatClassification {
  const text = String(title ?? '').toLowerCase();
  if (EXCLUDE.test(text)) return result('info', 'general', 0.3);
  const tech = variant === 'tech';
  let category = firstMatch(CRITICAL, text);
  if (category) return result('critical', category, 0.9);
  category = firstMatch(HIGH, text);
  if (category) {
    const escalates = (category === 'conflict' || category === 'military')
      && ATTACK_VERB.test(text) && ESCALATION_TARGET.test(text);
    return escalates ? result('critical', category, 0.85) : result('high', category, 0.8);
  }
  if (tech && (category = firstMatch(TECH_HIGH, text))) return result('high', category, 0.75);
  if ((category = firstMatch(MEDIUM, text))) return result('medium', category, 0.7);
  if (tech && (category = firstMatch(TECH_MEDIUM, text))) return result('medium', category, 0.65);
  if ((category = firstMatch(LOW, text))) return result('low', category, 0.6);
  if (tech && (category = firstMatch(TECH_LOW, text))) return result('low', category, 0.55);
  return result('info', 'general', 0.3);
}

export const isAlertLevel = (level: string | undefined) => level === 'critical' || level === 'high';

export interface ThreatCarrier { threat?: ThreatClassification; tier?: number }

/**
 * Story-level threat: the highest level, the most frequent category (first met on a tie) and the confidence
 * weighted by 6 - min(tier, 5). `tierOf` gives a headline's tier; without one a headline weighs 1.
 */
export function aggregateThreat<T extends ThreatCarrier>(items: readonly T[], tierOf?: (item: T) => number | undefined): ThreatClassification {
  let best: ThreatClassification | null = null;
  const categoryCounts = new Map<string, number>();
  let weighted = 0;
  let weights = 0;
  for (const item of items) {
    const threat = item.threat;
    if (!threat) continue;
    if (!best || THREAT_LEVEL_WEIGHT[threat.level] > THREAT_LEVEL_WEIGHT[best.level]) best = threat;
    categoryCounts.set(threat.category, (categoryCounts.get(threat.category) ?? 0) + 1);
    const tier = tierOf ? tierOf(item) : item.tier;
    const weight = typeof tier === 'number' ? 6 - Math.min(tier, 5) : 1;
    weighted += threat.confidence * weight;
    weights += weight;
  }
  if (!best) return result('info', 'general', 0.3);
  let category = best.category;
  let most = 0;
  for (const [c, n] of categoryCounts) if (n > most) { most = n; category = c; }
  return { level: best.level, category, confidence: weights > 0 ? weighted / weights : 0, source: 'keyword' };
}

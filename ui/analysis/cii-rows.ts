// What a row of the Country Instability panel says for a score: level mark, trend text, bar colour. Pure.
import type { CiiLevel, CountryScore } from './cii-score';

export const LEVEL_MARK: Readonly<Record<CiiLevel, string>> = {
  critical: '🔴', high: '🟠', elevated: '🟡', normal: '🟢', low: '⚪',
};

export const LEVEL_COLOUR: Readonly<Record<CiiLevel, string>> = {
  critical: 'var(--critical)', high: 'var(--high)', elevated: 'var(--elevated)', normal: 'var(--low)', low: 'var(--text-muted)',
};

export function trendText(score: Pick<CountryScore, 'trend' | 'change24h'>): string {
  if (score.trend === 'rising' && score.change24h > 0) return `↑${score.change24h}`;
  if (score.trend === 'falling') return `↓${Math.abs(score.change24h)}`;
  return '→';
}

/** Only countries with some signal are listed. */
export const listedScores = (scores: readonly CountryScore[]): CountryScore[] => scores.filter((s) => s.score > 0);

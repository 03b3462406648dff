// What a row of the Country Instability panel says for a score: level mark, trend text, bar colour. Pure.
import type { CiiLevel, CountryScore } from './cii-score';

export const LEVEL_MARK: Readonly<Record<CiiLevel, string>> = {
  critical: '🔴', high: '🟠', elevated: '🟡', normal: '🟢', low: '⚪',
};

export const LEVEL_COLOUR: Readonly<Record<CiiLevel, string>> = {
  critical: '#ff4444', high: '#ff8800', elevated: '#ffcc00', normal: '#44bb66', low: '#888888',
};

export function trendText(score: Pick<CountryScore, 'trend' | 'change24h'>): string {
  if (score.trend === 'rising' && score.change24h > 0) return `↑${score.change24h}`;
  if (score.trend === 'falling') return `↓${Math.abs(score.change24h)}`;
  return '→';
}

/** Only countries with some signal are listed. */
export const listedScores = (scores: readonly CountryScore[]): CountryScore[] => scores.filter((s) => s.score > 0);

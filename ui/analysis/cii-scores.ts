// Scores of every country the index knows, from the intake state. Pure: reading never moves the previous
// scores (their owner does, see previous-scores.ts).
import type { CountryIndex } from '../map/country-geometry';
import { countriesWithData, countryRecord, hotspotActivity, type CiiState } from './cii-intake';
import { componentsOf, levelOf, scoreFrom, trendOf, type CountryScore, type FocalUrgency } from './cii-score';
import { TRACKED_BY_CODE, TRACKED_COUNTRIES } from './cii-tables';
import { emptyCountryRecord } from './cii-inputs';
import { UNKNOWN_COUNTRY } from './country-resolve';

export interface ScoreReading {
  now: number;
  previous: ReadonlyMap<string, number>;
  focalUrgency?: ReadonlyMap<string, FocalUrgency>;
}

export function countryName(index: CountryIndex | null, code: string): string {
  return TRACKED_BY_CODE.get(code)?.name ?? index?.byCode.get(code)?.name ?? index?.firstNameByCode.get(code) ?? code;
}

/** Score records of the tracked countries and of every country with data, highest first. */
export function computeCountryScores(state: CiiState, index: CountryIndex | null, reading: ScoreReading): CountryScore[] {
  const codes = new Set(TRACKED_COUNTRIES.map((c) => c.code));
  for (const code of countriesWithData(state)) if (code !== UNKNOWN_COUNTRY) codes.add(code);
  const scores: CountryScore[] = [];
  for (const code of codes) {
    const input = {
      code, record: countryRecord(state, code) ?? emptyCountryRecord(), hotspotActivity: hotspotActivity(state, code),
      focalUrgency: reading.focalUrgency?.get(code), now: reading.now,
    };
    const components = componentsOf(input, true);
    const score = scoreFrom(input, components);
    scores.push({
      code, name: countryName(index, code), score, level: levelOf(score), ...trendOf(score, reading.previous.get(code)),
      components, lastUpdated: new Date(reading.now),
    });
  }
  // ties keep a stable order by code so the list does not shuffle between refreshes
  return scores.sort((a, b) => b.score - a.score || a.code.localeCompare(b.code));
}

/** One country's score from unrounded components, or null when no input speaks for it. */
export function computeCountryScore(state: CiiState, code: string, reading: Omit<ScoreReading, 'previous'>): number | null {
  const record = countryRecord(state, code);
  if (!record) return null;
  const input = { code, record, hotspotActivity: hotspotActivity(state, code), focalUrgency: reading.focalUrgency?.get(code), now: reading.now };
  return scoreFrom(input, componentsOf(input, false));
}

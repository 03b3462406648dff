// Builders shared by the analysis tests: a story and a country record with only the fields a case sets.
import type { ClusteredEvent, StorySource } from '../news/types';
import { emptyCountryRecord, type CountryRecord } from './cii-inputs';

export const NOW = Date.UTC(2026, 5, 1, 12);
export const HOUR = 3_600_000;

export function story(over: Partial<ClusteredEvent> & { id: string; primaryTitle: string }): ClusteredEvent {
  const sources: StorySource[] = over.topSources ?? [{ name: 'Reuters', tier: 1, url: '' }];
  return {
    primarySource: sources[0]?.name ?? 'Reuters', primaryLink: '', sourceCount: sources.length, topSources: sources,
    allItems: [], firstSeen: new Date(NOW - HOUR), lastUpdated: new Date(NOW), isAlert: false,
    threat: { level: 'medium', category: 'general', confidence: 0.5, source: 'keyword' }, ...over,
  };
}

export const record = (over: Partial<CountryRecord> = {}): CountryRecord => ({ ...emptyCountryRecord(), ...over });

/** `n` copies of an item, for counts. */
export const times = <T>(n: number, item: T): T[] => Array.from({ length: n }, () => item);

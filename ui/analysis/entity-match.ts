// Which catalogue entities a headline names. Titles are split into words once; every alias and keyword is
// looked up by its first word and confirmed by comparing the exact text it spans, so matches are whole words
// and no catalogue text ever reaches a regular expression. Pure.
import type { ClusteredEvent } from '../news/types';
import { ENTITY_CATALOGUE, type Entity } from './entity-catalogue';

export interface EntityMatch {
  entityId: string;
  matchedText: string;
  matchType: 'alias' | 'keyword';
  /** 0..1, the one confidence scale every analysis reads. */
  confidence: number;
  /** Character offset of the first occurrence in the title. */
  position: number;
}

export interface StoryEntities {
  clusterId: string;
  title: string;
  entities: EntityMatch[];
  primaryEntity: string | null;
  relatedEntityIds: string[];
}

interface Word { text: string; start: number; end: number }
interface Key { text: string; words: number; entityIds: string[] }

export interface EntityIndex {
  byId: ReadonlyMap<string, Entity>;
  /** First word of an alias key to the keys starting with it. */
  aliasesByFirstWord: ReadonlyMap<string, Key[]>;
  keywordsByFirstWord: ReadonlyMap<string, Key[]>;
}

const MIN_KEY_LENGTH = 3;
const WORD = /[\p{L}\p{N}]+/gu;

function wordsOf(lowerText: string): Word[] {
  const out: Word[] = [];
  for (const m of lowerText.matchAll(WORD)) out.push({ text: m[0], start: m.index!, end: m.index! + m[0].length });
  return out;
}

function addKey(map: Map<string, Key[]>, seen: Map<string, Key>, rawKey: string, entityId: string): void {
  const text = rawKey.trim().toLowerCase();
  if (text.length < MIN_KEY_LENGTH) return;
  const words = wordsOf(text);
  // A key must start and end on a word so it can be confirmed at word boundaries.
  if (words.length === 0 || words[0]!.start !== 0 || words[words.length - 1]!.end !== text.length) return;
  const existing = seen.get(text);
  if (existing) {
    if (!existing.entityIds.includes(entityId)) existing.entityIds.push(entityId);
    return;
  }
  const key: Key = { text, words: words.length, entityIds: [entityId] };
  seen.set(text, key);
  const first = words[0]!.text;
  const list = map.get(first);
  if (list) list.push(key); else map.set(first, [key]);
}

export function buildEntityIndex(catalogue: readonly Entity[] = ENTITY_CATALOGUE): EntityIndex {
  const aliases = new Map<string, Key[]>();
  const keywords = new Map<string, Key[]>();
  const seenAliases = new Map<string, Key>();
  const seenKeywords = new Map<string, Key>();
  for (const e of catalogue) {
    for (const k of [e.id, e.name, ...e.aliases]) addKey(aliases, seenAliases, k, e.id);
    for (const k of e.keywords) addKey(keywords, seenKeywords, k, e.id);
  }
  // At one position the longest key is the match ("saudi arabia" over "saudi").
  for (const map of [aliases, keywords]) for (const list of map.values()) list.sort((a, b) => b.text.length - a.text.length);
  return { byId: new Map(catalogue.map((e) => [e.id, e])), aliasesByFirstWord: aliases, keywordsByFirstWord: keywords };
}

let defaultIndex: EntityIndex | null = null;
/** The catalogue's index, built once on first use. */
export const entityIndex = (): EntityIndex => (defaultIndex ??= buildEntityIndex());

/** Every key found in the title with the offset of its first occurrence, in title order. */
function findKeys(lower: string, words: Word[], byFirst: ReadonlyMap<string, Key[]>): Array<{ key: Key; position: number }> {
  const found: Array<{ key: Key; position: number }> = [];
  const done = new Set<Key>();
  for (let i = 0; i < words.length; i++) {
    const candidates = byFirst.get(words[i]!.text);
    if (!candidates) continue;
    for (const key of candidates) {
      if (done.has(key) || i + key.words > words.length) continue;
      const start = words[i]!.start;
      if (lower.slice(start, words[i + key.words - 1]!.end) !== key.text) continue;
      done.add(key);
      found.push({ key, position: start });
    }
  }
  return found;
}

// The catalogue's answers by title: every refresh brings the same headlines again.
const titleMemo = new Map<string, EntityMatch[]>();
const TITLE_MEMO_LIMIT = 20_000;

/** Entities a title names, best first: aliases (0.95 for keys over 4 characters, else 0.85), then keywords (0.7). */
export function extractEntitiesFromTitle(title: string, index: EntityIndex = entityIndex()): EntityMatch[] {
  if (index !== entityIndex()) return matchTitle(title, index);
  const key = String(title ?? '');
  let found = titleMemo.get(key);
  if (!found) {
    if (titleMemo.size >= TITLE_MEMO_LIMIT) titleMemo.clear();
    found = matchTitle(key, index);
    titleMemo.set(key, found);
  }
  return found.map((m) => ({ ...m }));
}

function matchTitle(title: string, index: EntityIndex): EntityMatch[] {
  const lower = String(title ?? '').toLowerCase();
  const words = wordsOf(lower);
  const byEntity = new Map<string, EntityMatch>();
  for (const { key, position } of findKeys(lower, words, index.aliasesByFirstWord)) {
    const confidence = key.text.length > 4 ? 0.95 : 0.85;
    for (const entityId of key.entityIds) {
      const held = byEntity.get(entityId);
      // The entity's first occurrence decides, as a search from the title's start would.
      if (!held || position < held.position) byEntity.set(entityId, { entityId, matchedText: key.text, matchType: 'alias', confidence, position });
    }
  }
  for (const { key, position } of findKeys(lower, words, index.keywordsByFirstWord)) {
    for (const entityId of key.entityIds) {
      if (!byEntity.has(entityId)) byEntity.set(entityId, { entityId, matchedText: key.text, matchType: 'keyword', confidence: 0.7, position });
    }
  }
  return [...byEntity.values()].sort((a, b) => b.confidence - a.confidence || a.position - b.position);
}

const EXTRA_HEADLINES = 5;
const EXTRA_HEADLINE_FACTOR = 0.9;

export function extractEntitiesFromCluster(story: ClusteredEvent, index: EntityIndex = entityIndex()): StoryEntities {
  const found = new Map<string, EntityMatch>();
  for (const m of extractEntitiesFromTitle(story.primaryTitle, index)) found.set(m.entityId, m);
  const items = story.allItems ?? [];
  if (items.length > 1) {
    for (const item of items.slice(0, EXTRA_HEADLINES)) {
      for (const m of extractEntitiesFromTitle(item.title, index)) {
        if (!found.has(m.entityId)) found.set(m.entityId, { ...m, confidence: m.confidence * EXTRA_HEADLINE_FACTOR });
      }
    }
  }
  const entities = [...found.values()].sort((a, b) => b.confidence - a.confidence);
  const related = new Set<string>();
  for (const m of entities) for (const id of index.byId.get(m.entityId)?.related ?? []) related.add(id);
  return {
    clusterId: story.id, title: story.primaryTitle, entities,
    primaryEntity: entities[0]?.entityId ?? null, relatedEntityIds: [...related],
  };
}

export function getEntitiesForClusters(stories: readonly ClusteredEvent[], index: EntityIndex = entityIndex()): Map<string, StoryEntities> {
  return new Map(stories.map((s) => [s.id, extractEntitiesFromCluster(s, index)]));
}

export interface EntityNews { clusterId: string; title: string; confidence: number }

const RELATED_FACTOR = 0.8;

/** Stories naming the entity, else naming one of its related entities (at 0.8 of the confidence); best first. */
export function findNewsForEntity(entityId: string, storyEntities: Iterable<StoryEntities>, index: EntityIndex = entityIndex()): EntityNews[] {
  const related = index.byId.get(entityId)?.related ?? [];
  const out: EntityNews[] = [];
  for (const s of storyEntities) {
    const direct = s.entities.find((m) => m.entityId === entityId);
    if (direct) { out.push({ clusterId: s.clusterId, title: s.title, confidence: direct.confidence }); continue; }
    const viaRelated = s.entities.find((m) => related.includes(m.entityId));
    if (viaRelated) out.push({ clusterId: s.clusterId, title: s.title, confidence: viaRelated.confidence * RELATED_FACTOR });
  }
  return out.sort((a, b) => b.confidence - a.confidence);
}

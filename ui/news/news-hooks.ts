// Where later stages of the news pipeline (trending keywords, breaking alerts) hear about fresh headlines
// without the ingestion knowing them: each registers a listener; a failing listener does not stop the others.
import type { NewsItem } from './types';

export type NewsHookName = 'trending' | 'breaking';
type Listener = (items: NewsItem[]) => void;

const listeners: Record<NewsHookName, Set<Listener>> = { trending: new Set(), breaking: new Set() };

/** Adds a listener; returns the function that removes it. */
export function addNewsHook(name: NewsHookName, listener: Listener): () => void {
  listeners[name].add(listener);
  return () => { listeners[name].delete(listener); };
}

export function emitNewsHook(name: NewsHookName, items: NewsItem[]): void {
  for (const listener of [...listeners[name]]) {
    try { listener(items); } catch (error) { console.warn(`[News] ${name} listener failed:`, error); }
  }
}

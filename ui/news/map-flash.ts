// Flashes the map where fresh headlines happen: the intel hotspot or conflict zone whose keywords a headline
// mentions most. A headline that names no place flashes nothing.
import { matchesKeyword, tokenizeTitle } from './word-match';
import type { NewsItem } from './types';

export interface FlashPlace { lat: number; lon: number; keywords: readonly string[] }

export const FLASH_MEMORY_MS = 600_000;

/** The place with the most keyword matches (3+ characters), the first on a tie; null when nothing matches. */
export function pickFlashPlace(title: string, places: readonly FlashPlace[]): FlashPlace | null {
  const tokens = tokenizeTitle(title);
  let best: FlashPlace | null = null;
  let bestCount = 0;
  for (const place of places) {
    let count = 0;
    for (const kw of place.keywords) if (kw.length >= 3 && matchesKeyword(tokens, kw)) count++;
    if (count > bestCount) { best = place; bestCount = count; }
  }
  return best;
}

export class MapFlasher {
  private readonly flashed = new Map<string, number>();

  constructor(private readonly places: () => readonly FlashPlace[], private readonly now: () => number = () => Date.now()) {}

  /** Calls `flash` once per place-bearing headline not flashed in the last 10 minutes. */
  flashHeadlines(items: readonly NewsItem[], flash: (lat: number, lon: number) => void): number {
    const now = this.now();
    for (const [key, at] of this.flashed) if (now - at > FLASH_MEMORY_MS) this.flashed.delete(key);
    const places = this.places();
    let count = 0;
    for (const item of items) {
      const key = `${item.source}|${item.link || item.title}`;
      if (this.flashed.has(key)) continue;
      this.flashed.set(key, now);
      const place = pickFlashPlace(item.title, places);
      if (!place) continue;
      flash(place.lat, place.lon);
      count++;
    }
    return count;
  }
}

import { describe, expect, it, vi } from 'vitest';
import { MapFlasher, pickFlashPlace } from './map-flash';
import type { NewsItem } from './types';

const places = [
  { lat: 1, lon: 1, keywords: ['taiwan', 'strait'] },
  { lat: 2, lon: 2, keywords: ['ukraine', 'kharkiv', 'russia'] },
];
const item = (title: string, link = ''): NewsItem => ({ source: 'S', title, link, pubDate: new Date(0), isAlert: false });

describe('map flash', () => {
  it.each([
    ['Drones hit Kharkiv as Russia presses on', 2],
    ['Taiwan Strait patrols increase', 1],
    ['Bakery wins award', null],
    ['UK ok', null],
  ])('%s → %s', (title, lat) => {
    expect(pickFlashPlace(title, places)?.lat ?? null).toBe(lat);
  });

  it('flashes each headline once per 10 minutes and never the first place for an unplaced headline', () => {
    let now = 0;
    const flasher = new MapFlasher(() => places, () => now);
    const flash = vi.fn();
    expect(flasher.flashHeadlines([item('Kharkiv shelled', 'a'), item('Local fair opens', 'b')], flash)).toBe(1);
    expect(flash).toHaveBeenCalledWith(2, 2);
    flasher.flashHeadlines([item('Kharkiv shelled', 'a')], flash);
    expect(flash).toHaveBeenCalledTimes(1);
    now = 600_001;
    flasher.flashHeadlines([item('Kharkiv shelled', 'a')], flash);
    expect(flash).toHaveBeenCalledTimes(2);
  });
});

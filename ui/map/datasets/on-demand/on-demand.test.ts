// The datasets loaded on demand: the place-name lookups and the happiness table.
import { describe, expect, it } from 'vitest';
import PLACE_NAMES, { sanitizeHebrew, translateLocation } from './oref-locations';
import placeNamesSource from './oref-locations.ts?raw';
import WORLD_HAPPINESS from './world-happiness';
import SPECIES from './species-recoveries';
import { loadOrefLocations, loadWorldHappiness } from './on-demand';

describe('civil-defence place names', () => {
  it('finds a name written with joiners, direction marks and a Unicode minus as the clean one', () => {
    expect(translateLocation('תל אביב - מרכז העיר')).toBe('Tel Aviv - City Center');
    expect(translateLocation('\u200Fתל  אביב \u2212 מרכז\u200D העיר\uFEFF ')).toBe('Tel Aviv - City Center');
    expect(translateLocation('באר שבע \u2013 דרום')).toBe('Beersheba - South');
  });

  it('returns unknown and empty input unchanged, and never answers prototype names', () => {
    expect(translateLocation('')).toBe('');
    expect(translateLocation('מקום שאינו קיים')).toBe('מקום שאינו קיים');
    expect(translateLocation('constructor')).toBe('constructor');
    expect(translateLocation('__proto__')).toBe('__proto__');
  });

  it('keys the table by sanitised Hebrew names and answers with English ones', () => {
    for (const [key, english] of Object.entries(PLACE_NAMES)) {
      expect(sanitizeHebrew(key)).toBe(key);
      expect(key, english).toMatch(/[\u0590-\u05FF]/);
      expect(english.trim(), key).not.toBe('');
      expect(english, key).not.toMatch(/[\u0590-\u05FF]/);
    }
    // a repeated name would silently overwrite the earlier row, so every row must add a key
    const table = placeNamesSource.slice(placeNamesSource.indexOf('TABLE = `'), placeNamesSource.indexOf('`;'));
    const rows = table.split('\n').filter((line) => line.indexOf('|') > 0);
    expect(rows.length).toBe(Object.keys(PLACE_NAMES).length);
    // guard against rows lost in an edit
    expect(Object.keys(PLACE_NAMES).length).toBeGreaterThanOrEqual(1380);
    expect(translateLocation('בית חנון'), 'places in Gaza are not home-front alert areas').toBe('בית חנון');
  });
});

describe('world happiness', () => {
  it('holds 152 countries on a 0 to 10 scale, Finland highest and Afghanistan lowest', () => {
    const entries = Object.entries(WORLD_HAPPINESS.scores);
    expect(entries).toHaveLength(152);
    for (const [code, score] of entries) {
      expect(code).toMatch(/^[A-Z]{2}$/);
      expect(score).toBeGreaterThanOrEqual(0);
      expect(score).toBeLessThanOrEqual(10);
    }
    expect(WORLD_HAPPINESS).toMatchObject({ year: 2024, source: 'World Happiness Report 2025' });
    expect(WORLD_HAPPINESS.scores.FI).toBe(7.736);
    expect(WORLD_HAPPINESS.scores.AF).toBe(2.064);
    expect(Math.max(...entries.map(([, s]) => s))).toBe(7.736);
    expect(Math.min(...entries.map(([, s]) => s))).toBe(2.064);
  });
});

describe('on-demand loading', () => {
  it('loads each module once and shares it', async () => {
    const [a, b] = await Promise.all([loadOrefLocations(), loadOrefLocations()]);
    expect(a).toBe(b);
    expect(await loadWorldHappiness()).toBe(WORLD_HAPPINESS);
    expect(SPECIES.map((s) => s.id)).toEqual(['bald-eagle', 'humpback-whale', 'giant-panda', 'southern-white-rhino', 'gray-wolf',
      'peregrine-falcon', 'american-alligator', 'arabian-oryx', 'california-condor', 'mountain-gorilla']);
  });
});

import { describe, expect, it } from 'vitest';
import { GEO_HUBS, locateHeadline } from './hubs';
import { matchesKeyword, tokenizeTitle } from './word-match';

describe('tokenizeTitle / matchesKeyword', () => {
  it('splits punctuation into sub-pieces', () => {
    const t = tokenizeTitle('U.S. troops, "Kyiv"!');
    expect(t.words).toEqual(['u.s', 'troops', 'kyiv']);
    expect([...t.set]).toEqual(expect.arrayContaining(['u.s', 'u', 's', 'troops', 'kyiv']));
  });

  it.each([
    ['Ukrainians flee the front', 'ukraine', true],
    ['Iranian drones', 'iran', true],
    ['Syrian army', 'syria', true],
    ['Cuban exiles', 'cuba', true], // keyword of 4 characters extends
    ['USA and the UK', 'uk', true],
    ['Ukulele festival', 'uk', false], // short keywords match only identical words
    ['Trumpet player', 'trump', false],
    ['Fighting in the Gaza Strip', 'gaza strip', true],
    ['Strip club in Gaza', 'gaza strip', false],
    ["North Korea's missile test", 'north korea', true], // possessive does not stop a phrase
    ["The White House's response", 'white house', true],
    ['Anything', '', false],
    ['Anything', '   ', false],
    ['Война в Украине', 'ukraine', false],
  ])('%s ~ %s → %s', (title, keyword, expected) => {
    expect(matchesKeyword(tokenizeTitle(title), keyword)).toBe(expected);
  });
});

describe('locateHeadline', () => {
  it('has 110 hubs with unique ids and the two given rows', () => {
    expect(GEO_HUBS).toHaveLength(110);
    expect(new Set(GEO_HUBS.map((h) => h.id)).size).toBe(110);
    expect(GEO_HUBS.find((h) => h.id === 'nato-hq')).toMatchObject({ lat: 50.8796, lon: 4.4284, type: 'organization', tier: 'critical' });
  });

  it('ranks by keyword length, type and tier', () => {
    const matches = locateHeadline('Houthis fire on ships in the Red Sea near Yemen');
    // A hub is scored by its first keyword found in index order: Yemen by "yemen" (5 chars: 0.6 + 0.1 + 0.1),
    // the Red Sea by "red sea" (7 chars: 0.75 + 0.1 + 0.1).
    expect(matches.map((m) => [m.hub.id, Number(m.confidence.toFixed(2))])).toEqual([['redsea', 0.95], ['yemen', 0.8]]);
  });

  it('finds nothing in an unrelated headline', () => {
    expect(locateHeadline('Local bakery wins bread award')).toEqual([]);
  });
});

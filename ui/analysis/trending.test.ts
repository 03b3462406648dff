// Trending keywords and breaking alerts over synthetic timelines: a clock the test moves, headlines with
// chosen publication times and sources.
import { describe, expect, it, vi } from 'vitest';
import type { NewsItem } from '../news/types';
import { TrendingConfigStore, normalizeTrendingConfig, DEFAULT_TRENDING_CONFIG, type TrendingConfig } from './trending-config';
import { TrendingKeywords, entityKeyOf, looksLikeEntity, sameTokens, type TrendingDeps, type TrendingHeadline } from './trending-keywords';
import { extractTerms, stripPublisherSuffix } from './trending-words';
import { BreakingAlerts, alertIdOf, normalizeBreakingSettings, type BreakingAlertSettings } from './trending-breaking';

const T0 = Date.UTC(2026, 5, 1, 12);
const MIN = 60_000;
const HOUR = 60 * MIN;
const DAY = 24 * HOUR;

function tracker(over: Partial<TrendingDeps> = {}, config: Partial<TrendingConfig> = {}) {
  const clock = { now: T0 };
  const deps: TrendingDeps = { now: () => clock.now, config: () => ({ ...DEFAULT_TRENDING_CONFIG, autoSummarize: false, ...config }), random: () => 0.5, ...over };
  return { clock, t: new TrendingKeywords(deps) };
}

/** `n` headlines naming `term`, alternating between the given sources, published `agoMs` before the clock. */
const mentions = (term: string, n: number, sources: string[], publishedAt: number, tag = ''): TrendingHeadline[] =>
  Array.from({ length: n }, (_, i) => ({
    title: `Fighting near ${term[0]!.toUpperCase()}${term.slice(1)} port escalates ${tag}${i}`, source: sources[i % sources.length]!, link: `https://e.example/${tag}${term}${i}`, pubDate: new Date(publishedAt - i * MIN),
  }));

const spikedTerms = async (t: TrendingKeywords) => {
  await t.idle();
  return t.drainSignals().map((s) => s.data.term);
};

describe('term extraction', () => {
  it.each([
    ['Apple unveils new iPhone - The Verge', 'Apple unveils new iPhone'],
    ['Markets fall - Analysts say. More later', 'Markets fall - Analysts say. More later'],
    ['Nothing to strip', 'Nothing to strip'],
  ])('publisher suffix of %j', (title, expected) => expect(stripPublisherSuffix(title)).toBe(expected));

  it('finds identifiers in any case, leader names as whole words, and skips noise', () => {
    const terms = extractTerms('Patch for cve-2024-12345 as Putin and apt29 meet officials');
    const byKey = Object.fromEntries(terms.map((x) => [x.key, x]));
    expect(byKey['cve-2024-12345']).toEqual({ key: 'cve-2024-12345', display: 'CVE-2024-12345', entity: true });
    expect(byKey['apt29']?.display).toBe('APT29');
    expect(byKey['putin']?.entity).toBe(true);
    expect(extractTerms('Reinputing data').some((x) => x.key === 'putin')).toBe(false);
  });
});

describe('spike detection over a timeline', () => {
  it('cold start: 5 mentions need two sources, basis and confidence as stated', async () => {
    const one = tracker();
    one.t.ingest(mentions('odesa', 5, ['A'], T0));
    expect(await spikedTerms(one.t)).toEqual([]);

    const two = tracker();
    two.t.ingest(mentions('odesa', 5, ['A', 'B'], T0));
    await two.t.idle();
    const [signal, ...rest] = two.t.drainSignals().filter((s) => s.data.term === 'odesa');
    expect(rest).toEqual([]);
    expect(signal).toMatchObject({
      id: expect.stringMatching(/^sig-\d+-[0-9a-z]{6}$/), type: 'keyword_spike', confidence: 0.7,
      title: '"odesa" Trending - 5 mentions in 2h',
      description: 'odesa is appearing across 2 sources (5 mentions in 2h).',
      data: { term: 'odesa', newsVelocity: 5, sourceCount: 2, explanation: 'odesa: 5 mentions across 2 sources (cold-start threshold)' },
    });
    expect(signal!.data.multiplier).toBeUndefined();
  });

  it.each([
    // 10 earlier mentions: 1.43/day, and 6 > 4.29 spikes; 17: 2.43/day, and 6 < 7.29 does not
    [10, true],
    [17, false],
  ])('against a baseline of %i mentions in the week before', async (earlier, spikes) => {
    const { clock, t } = tracker();
    t.ingest(mentions('kherson', earlier, ['A', 'B'], T0 - 3 * DAY, 'old'));
    clock.now += HOUR; // the baseline is recomputed at most hourly
    t.ingest(mentions('kherson', 6, ['A', 'B'], clock.now, 'new'));
    await t.idle();
    const signal = t.drainSignals().find((s) => s.data.term === 'kherson');
    expect(signal !== undefined).toBe(spikes);
    if (signal) expect(signal.data.explanation).toBe('kherson: 6 mentions across 2 sources (4.2x baseline)');
  });

  it('counts by publication time: a first load of last week\'s backlog makes no spike', async () => {
    const { clock, t } = tracker();
    t.ingest(mentions('mariupol', 12, ['A', 'B', 'C'], T0 - 2 * DAY));
    expect(await spikedTerms(t)).toEqual([]);
    // future dates count as now, not later, and do not escape the window
    clock.now += HOUR;
    t.ingest(mentions('mariupol', 3, ['A', 'B'], clock.now + 5 * DAY, 'future'));
    expect(await spikedTerms(t)).toEqual([]);
  });

  it('the same headline from a second fetch is not counted twice; a term spikes again only after 30 minutes', async () => {
    const { clock, t } = tracker();
    const batch = mentions('sumy', 4, ['A', 'B'], T0);
    t.ingest(batch);
    t.ingest(batch);
    expect(await spikedTerms(t)).toEqual([]);
    t.ingest(mentions('sumy', 1, ['C'], T0, 'x'));
    expect(await spikedTerms(t)).toContain('sumy');
    clock.now += 29 * MIN;
    t.ingest(mentions('sumy', 20, ['D', 'E'], clock.now, 'y'));
    expect(await spikedTerms(t)).not.toContain('sumy');
    clock.now += 2 * MIN;
    t.ingest(mentions('sumy', 1, ['F'], clock.now, 'z'));
    expect(await spikedTerms(t)).toContain('sumy');
  });

  it('all-digit terms and blocked terms never spike', async () => {
    const { t } = tracker({}, { blockedTerms: ['odesa'] });
    t.ingest(Array.from({ length: 8 }, (_, i) => ({ title: `Odesa 1945 Memorial ${i}`, source: i % 2 ? 'A' : 'B', pubDate: new Date(T0) })));
    const terms = await spikedTerms(t);
    expect(terms).not.toContain('1945');
    expect(terms).not.toContain('odesa');
    expect(terms).toContain('memorial');
  });

  it('summarises at most 5 spikes an hour with the stated context', async () => {
    const summarize = vi.fn(async (_titles: string[], _context: string) => 'A one-paragraph summary.');
    const { t } = tracker({ summarize }, { autoSummarize: true });
    const words = ['alpha', 'bravo', 'charlie', 'delta', 'echo', 'foxtrot'];
    t.ingest(words.flatMap((w) => mentions(w, 5, ['A', 'B'], T0, w)));
    await t.idle();
    const signals = t.drainSignals();
    const summarised = signals.filter((s) => s.description === 'A one-paragraph summary.');
    expect(summarize).toHaveBeenCalledTimes(5);
    expect(summarised.length).toBe(5);
    expect(summarize.mock.calls[0]![1]).toMatch(/^Breaking: "\w+" mentioned \d+x in 2h \(cold-start threshold\)$/);
  });
});

describe('entity checks', () => {
  it.each([
    ['war', 'Warsaw Pact', false],
    ['warsaw', 'Warsaw Pact', true],
    ['gaza strip', 'Gaza', true],
    ['kim', 'Kim Jong Un', true],
  ])('%j against entity %j', (term, entity, same) => expect(sameTokens(term, entity)).toBe(same));

  it('the model\'s entities decide, compared as whole tokens', async () => {
    const entities = vi.fn(async (texts: string[]) => texts.map(() => [{ text: 'Warsaw', type: 'B-LOC', confidence: 0.9 }]));
    const { t } = tracker({ entities: () => entities });
    t.ingest(Array.from({ length: 5 }, (_, i) => ({ title: `War games near Warsaw border ${i}`, source: i % 2 ? 'A' : 'B', pubDate: new Date(T0) })));
    const terms = await spikedTerms(t);
    expect(terms).toContain('warsaw');
    expect(terms).not.toContain('war');
    expect(terms).not.toContain('games');
  });

  it.each([
    ['odesa', ['Strikes hit Odesa again', 'Port of Odesa closed'], true],
    ['strikes', ['Drone strikes hit port', 'Overnight strikes reported'], false],
    ['nato', ['NATO meets', 'NATO summit'], true],
  ])('without a model, spelling decides for %j', (term, titles, passes) => expect(looksLikeEntity(term, titles)).toBe(passes));

  it('enrichment sends only new headlines, in batches of 20, at most two at once', async () => {
    let inFlight = 0;
    let most = 0;
    const seen: string[] = [];
    const entities = async (texts: string[]) => {
      seen.push(...texts);
      inFlight++;
      most = Math.max(most, inFlight);
      await new Promise((r) => setTimeout(r, 5));
      inFlight--;
      return texts.map(() => [{ text: '2024', type: 'MISC', confidence: 0.99 }, { text: '##Kyiv!', type: 'I-LOC', confidence: 0.8 }]);
    };
    const { t } = tracker({ entities: () => entities });
    const batch = Array.from({ length: 70 }, (_, i) => ({ title: `Headline number ${i}`, source: 'A', pubDate: new Date(T0) }));
    t.ingest(batch);
    t.ingest(batch);
    await t.idle();
    expect(seen.length).toBe(70);
    expect(most).toBeLessThanOrEqual(2);
    expect(entityKeyOf({ text: '##Kyiv!', type: 'I-LOC', confidence: 0.8 })).toBe('kyiv');
    expect(entityKeyOf({ text: 'Kyiv', type: 'DATE', confidence: 0.99 })).toBeNull();
  });
});

describe('trending configuration', () => {
  it('normalises what storage holds', () => {
    expect(normalizeTrendingConfig({ blockedTerms: [' Foo ', 'foo', '', 3], minSpikeCount: 0.2, spikeMultiplier: 0.5 }))
      .toEqual({ blockedTerms: ['foo'], minSpikeCount: 1, spikeMultiplier: 1, autoSummarize: true });
    const store = new TrendingConfigStore({ getItem: () => '{broken', setItem: () => { throw new Error('full'); } });
    expect(store.get()).toEqual(DEFAULT_TRENDING_CONFIG);
    expect(store.suppress('Kharkiv').blockedTerms).toEqual(['kharkiv']);
  });
});

describe('breaking alerts', () => {
  const item = (over: Partial<NewsItem> & { title: string }): NewsItem => ({
    source: 'Reuters', link: `https://reuters.example/${encodeURIComponent(over.title)}`, pubDate: new Date(T0), isAlert: true,
    threat: { level: 'high', category: 'conflict', confidence: 0.9, source: 'keyword' }, ...over,
  });
  const make = (settings: Partial<BreakingAlertSettings> = {}, tiers: Record<string, number> = {}) => {
    const clock = { now: T0 };
    const alerts = new BreakingAlerts({ now: () => clock.now, settings: () => normalizeBreakingSettings(settings), tierOf: (i) => tiers[i.source] ?? 1 });
    return { clock, alerts };
  };
  const critical = { level: 'critical', category: 'conflict', confidence: 0.9, source: 'keyword' } as const;

  it.each([
    ['just published', 0, true],
    ['14 minutes old', -14 * MIN, true],
    ['16 minutes old', -16 * MIN, false],
    ['2 minutes ahead (fast clock)', 2 * MIN, true],
    ['a day ahead', DAY, false],
  ])('a headline %s', (_name, offset, raised) => {
    const { alerts } = make();
    expect(alerts.check([item({ title: 'Missile strike', pubDate: new Date(T0 + offset) })]) !== null).toBe(raised);
  });

  it('a tier-3 keyword-classified headline raises nothing; the same classified by the server does', () => {
    const { alerts } = make({}, { Blog: 3 });
    expect(alerts.check([item({ title: 'Coup underway', source: 'Blog', threat: critical })])).toBeNull();
    expect(alerts.check([item({ title: 'Coup underway', source: 'Blog', threat: { ...critical, source: 'llm' } })])?.threatLevel).toBe('critical');
  });

  it('cool-down: a second high 30 s later is dropped, a critical one is raised; an id is not raised twice', () => {
    const { clock, alerts } = make();
    expect(alerts.check([item({ title: 'First high' })])).not.toBeNull();
    clock.now += 30_000;
    expect(alerts.check([item({ title: 'Second high', pubDate: new Date(clock.now) })])).toBeNull();
    expect(alerts.check([item({ title: 'Now critical', pubDate: new Date(clock.now), threat: critical })])).not.toBeNull();
    clock.now += 2 * MIN;
    expect(alerts.check([item({ title: 'Now critical', pubDate: new Date(clock.now), threat: critical })])).toBeNull();
  });

  it('picks the critical one, else the newest of the same level; critical-only ignores highs', () => {
    const { alerts } = make();
    const picked = alerts.check([
      item({ title: 'High older', pubDate: new Date(T0 - 5 * MIN) }), item({ title: 'High newer' }),
      item({ title: 'Critical', pubDate: new Date(T0 - 9 * MIN), threat: critical }),
    ]);
    expect(picked).toMatchObject({ headline: 'Critical', origin: 'rss_alert', threatLevel: 'critical' });
    expect(make({ sensitivity: 'critical-only' }).alerts.check([item({ title: 'High only' })])).toBeNull();
    expect(make({ enabled: false }).alerts.check([item({ title: 'Off', threat: critical })])).toBeNull();
  });

  it('non-Latin titles get distinct ids', () => {
    expect(alertIdOf('Взрыв в Киеве', 'TASS')).not.toBe(alertIdOf('Пожар в Москве', 'TASS'));
    expect(alertIdOf('انفجار في بيروت', 'X')).not.toBe(alertIdOf('زلزال في تركيا', 'X'));
  });

  it('sirens: one critical alert naming the areas, raised once per set', () => {
    const { alerts } = make();
    alerts.check([item({ title: 'Some high' })]); // the 60 s cool-down does not hold sirens back
    const sirens = [{ id: '2', title: 'Rocket fire', data: ['Sderot', 'Ashkelon', 'Netivot', 'Ofakim', 'Beersheba'] }, { id: '1', title: 'Rocket fire' }];
    expect(alerts.sirens(sirens)).toMatchObject({
      id: expect.stringMatching(/^oref:/), headline: 'Rocket fire — Sderot, Ashkelon, Netivot +2 areas', source: 'OREF Pikud HaOref',
      threatLevel: 'critical', origin: 'oref_siren',
    });
    expect(alerts.sirens([...sirens].reverse())).toBeNull();
    expect(alerts.sirens([])).toBeNull();
  });
});

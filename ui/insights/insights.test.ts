// The summary chain's order and fallbacks, story ranking, the topic search cache and tabs, the insights
// panel's brief reuse and superseded runs, and the breaking banner's rules.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { story, NOW, HOUR } from '../analysis/test-fixtures';
import type { BreakingAlert } from '../analysis/trending-breaking';
import { BreakingBanner, BREAKING_EVENT } from './breaking-banner';
import { articleAge, GdeltIntelService, INTEL_TOPICS, toneClass, type SearchAnswer } from './gdelt-intel';
import { GdeltIntelPanel } from './gdelt-intel-panel';
import { getImportanceScore, selectTopStories } from './importance';
import { FocalPassResults, type FocalPassResult } from '../analysis/focal-pass';
import { focalViewOf, theaterPostureContext } from './focal-view';
import { InsightsPanel, type InsightsDeps } from './insights-panel';
import { summarizeHeadlines, translateHeadline, type SummarizeAnswer, type SummaryChainDeps, type SummaryRequest } from './summary-chain';

const quiet = () => undefined;

describe('summary chain', () => {
  const chain = (answers: Record<string, SummarizeAnswer | Error>, available = ['aiOllama', 'aiGroq', 'aiOpenRouter'], browser?: string) => {
    const asked: SummaryRequest[] = [];
    const deps: SummaryChainDeps = {
      variant: 'full', warn: quiet, isAvailable: (f) => available.includes(f),
      request: async (body) => {
        asked.push(body);
        const a = answers[body.provider];
        if (a instanceof Error) throw a;
        return a ?? { summary: '', skipped: true };
      },
      browserModel: browser === undefined ? undefined : () => ({ modelId: 'summarization', summarize: async () => browser }),
    };
    return { deps, asked };
  };

  it('skips unavailable providers and passes over skipped, fallback, empty and failed answers', async () => {
    const { deps, asked } = chain({ groq: { summary: '', fallback: true }, openrouter: { summary: ' Brief. ', model: 'm', cached: true } }, ['aiGroq', 'aiOpenRouter']);
    expect(await summarizeHeadlines(deps, ['a', 'b'], undefined, 'ctx', 'fr')).toEqual({ summary: 'Brief.', provider: 'cache', model: 'm', cached: true });
    expect(asked.map((r) => r.provider)).toEqual(['groq', 'openrouter']);
    expect(asked[0]).toEqual({ provider: 'groq', headlines: ['a', 'b'], mode: 'brief', geoContext: 'ctx', variant: 'full', lang: 'fr' });

    const failing = chain({ ollama: new Error('500'), groq: { summary: '   ' }, openrouter: { summary: 'x', skipped: true } });
    expect(await summarizeHeadlines(failing.deps, ['a', 'b'])).toBeNull();
    expect(failing.asked).toHaveLength(3);
  });

  it('a single headline asks nobody', async () => {
    const { deps, asked } = chain({});
    expect(await summarizeHeadlines(deps, ['only one'])).toBeNull();
    expect(asked).toEqual([]);
  });

  it.each([
    ['A useful two-sentence local summary.', 'A useful two-sentence local summary.'],
    ['Too short', null],
    ['Summarize the most important headline in 2', null],
  ])('the in-interface model answering %j', async (text, expected) => {
    const { deps } = chain({}, [], text);
    expect((await summarizeHeadlines(deps, ['a', 'b']))?.summary ?? null).toBe(expected);
  });

  it('beta: a loaded local model answers first (Groq asked in the background); otherwise it starts loading and the providers answer', async () => {
    const loaded = chain({ groq: { summary: 'Cloud brief.' } }, ['aiGroq'], 'A local two-sentence summary of the day.');
    const startLoading = vi.fn();
    const summarizeLocal = vi.fn(async (_prompt: string, _modelId?: string) => 'A local two-sentence summary of the day.');
    loaded.deps.browserModel = () => ({ modelId: 'summarization', summarize: summarizeLocal });
    loaded.deps.beta = { enabled: () => true, loaded: () => true, startLoading };
    expect(await summarizeHeadlines(loaded.deps, ['a', 'b'])).toMatchObject({ provider: 'browser', model: 'summarization-beta' });
    expect(summarizeLocal.mock.calls[0]![1]).toBe('summarization-beta');
    expect(loaded.asked.map((r) => r.provider)).toEqual(['groq']);

    const cold = chain({ groq: { summary: 'Cloud brief.' } }, ['aiGroq'], 'A local two-sentence summary of the day.');
    cold.deps.beta = { enabled: () => true, loaded: () => false, startLoading };
    expect(await summarizeHeadlines(cold.deps, ['a', 'b'])).toMatchObject({ provider: 'groq', summary: 'Cloud brief.' });
    expect(startLoading).toHaveBeenCalledTimes(1);
  });

  it('translation puts the target language in variant and takes the first real answer', async () => {
    const { deps, asked } = chain({ ollama: { summary: '', fallback: true }, groq: { summary: 'Hallo Welt' } });
    expect(await translateHeadline(deps, 'Hello world', 'de')).toBe('Hallo Welt');
    expect(asked[1]).toMatchObject({ mode: 'translate', headlines: ['Hello world'], variant: 'de', lang: '', geoContext: '' });
  });
});

describe('story importance', () => {
  it('keeps single-source stories only above a score of 100', () => {
    const plain = story({ id: 'a', primaryTitle: 'Quiet day at the harbour', firstSeen: new Date(NOW) });
    expect(getImportanceScore(plain, NOW)).toBe(10);
    const important = story({ id: 'b', primaryTitle: 'Missile attack reported', firstSeen: new Date(NOW) });
    expect(getImportanceScore(important, NOW)).toBeGreaterThan(100);
    expect(selectTopStories([plain, important], 8, NOW).map((s) => s.id)).toEqual(['b']);
  });

  it.each([
    ['whole words only', 'Software award for warehouse founders in Parisian suburb', 10],
    ['12 hours old keeps half', 'Missile strike', (10 + 80 + 40) * 0.5, 12],
    ['3 hours old keeps 75 %', 'Missile strike', (10 + 80 + 40) * 0.75, 3],
    ['a future first-seen never scores above its value', 'Missile strike', 10 + 80 + 40, -5],
  ])('%s', (_name, title, expected, ageHours = 0) => {
    expect(getImportanceScore(story({ id: 'x', primaryTitle: title, firstSeen: new Date(NOW - (ageHours as number) * HOUR) }), NOW)).toBeCloseTo(expected as number);
  });

  it('at most 3 stories per lead source', () => {
    const stories = Array.from({ length: 5 }, (_, i) => story({ id: `s${i}`, primaryTitle: `Missile strike ${i}`, primarySource: 'Wire', firstSeen: new Date(NOW) }));
    expect(selectTopStories([...stories, story({ id: 'o', primaryTitle: 'Troops deployed', primarySource: 'Other', firstSeen: new Date(NOW) })], 8, NOW)).toHaveLength(4);
  });
});

describe('live intelligence topics', () => {
  const service = (answer: () => SearchAnswer | null, clock = { now: NOW }) => {
    const transport = vi.fn(async () => answer());
    return { transport, clock, svc: new GdeltIntelService(transport, () => clock.now, quiet) };
  };
  const article = (title: string) => ({ title, url: `https://e.example/${title}`, source: 'e.example', date: '20260601T110000Z' });

  it('caches good answers for 5 minutes and never caches failures or errors', async () => {
    let next: SearchAnswer | null = { articles: [article('one'), { title: 'bad', url: 'javascript:alert(1)' }] };
    const { transport, clock, svc } = service(() => next);
    expect((await svc.searchDocuments('q')).map((a) => a.title)).toEqual(['one']);
    clock.now += 4 * 60_000;
    await svc.searchDocuments('q');
    expect(transport).toHaveBeenCalledTimes(1);
    clock.now += 2 * 60_000;
    next = { error: 'rate limited' };
    expect((await svc.searchDocuments('q')).map((a) => a.title)).toEqual(['one']);
    next = null;
    expect((await svc.searchDocuments('q')).map((a) => a.title)).toEqual(['one']);
    expect(transport).toHaveBeenCalledTimes(3);
    expect(await svc.searchDocuments('other')).toEqual([]);
  });

  it.each([
    ['20260601T090000Z', '3h ago'],
    ['20260601T115500Z', '5m ago'],
    ['20260603T000000Z', 'just now'],
    ['yesterday', ''],
  ])('age of %s', (date, expected) => expect(articleAge(date, NOW)).toBe(expected));

  it.each([[-3, 'tone-negative'], [0, ''], [3, 'tone-positive'], [undefined, '']])('tone %s', (tone, cls) => expect(toneClass(tone)).toBe(cls));

  it('tabs: a late answer stays with its topic; a topic loaded 4 minutes ago shows without a request', async () => {
    const clock = { now: NOW };
    const pending = new Map<string, (a: SearchAnswer) => void>();
    const transport = vi.fn((req: { query: string }) => new Promise<SearchAnswer | null>((resolve) => pending.set(req.query, resolve)));
    const svc = new GdeltIntelService(transport, () => clock.now, quiet);
    const panel = new GdeltIntelPanel('gdelt-intel', 'Live Intelligence', { service: svc, now: () => clock.now, sleep: async () => undefined });
    const [military, cyber] = INTEL_TOPICS;
    const titles = () => [...panel.getElement().querySelectorAll('.gdelt-intel-title')].map((e) => e.textContent);
    panel.selectTopic(cyber!);
    pending.get(military!.query)!({ articles: [article('<img src=x onerror=alert(1)>military news')] });
    await new Promise((r) => setTimeout(r, 0));
    expect(titles()).toEqual([]);
    pending.get(cyber!.query)!({ articles: [article('cyber news')] });
    await new Promise((r) => setTimeout(r, 0));
    expect(titles()).toEqual(['cyber news']);
    clock.now += 4 * 60_000;
    panel.selectTopic(military!);
    expect(titles()).toEqual(['<img src=x onerror=alert(1)>military news']);
    expect(panel.getElement().querySelector('img')).toBeNull();
    expect(transport).toHaveBeenCalledTimes(2);
    panel.destroy();
  });
});

describe('insights panel', () => {
  const stories = [story({ id: 'a', primaryTitle: 'Missile strike on port', sourceCount: 3, firstSeen: new Date(NOW) }), story({ id: 'b', primaryTitle: 'Troops cross border', sourceCount: 2, firstSeen: new Date(NOW) })];
  const make = (over: Partial<InsightsDeps> = {}) => {
    const clock = { now: NOW };
    const summarize = vi.fn(async () => ({ summary: 'Brief <b>text</b>', provider: 'groq', model: 'm', cached: false }));
    const deps: InsightsDeps = {
      variant: 'world', isDesktop: true, aiEnabled: () => true, summarize, narrow: () => false, now: () => clock.now,
      cacheGet: async () => null, cacheSet: async () => undefined, ...over,
    };
    return { clock, summarize, panel: new InsightsPanel('insights', 'AI Insights', deps) };
  };

  it('reuses a brief within 120 s and shows model text as text', async () => {
    const { clock, summarize, panel } = make();
    await panel.updateInsights(stories);
    clock.now += 60_000;
    await panel.updateInsights(stories);
    expect(summarize).toHaveBeenCalledTimes(1);
    clock.now += 61_000;
    await panel.updateInsights(stories);
    expect(summarize).toHaveBeenCalledTimes(2);
    const brief = panel.getElement().querySelector('.insights-brief-text')!;
    expect(brief.textContent).toBe('Brief <b>text</b>');
    expect(brief.querySelector('b')).toBeNull();
  });

  it('full variant: waits for the focal pass over its own stories and briefs with its focal and posture context', async () => {
    const results = new FocalPassResults();
    const { panel, summarize } = make({ variant: 'full', focal: (s) => results.whenReady(s, 5_000).then(focalViewOf) });
    const point = { displayName: 'Iran', urgency: 'critical', newsMentions: 2, signalCount: 3, signalTypes: ['protest'], topHeadlines: [] };
    const pass = (over: Partial<FocalPassResult>): FocalPassResult => ({
      stories, summary: { focalPoints: [point], aiContext: 'FOCAL: Iran' }, signals: { convergenceZones: [] },
      postures: [{ theaterName: 'Iran Theater', totalAircraft: 9, postureLevel: 'elevated', strikeCapable: true, summary: '6 fighters', targetNation: 'Iran' }],
      ...over,
    }) as unknown as FocalPassResult;
    const run = panel.updateInsights(stories);
    results.publish(pass({ stories: [...stories], summary: { focalPoints: [], aiContext: 'OLDER' } as never }));
    await Promise.resolve();
    expect(summarize).not.toHaveBeenCalled();
    results.publish(pass({}));
    await run;
    expect((summarize.mock.calls[0] as unknown[])[2]).toBe('FOCAL: Iran\n\nCRITICAL MILITARY POSTURE:\nIran Theater: 9 aircraft (ELEVATED) STRIKE CAPABLE - 6 fighters Focus: Iran');
    expect(panel.getElement().querySelector('.insights-focal-name')?.textContent).toBe('Iran');
  });

  it.each([
    ['normal and not strike capable: nothing', [{ theaterName: 'Baltic', totalAircraft: 1, postureLevel: 'normal', strikeCapable: false, summary: '1 recon' }], ''],
    ['critical without focus, strike capable normal one listed too', [
      { theaterName: 'Taiwan Strait', totalAircraft: 16, postureLevel: 'critical', strikeCapable: false, summary: '16 fighters', targetNation: 'Taiwan' },
      { theaterName: 'Black Sea', totalAircraft: 3, postureLevel: 'normal', strikeCapable: true, summary: '1 tankers', targetNation: null },
    ], '\n\nCRITICAL MILITARY POSTURE:\nTaiwan Strait: 16 aircraft (CRITICAL) - 16 fighters Focus: Taiwan\nBlack Sea: 3 aircraft (NORMAL) STRIKE CAPABLE - 1 tankers'],
  ])('theatre posture context: %s', (_name, postures, expected) => {
    expect(theaterPostureContext(postures)).toBe(expected);
  });

  it('a superseded run does not render; sentiment stays with its story', async () => {
    let release: () => void = () => undefined;
    const slow = new Promise<void>((r) => { release = r; });
    const sentiment = vi.fn(async (titles: string[]) => { await slow; return titles.map((t) => (t.startsWith('Missile') ? { label: 'negative', score: 0.9 } : null)); });
    const { panel } = make({ sentiment: () => sentiment });
    const first = panel.updateInsights(stories);
    const second = panel.updateInsights([stories[1]!]);
    release();
    await Promise.all([first, second]);
    const titles = [...panel.getElement().querySelectorAll('.insights-story-title')].map((e) => e.textContent);
    expect(titles).toEqual(['Troops cross border']);
    expect(panel.getElement().querySelector('.sentiment-dot')!.className).toBe('sentiment-dot neutral');
  });
});

describe('breaking banner', () => {
  let banner: BreakingBanner | null = null;
  afterEach(() => { banner?.destroy(); banner = null; vi.useRealTimers(); });
  const alert = (id: string, level: 'critical' | 'high'): BreakingAlert => ({ id, headline: `<b>${id}</b>`, source: 'Wire', threatLevel: level, timestamp: new Date(), origin: 'rss_alert' });
  const raise = (a: BreakingAlert) => document.dispatchEvent(new CustomEvent(BREAKING_EVENT, { detail: a }));

  it('a critical alert removes the highs; at most 3 show; dismissed ids stay away; headlines are text', () => {
    const beep = vi.fn();
    banner = new BreakingBanner({ settings: () => ({ enabled: true, soundEnabled: true, desktopNotificationsEnabled: true, sensitivity: 'critical-and-high' }), targetPanel: () => 'politics', beep });
    ['h1', 'h2', 'h3'].forEach((id) => raise(alert(id, 'high')));
    expect(banner.activeIds).toEqual(['h1', 'h2', 'h3']);
    expect(document.body.classList.contains('has-breaking-alert')).toBe(true);
    raise(alert('c1', 'critical'));
    expect(banner.activeIds).toEqual(['c1']);
    expect(document.querySelector('.breaking-alert-headline')!.textContent).toBe('<b>c1</b>');
    (document.querySelector('.breaking-alert-dismiss') as HTMLButtonElement).click();
    raise(alert('c1', 'critical'));
    expect(banner.activeIds).toEqual([]);
    expect(document.body.classList.contains('has-breaking-alert')).toBe(false);
    expect(beep).toHaveBeenCalledTimes(1);
  });

  it('a high alert leaves after 30 s, with the clock stopped while the window is hidden', () => {
    vi.useFakeTimers();
    const clock = { now: NOW };
    banner = new BreakingBanner({ settings: () => ({ enabled: true, soundEnabled: false, desktopNotificationsEnabled: true, sensitivity: 'critical-and-high' }), targetPanel: () => 'politics', now: () => clock.now });
    raise(alert('h', 'high'));
    clock.now += 20_000; vi.advanceTimersByTime(20_000);
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    clock.now += 60_000; vi.advanceTimersByTime(60_000);
    expect(banner.activeIds).toEqual(['h']);
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
    clock.now += 9_000; vi.advanceTimersByTime(9_000);
    expect(banner.activeIds).toEqual(['h']);
    clock.now += 2_000; vi.advanceTimersByTime(2_000);
    expect(banner.activeIds).toEqual([]);
  });
});

import { describe, expect, it, vi } from 'vitest';
import { readClassifyAnswer, ServerClassifier } from './server-classifier';

function harness(transport: (title: string) => Promise<unknown>, variant = 'full') {
  let now = 1_000_000;
  const timers: { at: number; fn: () => void }[] = [];
  const requests: number[] = [];
  const classifier = new ServerClassifier({
    transport: async (title) => { requests.push(now); return transport(title) as never; },
    now: () => now,
    sleep: async (ms) => { now += ms; },
    random: () => 0.5, // no extra spacing
    setTimer: (fn, ms) => { timers.push({ at: now + ms, fn }); return timers.length; },
  }, variant);
  const runTimers = async (untilMs: number) => {
    const end = now + untilMs;
    for (;;) {
      timers.sort((a, b) => a.at - b.at);
      const next = timers[0];
      if (!next || next.at > end) break;
      timers.shift();
      now = Math.max(now, next.at);
      next.fn();
      for (let k = 0; k < 20; k++) await Promise.resolve();
    }
    now = Math.max(now, end);
  };
  return { classifier, runTimers, requests, advance: (ms: number) => { now += ms; } };
}

describe('readClassifyAnswer', () => {
  it.each([
    [{ classification: { category: 'military', subcategory: 'high', confidence: 0.95 } }, { level: 'high', category: 'military', confidence: 0.95, source: 'llm' }],
    [{ classification: { category: 'critical', confidence: 0 } }, { level: 'critical', category: 'general', confidence: 0.9, source: 'llm' }],
    [{ classification: { category: 'weird<b>', subcategory: 'low', confidence: 7 } }, { level: 'low', category: 'general', confidence: 1, source: 'llm' }],
    [{ classification: { category: 'cyber', subcategory: 'medium', confidence: -2 } }, { level: 'medium', category: 'cyber', confidence: 0, source: 'llm' }],
    [{ classification: { category: 'military', subcategory: 'severe' } }, null],
    [{}, null],
    [null, null],
  ])('%j → %j', (answer, expected) => {
    expect(readClassifyAnswer(answer as never)).toEqual(expected);
  });
});

describe('ServerClassifier', () => {
  it('admits a title once per 30 minutes and caps each minute', () => {
    const { classifier, advance } = harness(async () => ({}), 'finance');
    expect(classifier.shouldClassifyWithServer('Oil  Jumps ')).toBe(true);
    expect(classifier.shouldClassifyWithServer('oil jumps')).toBe(false);
    for (let k = 1; k < 40; k++) expect(classifier.shouldClassifyWithServer(`t${k}`)).toBe(true);
    expect(classifier.shouldClassifyWithServer('one too many')).toBe(false);
    advance(60_001);
    expect(classifier.shouldClassifyWithServer('one too many')).toBe(true);
    advance(1_800_001);
    expect(classifier.shouldClassifyWithServer('oil jumps')).toBe(true);
  });

  it('spaces requests at least 2 s apart and remembers answers', async () => {
    const h = harness(async () => ({ classification: { category: 'conflict', subcategory: 'high', confidence: 0.9 } }));
    const results = ['a', 'b', 'c'].map((t) => h.classifier.classifyWithServer(t));
    await h.runTimers(10_000);
    expect((await Promise.all(results)).every((r) => r?.level === 'high')).toBe(true);
    expect(h.requests[1]! - h.requests[0]!).toBeGreaterThanOrEqual(2000);
    expect(h.requests[2]! - h.requests[1]!).toBeGreaterThanOrEqual(2000);
    expect(h.classifier.rememberedAnswer('A ')?.level).toBe('high');
  });

  it('pauses 60 s after a 429 and retries the job at most twice more', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const h = harness(async () => { throw Object.assign(new Error('rate'), { statusCode: 429 }); });
    const result = h.classifier.classifyWithServer('x');
    await h.runTimers(1000);
    expect(h.requests).toHaveLength(1);
    await h.runTimers(59_000);
    expect(h.requests).toHaveLength(1); // still paused
    await h.runTimers(200_000);
    expect(h.requests).toHaveLength(3);
    expect(await result).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[Classify] 429 — pausing AI classification for 60s');
  });

  it('drops the 101st pending job', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const h = harness(() => new Promise(() => {}));
    for (let k = 0; k < 100; k++) void h.classifier.classifyWithServer(`t${k}`);
    // the first batch of 20 left the queue when it started; fill it back to 100
    for (let k = 100; k < 120; k++) void h.classifier.classifyWithServer(`t${k}`);
    expect(await h.classifier.classifyWithServer('overflow')).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[Classify] Queue full (100), dropping classification for: overflow');
  });
});

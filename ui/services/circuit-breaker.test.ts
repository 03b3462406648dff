// Breakers over the real persistent cache (jsdom local storage, no host bridge); a fake clock for cooldown and
// time-to-live arithmetic only.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getPersistentCache, setPersistentCache } from '../runtime/persistent-cache';
import { CircuitBreaker, createCircuitBreaker, getBreaker, getBreakerCooldown } from './circuit-breaker';

let clock = 1_700_000_000_000;
const now = () => clock;
const flush = () => new Promise((ok) => setTimeout(ok, 0));

beforeEach(() => {
  clock = 1_700_000_000_000;
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

const failing = () => Promise.reject(new Error('down'));

describe('CircuitBreaker', () => {
  it('cools down after two failures, sends nothing for 300 s, then tries again with the count reset', async () => {
    const breaker = new CircuitBreaker<string[]>({ name: 'Test Cooldown', now });
    let calls = 0;
    const fetcher = () => { calls++; return failing(); };
    expect(await breaker.execute(fetcher, [])).toEqual([]);
    expect(await breaker.execute(fetcher, [])).toEqual([]);
    expect(calls).toBe(2);
    expect(breaker.getStatus()).toBe('temporarily unavailable (retry in 300s)');
    clock += 299_000;
    expect(await breaker.execute(fetcher, ['default'])).toEqual(['default']);
    expect(calls).toBe(2);
    expect(breaker.getCooldownRemaining()).toBe(1);
    clock += 1_000;
    expect(breaker.isOnCooldown()).toBe(false);
    expect(breaker.state.failures).toBe(0);
    expect(await breaker.execute(() => Promise.resolve(['fresh']), [])).toEqual(['fresh']);
    expect(breaker.getDataState()).toMatchObject({ mode: 'live', timestamp: clock });
    expect(breaker.getStatus()).toBe('ok');
  });

  it('serves a stale answer at once and refreshes it in the background; a failed refresh keeps it', async () => {
    const breaker = new CircuitBreaker<string>({ name: 'Test Stale', now, cacheTtlMs: 60_000 });
    await breaker.execute(() => Promise.resolve('v1'), '');
    clock += 30_000;
    expect(await breaker.execute(failing, '')).toBe('v1'); // fresh: no request
    expect(breaker.getDataState().mode).toBe('cached');
    clock += 60_000;
    let resolveRefresh!: (v: string) => void;
    const answer = await breaker.execute(() => new Promise<string>((ok) => { resolveRefresh = ok; }), '');
    expect(answer).toBe('v1');
    resolveRefresh('v2');
    await flush();
    expect(breaker.getCached()).toBe('v2');
    clock += 120_000;
    expect(await breaker.execute(failing, '')).toBe('v2');
    await flush();
    expect(breaker.state.failures).toBe(1);
    expect(breaker.getCachedOrDefault('none')).toBe('v2');
  });

  it('with time-to-live 0 always fetches outside a cooldown, persists nothing, and serves the last answer during one', async () => {
    const breaker = new CircuitBreaker<string>({ name: 'Test NoTtl', now, cacheTtlMs: 0, persistCache: true });
    expect(breaker.persistEnabled).toBe(false);
    let calls = 0;
    await breaker.execute(async () => { calls++; return 'a'; }, '');
    await breaker.execute(async () => { calls++; return 'b'; }, '');
    expect(calls).toBe(2);
    await flush();
    expect(await getPersistentCache('breaker:Test NoTtl')).toBeNull();
    await breaker.execute(failing, '');
    await breaker.execute(failing, '');
    expect(await breaker.execute(failing, 'default')).toBe('b');
    expect(breaker.getDataState().mode).toBe('unavailable');
  });

  it('adopts a persistent copy younger than 24 hours and ignores an older one', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(clock - 5 * 60_000);
    await setPersistentCache('breaker:Test Fresh Copy', { quakes: [1] });
    vi.spyOn(Date, 'now').mockReturnValue(clock - 25 * 3_600_000);
    await setPersistentCache('breaker:Test Old Copy', { quakes: [2] });
    vi.mocked(Date.now).mockRestore();

    const fresh = new CircuitBreaker({ name: 'Test Fresh Copy', now, persistCache: true });
    let calls = 0;
    expect(await fresh.execute(async () => { calls++; return { quakes: [9] }; }, {})).toEqual({ quakes: [1] });
    expect(calls).toBe(0);
    expect(fresh.getDataState()).toMatchObject({ mode: 'cached', timestamp: clock - 5 * 60_000 });

    const old = new CircuitBreaker({ name: 'Test Old Copy', now, persistCache: true });
    expect(await old.execute(async () => ({ quakes: [3] }), {})).toEqual({ quakes: [3] });
    await flush();
    const stored = await getPersistentCache('breaker:Test Old Copy');
    expect(stored?.data).toEqual({ quakes: [3] });
  });

  it('keeps answers of different requests apart when keyed, and persists each under its own key', async () => {
    const breaker = new CircuitBreaker<string>({ name: 'Test Keyed', now, persistCache: true });
    expect(await breaker.execute(async () => 'ukraine articles', '', { cacheKey: 'query=ukraine' })).toBe('ukraine articles');
    expect(await breaker.execute(async () => 'taiwan articles', '', { cacheKey: 'query=taiwan' })).toBe('taiwan articles');
    expect(await breaker.execute(failing, '', { cacheKey: 'query=ukraine' })).toBe('ukraine articles');
    expect(breaker.getCached('query=taiwan')).toBe('taiwan articles');
    await flush();
    expect((await getPersistentCache('breaker:Test Keyed::query=taiwan'))?.data).toBe('taiwan articles');
    breaker.clearCache();
    expect(breaker.getCached('query=ukraine')).toBeNull();
  });

  it('re-raises a cancelled request without counting it', async () => {
    const breaker = new CircuitBreaker<string>({ name: 'Test Abort', now });
    const aborted = () => Promise.reject(new DOMException('The operation was aborted.', 'AbortError'));
    await expect(breaker.execute(aborted, '')).rejects.toMatchObject({ name: 'AbortError' });
    await expect(breaker.execute(aborted, '')).rejects.toMatchObject({ name: 'AbortError' });
    expect(breaker.state.failures).toBe(0);
    expect(breaker.isOnCooldown()).toBe(false);
  });

  it('reports offline states by mode', async () => {
    let offline = true;
    const breaker = new CircuitBreaker<string>({ name: 'Test Offline', now, isOffline: () => offline });
    await breaker.execute(failing, '');
    expect(breaker.getStatus()).toBe('offline mode (live API unavailable)');
    offline = false;
    await breaker.execute(async () => 'x', '');
    offline = true;
    await breaker.execute(failing, '');
    expect(breaker.getStatus()).toBe('offline mode (serving cached data)');
  });

  it('registers by name; a second breaker replaces the first; unknown names are not on cooldown', async () => {
    const first = createCircuitBreaker({ name: 'Test Registry', now, maxFailures: 1, cooldownMs: 10_000 });
    const second = createCircuitBreaker({ name: 'Test Registry', now, maxFailures: 1, cooldownMs: 10_000 });
    expect(getBreaker('Test Registry')).toBe(second);
    expect(getBreaker('Test Registry')).not.toBe(first);
    await second.execute(failing, null);
    expect(getBreakerCooldown('Test Registry')).toEqual({ onCooldown: true, remainingSeconds: 10 });
    expect(getBreakerCooldown('No Such Breaker')).toEqual({ onCooldown: false, remainingSeconds: 0 });
  });
});

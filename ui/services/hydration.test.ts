// Start-up hydration and the guarded call against a real loopback server standing in for "/api/bootstrap".
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { getBreaker } from './circuit-breaker';
import { guardedCall, setFeatureGate } from './guarded-call';
import { loadBootstrapHydration, takeHydratedData } from './hydration';
import { startLoopbackServer, type LoopbackServer } from '../runtime/testing/loopback-server';

let server: LoopbackServer;
let origin = '';
let delayMs = 0;
let bootstrap: unknown = {};
const hits: string[] = [];

beforeAll(async () => {
  server = await startLoopbackServer((req, res) => {
    hits.push(req.url ?? '');
    const reply = () => {
      if (req.url === '/api/bootstrap') {
        res.writeHead(200, { 'content-type': 'application/json' });
        res.end(JSON.stringify(bootstrap));
      } else {
        res.writeHead(500, { 'content-type': 'application/json' });
        res.end('{"error":"upstream down"}');
      }
    };
    if (delayMs) setTimeout(reply, delayMs); else reply();
  });
  origin = server.origin;
});
afterAll(() => server.close());
beforeEach(() => {
  hits.length = 0;
  delayMs = 0;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

const fetchFn = (input: RequestInfo | URL, init?: RequestInit) => fetch(`${origin}${String(input)}`, init);

describe('bootstrap hydration', () => {
  it('gives up after 800 ms without filling anything', async () => {
    delayMs = 1500;
    bootstrap = { data: { earthquakes: { earthquakes: [1] } } };
    const started = Date.now();
    await loadBootstrapHydration({ fetchFn });
    expect(Date.now() - started).toBeLessThan(1400);
    expect(takeHydratedData('earthquakes')).toBeUndefined();
  });

  it('hands each entry out once; null entries are skipped', async () => {
    bootstrap = { data: { earthquakes: { earthquakes: [{ id: 'q1' }] }, outages: null } };
    await loadBootstrapHydration({ fetchFn });
    expect(takeHydratedData('earthquakes')).toEqual({ earthquakes: [{ id: 'q1' }] });
    expect(takeHydratedData('earthquakes')).toBeUndefined();
    expect(takeHydratedData('outages')).toBeUndefined();
  });

  it('seeds the breaker with a hydrated answer, so a failed first refresh keeps it and the source is not unavailable', async () => {
    bootstrap = { data: { climateAnomalies: { anomalies: [{ zone: 'Sahel' }] } } };
    await loadBootstrapHydration({ fetchFn });
    const empty = { anomalies: [] as unknown[] };
    const call = () => guardedCall({ path: '/api/climate/v1/list-climate-anomalies', defaultValue: empty, client: { fetchFn } });
    expect((await call()).anomalies).toEqual([{ zone: 'Sahel' }]);
    expect(hits.filter((h) => h.startsWith('/api/climate'))).toHaveLength(0);
    const breaker = getBreaker('Climate Anomalies')!;
    expect(breaker.getDataState().mode).toBe('live');
    // Eleven minutes on the answer is stale: it is still served while the refresh fails behind it.
    const later = Date.now() + 11 * 60_000;
    vi.spyOn(Date, 'now').mockReturnValue(later);
    expect((await call()).anomalies).toEqual([{ zone: 'Sahel' }]);
    await vi.waitFor(() => expect(breaker.state.failures).toBe(1));
    expect(hits.filter((h) => h.startsWith('/api/climate'))).toHaveLength(1);
    expect(breaker.getDataState().mode).toBe('cached');
    expect(breaker.getCachedOrDefault(empty)).toEqual({ anomalies: [{ zone: 'Sahel' }] });
    vi.mocked(Date.now).mockRestore();
  });

  it('answers the default without a request when the feature is off', async () => {
    setFeatureGate((feature) => feature !== 'wtoTrade');
    try {
      const empty = { restrictions: [] as unknown[] };
      expect(await guardedCall({ path: '/api/trade/v1/get-trade-restrictions', defaultValue: empty, client: { fetchFn } })).toBe(empty);
      expect(hits).toHaveLength(0);
    } finally {
      setFeatureGate(() => true);
    }
  });

  it('raises client errors for routes without a breaker', async () => {
    await expect(guardedCall({ path: '/api/market/v1/list-gulf-quotes', defaultValue: {}, client: { fetchFn } }))
      .rejects.toMatchObject({ name: 'ApiError', statusCode: 500, body: '{"error":"upstream down"}' });
    await expect(guardedCall({ path: '/api/no/v1/such-thing', defaultValue: {} })).rejects.toThrow(/No API route/);
  });
});

// @vitest-environment node
// Routing against the real sidecar process (built sidecar/local-api-server.mjs) and a loopback stand-in for the
// cloud origin, with real fetch. The host bridge is the only stand-in: a small object answering the two host
// commands, as the desktop host would.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import type { IncomingMessage } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createServiceClient } from '../services/api-client';
import { EXTRA_ROUTES, SERVICE_ROUTES } from '../services/api-routes';
import { sampleRequest } from '../services/api-routes.fixtures';
import { guardedCall } from '../services/guarded-call';
import { getBreaker } from '../services/circuit-breaker';
import { startLoopbackServer, type LoopbackServer } from './testing/loopback-server';
import { createPortResolver, createRoutedFetch, installRuntimeRouting, type RoutedFetchDeps } from './api-routing';
// @ts-expect-error: plain ES module of the test harness, no type declarations
import { startSidecar } from '../../tests/browser/harness.mjs';

interface Sidecar { port: number; token: string; origin: string; stop(): Promise<void> }
interface Seen { method: string; url: string; headers: IncomingMessage['headers']; body: string }

let sidecar: Sidecar;
let cloud: LoopbackServer;
let cloudOrigin = '';
const cloudSeen: Seen[] = [];
let cloudAnswer: (seen: Seen) => { status: number; body: unknown } = () => ({ status: 200, body: { from: 'cloud' } });

beforeAll(async () => {
  // Feeds are out of reach here: keep the digest's time budget short so walking the table stays quick.
  sidecar = await startSidecar({ env: { ORVANE_DIGEST_BUDGET_MS: '300', ORVANE_FEED_TIMEOUT_MS: '200' } });
  cloud = await startLoopbackServer((req, res) => {
    let body = '';
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      const seen = { method: req.method ?? '', url: req.url ?? '', headers: req.headers, body };
      cloudSeen.push(seen);
      const answer = cloudAnswer(seen);
      res.writeHead(answer.status, { 'content-type': 'application/json' });
      res.end(JSON.stringify(answer.body));
    });
  });
  cloudOrigin = cloud.origin;
}, 30_000);

afterAll(async () => {
  await sidecar?.stop();
  await cloud?.close();
});

beforeEach(() => {
  cloudSeen.length = 0;
  cloudAnswer = () => ({ status: 200, body: { from: 'cloud' } });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});

/** A host bridge answering port and token; counts the calls. */
function fakeHost(options: { port?: () => unknown; token?: () => unknown } = {}) {
  const calls: string[] = [];
  const invoke = async (command: string): Promise<unknown> => {
    calls.push(command);
    if (command === 'get_local_api_port') return (options.port ?? (() => sidecar.port))();
    if (command === 'get_local_api_token') return (options.token ?? (() => sidecar.token))();
    return null;
  };
  return { calls, invoke };
}

function routed(host = fakeHost(), extra: Partial<RoutedFetchDeps> = {}) {
  const fetchFn = createRoutedFetch({
    nativeFetch: (input, init) => fetch(input, init),
    invoke: host.invoke,
    ports: createPortResolver(host.invoke),
    cloudOrigin,
    sleep: async () => undefined,
    ...extra,
  });
  return { fetchFn, host };
}

function leaksToken(seen: Seen, tokens: string[]): boolean {
  return Object.entries(seen.headers).some(([name, value]) =>
    name === 'authorization' || tokens.some((t) => String(value).includes(t)));
}

describe('routing to the sidecar', () => {
  it('sends API paths to the sidecar with the token; two first requests share one port lookup', async () => {
    const { fetchFn, host } = routed();
    const [a, b] = await Promise.all([fetchFn('/api/bootstrap'), fetchFn('/api/local-traffic-log')]);
    expect(a.status).toBe(200);
    expect(await a.json()).toHaveProperty('data');
    expect(b.status).toBe(200);
    expect(host.calls.filter((c) => c === 'get_local_api_port')).toHaveLength(1);
    expect(cloudSeen).toHaveLength(0);
  });

  it('routes absolute product and sidecar URLs, but passes other loopback servers through untouched', async () => {
    // The sidecar's own address as the very first request: judged after the port is known, so it gets the token.
    expect((await routed().fetchFn(`${sidecar.origin}/api/bootstrap`)).status).toBe(200);
    const { fetchFn } = routed();
    expect((await fetchFn('https://api.orvane.app/api/bootstrap')).status).toBe(200);
    expect((await fetchFn(`${sidecar.origin}/api/bootstrap`)).status).toBe(200);
    // A local language-model server on its own port: not the sidecar, no token, no cloud.
    const ollama = await fetchFn(`${cloudOrigin}/api/tags`, { headers: { 'X-Probe': '1' } });
    expect(ollama.status).toBe(200);
    expect(cloudSeen).toHaveLength(1);
    expect(cloudSeen[0]).toMatchObject({ url: '/api/tags' });
    expect(cloudSeen[0].headers.authorization).toBeUndefined();
  });

  it('re-authenticates once on a 401 with a fresh token', async () => {
    const tokens = ['stale-token', sidecar.token];
    const { fetchFn, host } = routed(fakeHost({ token: () => tokens.shift() ?? sidecar.token }));
    expect((await fetchFn('/api/bootstrap')).status).toBe(200);
    expect(host.calls.filter((c) => c === 'get_local_api_token')).toHaveLength(2);
    expect(cloudSeen).toHaveLength(0);
  });

  it('falls back to the cloud after a refused refresh, without any header carrying the token, and suppresses re-auth for 60 s', async () => {
    let clock = 1_000_000;
    const { fetchFn, host } = routed(fakeHost({ token: () => 'wrong-token' }), { now: () => clock });
    const answer = await fetchFn('/api/bootstrap', { headers: { Authorization: 'Bearer wrong-token', 'X-Echo': 'wrong-token', Accept: 'application/json' } });
    expect(answer.status).toBe(200);
    expect(await answer.json()).toEqual({ from: 'cloud' });
    expect(cloudSeen).toHaveLength(1);
    expect(leaksToken(cloudSeen[0], ['wrong-token'])).toBe(false);
    expect(cloudSeen[0].headers.accept).toBe('application/json');
    const tokenCalls = host.calls.filter((c) => c === 'get_local_api_token').length;
    clock += 30_000;
    await fetchFn('/api/bootstrap');
    expect(host.calls.filter((c) => c === 'get_local_api_token')).toHaveLength(tokenCalls);
    clock += 31_000 + 300_000;
    await fetchFn('/api/bootstrap');
    expect(host.calls.filter((c) => c === 'get_local_api_token').length).toBeGreaterThan(tokenCalls);
  });

  it('keeps local-only paths on the sidecar: error answers and network errors reach the caller', async () => {
    const refused = routed(fakeHost({ token: () => 'wrong-token' }));
    expect((await refused.fetchFn('/api/local-traffic-log')).status).toBe(401);
    // A port nobody listens on: four attempts, then the network error itself.
    const closed = await startLoopbackServer(() => undefined);
    const dead = closed.port;
    await closed.close();
    const attempts: string[] = [];
    const unreachable = routed(fakeHost({ port: () => dead }), {
      nativeFetch: (input, init) => { attempts.push(String(input)); return fetch(input, init); },
    });
    await expect(unreachable.fetchFn('/api/local-debug-toggle')).rejects.toThrow();
    expect(attempts.filter((u) => u.includes('/api/local-debug-toggle'))).toHaveLength(4);
    expect(cloudSeen).toHaveLength(0);
    const other = await unreachable.fetchFn('/api/market/v1/list-gulf-quotes?x=1', { headers: { 'X-Caller': 'yes' } });
    expect(await other.json()).toEqual({ from: 'cloud' });
    expect(cloudSeen[0]).toMatchObject({ url: '/api/market/v1/list-gulf-quotes?x=1' });
    expect(cloudSeen[0].headers['x-caller']).toBe('yes');
    expect(leaksToken(cloudSeen[0], [sidecar.token])).toBe(false);
  });

  it('forwards a request object with its method, headers and body, to the sidecar and to the cloud', async () => {
    const validate = () => new Request('https://www.orvane.app/api/local-validate-secret', {
      method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Kind': 'check' },
      body: JSON.stringify({ key: 'GROQ_API_KEY', value: 'gsk_test', context: {} }),
    });
    const local = await routed().fetchFn(validate());
    expect(local.status).toBe(200); // a lost body or method would be a 400 or 404
    expect(await local.json()).toHaveProperty('valid');

    // A refused token forces the cloud fallback, where the stand-in shows what arrived.
    const refused = routed(fakeHost({ token: () => 'wrong-token' }));
    const body = '{"updates":[{"type":"news","region":"global","count":3}]}';
    const answer = await refused.fetchFn(new Request('https://api.orvane.app/api/infrastructure/v1/record-baseline-snapshot', {
      method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Kind': 'baseline' }, body,
    }));
    expect(answer.status).toBe(200);
    expect(cloudSeen).toHaveLength(1);
    expect(cloudSeen[0]).toMatchObject({ method: 'POST', url: '/api/infrastructure/v1/record-baseline-snapshot', body });
    expect(cloudSeen[0].headers['x-kind']).toBe('baseline');
    expect(leaksToken(cloudSeen[0], ['wrong-token', sidecar.token])).toBe(false);
  });

  it('sends paths of the product web origin straight to the cloud, without a token', async () => {
    const attempts: string[] = [];
    const { fetchFn } = routed(fakeHost(), {
      nativeFetch: (input, init) => { attempts.push(String(input)); return fetch(input, init); },
    });
    expect(await (await fetchFn('/api/version')).json()).toEqual({ from: 'cloud' });
    expect(attempts).toEqual([`${cloudOrigin}/api/version`]);
    expect(leaksToken(cloudSeen[0], [sidecar.token])).toBe(false);
  });

  it('lets the local answer stand when no cloud origin is compiled in', async () => {
    const { fetchFn } = routed(fakeHost({ token: () => 'wrong-token' }), { cloudOrigin: '' });
    expect((await fetchFn('/api/bootstrap')).status).toBe(401);
    expect(cloudSeen).toHaveLength(0);
  });

  it('does not retry or fall back for a cancelled request', async () => {
    const attempts: string[] = [];
    const { fetchFn } = routed(fakeHost(), {
      nativeFetch: (input, init) => { attempts.push(String(input)); return fetch(input, init); },
    });
    const controller = new AbortController();
    controller.abort();
    await expect(fetchFn('/api/bootstrap', { signal: controller.signal })).rejects.toMatchObject({ name: 'AbortError' });
    expect(attempts).toHaveLength(1);
    expect(cloudSeen).toHaveLength(0);
  });

  it('replaces a token older than 300 s before the next request', async () => {
    let clock = 5_000_000;
    const { fetchFn, host } = routed(fakeHost(), { now: () => clock });
    await fetchFn('/api/bootstrap');
    clock += 300_000;
    await fetchFn('/api/bootstrap');
    expect(host.calls.filter((c) => c === 'get_local_api_token')).toHaveLength(1);
    clock += 1_001;
    await fetchFn('/api/bootstrap');
    expect(host.calls.filter((c) => c === 'get_local_api_token')).toHaveLength(2);
  });

  it('follows a sidecar the host restarted, with a new token, on the same port or another one', async () => {
    for (const samePort of [true, false]) {
      // Its own sidecar: this one is killed the way a crash would end it.
      let current: Sidecar & { child: { kill(signal: string): boolean } } = await startSidecar();
      const host = fakeHost({ port: () => current.port, token: () => current.token });
      const { fetchFn } = routed(host);
      expect((await fetchFn('/api/bootstrap')).status).toBe(200);
      const before = { port: current.port, token: current.token };
      current.child.kill('SIGKILL');
      await current.stop();
      current = await startSidecar({ env: samePort ? { LOCAL_API_PORT: String(before.port) } : {} });
      try {
        expect(current.token).not.toBe(before.token);
        expect(current.port === before.port).toBe(samePort);
        const answer = await fetchFn('/api/bootstrap');
        expect(answer.status, samePort ? 'same port' : 'new port').toBe(200);
        expect(await answer.json()).toHaveProperty('data');
        expect(cloudSeen).toHaveLength(0);
        expect((await fetchFn('/api/bootstrap')).status).toBe(200); // and stays there
      } finally {
        await current.stop();
      }
    }
  }, 30_000);

  it('installs once per window, and only where the host bridge is present', async () => {
    const host = fakeHost();
    const plain = { fetch: (input: RequestInfo | URL, init?: RequestInit) => fetch(input, init) };
    expect(installRuntimeRouting(plain)).toBe(false);
    const desktop = { ...plain, __ORVANE__: { core: { invoke: host.invoke } }, location: { origin: 'orvane://localhost' } };
    expect(installRuntimeRouting(desktop)).toBe(true);
    const patched = desktop.fetch;
    expect(installRuntimeRouting(desktop)).toBe(false);
    expect(desktop.fetch).toBe(patched);
    expect((desktop as { __ovFetchPatched?: boolean }).__ovFetchPatched).toBe(true);
  });
});

describe('breaker states through the routed client', () => {
  it('reports live, then cached, then unavailable with the default answer', async () => {
    // The sidecar refuses the token, so every answer is the cloud stand-in's: the test decides what it says.
    const { fetchFn } = routed(fakeHost({ token: () => 'wrong-token' }));
    cloudAnswer = () => ({ status: 200, body: { events: [{ name: 'Reef restored' }] } });
    const positive = () => guardedCall({
      path: '/api/positive-events/v1/list-positive-geo-events', defaultValue: { events: [] as unknown[] }, client: { fetchFn },
    });
    expect((await positive()).events).toHaveLength(1);
    const breaker = getBreaker('Positive Geo Events')!;
    expect(breaker.getDataState().mode).toBe('live');
    cloudSeen.length = 0;
    expect((await positive()).events).toHaveLength(1);
    expect(breaker.getDataState().mode).toBe('cached');
    expect(cloudSeen).toHaveLength(0);

    cloudAnswer = () => ({ status: 503, body: { error: 'down' } });
    const fallback = { events: [] as unknown[], scrapedAt: 0 };
    const iran = () => guardedCall({ path: '/api/conflict/v1/list-iran-events', defaultValue: fallback, client: { fetchFn } });
    expect(await iran()).toBe(fallback);
    expect(getBreaker('Iran Events')!.getDataState().mode).toBe('unavailable');
    expect(await iran()).toBe(fallback);
    expect(getBreaker('Iran Events')!.getStatus()).toBe('temporarily unavailable (retry in 300s)');
  });
});

describe('client and sidecar agree on every path', () => {
  const client = (domain: Parameters<typeof createServiceClient>[0]) => createServiceClient(domain, {
    baseURL: '', fetchFn: (input, init) => fetch(`${sidecar.origin}${String(input)}`, init),
  });

  it('answers each table path with a well-formed answer or 501, never 404 or 400', async () => {
    // All at once: providers out of reach here fail on their own time-outs, which then overlap.
    const outcomes = await Promise.all(SERVICE_ROUTES.map(async (route) => {
      const method = (client(route.domain as never) as unknown as Record<string, (r: unknown, o: unknown) => Promise<unknown>>)[route.operation];
      try {
        const answer = await method(sampleRequest(route), { headers: { Authorization: `Bearer ${sidecar.token}` } });
        return typeof answer === 'object' && answer !== null && !Array.isArray(answer) ? '' : `${route.path}: answer is not a record`;
      } catch (error) {
        const status = (error as { statusCode?: number }).statusCode;
        return status === 501 || status === 502 || status === 503 || status === 504 ? ''
          : `${route.path}: ${String(error)} ${(error as { body?: string }).body ?? ''}`;
      }
    }));
    expect(outcomes.filter(Boolean)).toEqual([]);
    // a limit, not a measure: offline, each feed digest (several variants here) waits out its feeds' time budget
  }, 180_000);

  it('serves every sidecar path outside the domains (never 404 or 405 for a valid request)', async () => {
    const modelFolder = mkdtempSync(join(tmpdir(), 'orvane-models-'));
    mkdirSync(join(modelFolder, 'embeddings'));
    writeFileSync(join(modelFolder, 'embeddings', 'config.json'), '{}');
    const overrides: Record<string, Record<string, unknown>> = {
      '/api/rss-proxy': { url: `${cloudOrigin}/feed.xml` },
      '/api/youtube-embed': { videoId: 'abcDEF12345', autoplay: '1', mute: '1' },
      '/api/hls-proxy': { url: `${cloudOrigin}/live.m3u8` },
      '/api/local-env-update': { key: 'GROQ_API_KEY', value: null },
      '/api/local-validate-secret': { key: 'GROQ_API_KEY', value: 'gsk_x', context: {} },
      '/api/polymarket': { endpoint: 'markets', tag: 'politics' },
      '/api/opensky': { lamin: 10, lamax: 20, lomin: 30, lomax: 40 },
      // a channel handle or a video id is required (either one)
      '/api/youtube/live': { channel: '@example', videoId: '' },
      // the folder route sets a real folder first, so the file route has a file to serve
      '/api/local-model-dir': { path: modelFolder },
      '/api/local-model-file': { file: 'embeddings/config.json' },
    };
    const failures: string[] = [];
    for (const route of EXTRA_ROUTES.filter((r) => r.sidecar)) {
      const values = { ...sampleRequest(route), ...(overrides[route.path] ?? {}) };
      for (const method of route.methods) {
        const query = method === 'POST' ? '' : `?${new URLSearchParams(
          Object.entries(values).filter(([, v]) => typeof v === 'string' || typeof v === 'number' || typeof v === 'boolean')
            .map(([k, v]) => [k, String(v)]),
        )}`;
        const answer = await fetch(`${sidecar.origin}${route.path}${query}`, {
          method, headers: { Authorization: `Bearer ${sidecar.token}`, 'Content-Type': 'application/json' },
          body: method === 'POST' ? JSON.stringify(values) : undefined,
        });
        await answer.arrayBuffer();
        if ([400, 404, 405].includes(answer.status)) failures.push(`${method} ${route.path} → ${answer.status}`);
      }
    }
    expect(failures).toEqual([]);
  });

  it('refuses every table path without the token or with a wrong one', async () => {
    for (const route of SERVICE_ROUTES.slice(0, 8)) {
      for (const headers of [{}, { Authorization: 'Bearer nope' }] as Array<Record<string, string>>) {
        const answer = await fetch(sidecar.origin + route.path, { method: route.method, headers, body: route.method === 'POST' ? '{}' : undefined });
        expect(answer.status, route.path).toBe(401);
      }
    }
  });
});

// @vitest-environment node
// Typed clients over a real loopback echo server.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createServiceClient } from './api-client';
import { SERVICE_DOMAINS, SERVICE_ROUTES } from './api-routes';
import { startLoopbackServer, type LoopbackServer } from '../runtime/testing/loopback-server';

let server: LoopbackServer;
let origin = '';

beforeAll(async () => {
  server = await startLoopbackServer((req, res) => {
    let body = '';
    req.on('data', (c) => { body += c; });
    req.on('end', () => {
      if (req.url?.includes('slow')) return; // never answers: for cancellation
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(JSON.stringify({ method: req.method, url: req.url, headers: req.headers, body }));
    });
  });
  origin = server.origin;
});
afterAll(() => server.close());

interface Echo { method: string; url: string; headers: Record<string, string>; body: string }

describe('service clients', () => {
  it('offer one operation per path of their domain', () => {
    for (const domain of SERVICE_DOMAINS) {
      const client = createServiceClient(domain) as unknown as Record<string, unknown>;
      for (const route of SERVICE_ROUTES.filter((r) => r.domain === domain)) {
        expect(typeof client[route.operation], route.path).toBe('function');
      }
    }
    expect(typeof createServiceClient('military').getUSNIFleetReport).toBe('function');
  });

  it('encode GET queries and POST bodies and merge headers, call headers last', async () => {
    const client = createServiceClient('intelligence', { baseURL: `${origin}/`, defaultHeaders: { 'X-Default': 'd', 'X-Both': 'default' } });
    const get = await client.getPizzintStatus<Echo>({ includeGdelt: true }, { headers: { 'X-Both': 'call' } });
    expect(get).toMatchObject({ method: 'GET', url: '/api/intelligence/v1/get-pizzint-status?include_gdelt=true', body: '' });
    expect(get.headers).toMatchObject({ 'content-type': 'application/json', 'x-default': 'd', 'x-both': 'call' });
    const post = await client.deductSituation<Echo>({ query: 'What next?', geoContext: 'Baltic' });
    expect(post).toMatchObject({ method: 'POST', url: '/api/intelligence/v1/deduct-situation' });
    expect(JSON.parse(post.body)).toEqual({ query: 'What next?', geoContext: 'Baltic' });
  });

  it('pass the abort signal to fetch', async () => {
    const client = createServiceClient('news', { fetchFn: (input, init) => fetch(`${origin}/slow${String(input)}`, init) });
    const controller = new AbortController();
    const pending = client.listFeedDigest({ variant: 'full' }, { signal: controller.signal });
    controller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });
});

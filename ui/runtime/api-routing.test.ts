import { describe, expect, it, vi } from 'vitest';
import { createPortResolver, createRoutedFetch, extractApiPath, productHosts, toApiUrl } from './api-routing';
import { findHostInvoke } from './host-bridge';

const ctx = { sidecarPort: 50123, documentOrigin: 'orvane://localhost', hosts: productHosts('orvane.app', ''), domain: 'orvane.app' };

describe('which targets are API requests', () => {
  const cases: Array<[string, string | URL, string | null]> = [
    ['root-relative API path with query', '/api/market/v1/list-market-quotes?symbols=A', '/api/market/v1/list-market-quotes?symbols=A'],
    ['root-relative non-API path', '/index.html', null],
    ['protocol-relative URL', '//evil.example/api/x', null],
    ['product host', 'https://tech.orvane.app/api/news/v1/list-feed-digest?variant=tech', '/api/news/v1/list-feed-digest?variant=tech'],
    ['product sub-domain', 'https://eu.edge.orvane.app/api/bootstrap', '/api/bootstrap'],
    ['look-alike host', 'https://orvane.app.evil.example/api/bootstrap', null],
    ['sidecar address on its port', 'http://127.0.0.1:50123/api/bootstrap', '/api/bootstrap'],
    ['localhost on the sidecar port', new URL('http://localhost:50123/api/bootstrap'), '/api/bootstrap'],
    ['another loopback server (language model)', 'http://127.0.0.1:11434/api/tags', null],
    ['IPv6 loopback elsewhere', 'http://[::1]:11434/api/generate', null],
    ['the document origin', 'orvane://localhost/api/bootstrap', '/api/bootstrap'],
    ['unrelated host', 'https://feeds.example.org/api/rss', null],
    ['not a URL', 'http://', null],
  ];
  it.each(cases)('%s', (_label, target, path) => {
    expect(extractApiPath(target, ctx)).toBe(path);
  });
});

describe('host bridge detection', () => {
  it('finds the public bridge first, then the internal one, and nothing on a plain page', async () => {
    const pub = { __ORVANE__: { core: { invoke: async (cmd: string) => `pub:${cmd}` } }, __ORVANE_INTERNALS__: { invoke: async () => 'int' } };
    expect(await findHostInvoke(pub)!('x')).toBe('pub:x');
    expect(await findHostInvoke({ __ORVANE_INTERNALS__: { invoke: async () => 'int' } })!('x')).toBe('int');
    expect(findHostInvoke({})).toBeNull();
    expect(findHostInvoke({ __ORVANE__: { core: { invoke: 'not a function' } } })).toBeNull();
    expect(toApiUrl('/api/bootstrap')).toBe('/api/bootstrap'); // no bridge in this document: same origin
    expect(toApiUrl('https://x.example/a')).toBe('https://x.example/a');
  });
});

describe('port resolution', () => {
  it('caches a positive port, and keeps asking while the host has none', async () => {
    const answers: unknown[] = [null, 0, -5, 'x', 51000];
    const invoke = vi.fn(async () => answers.shift());
    const ports = createPortResolver(invoke);
    for (let i = 0; i < 4; i++) expect(await ports.resolve()).toBe(46123);
    expect(ports.confirmed()).toBe(false);
    const [a, b] = await Promise.all([ports.resolve(), ports.resolve()]);
    expect([a, b, ports.current()]).toEqual([51000, 51000, 51000]);
    expect(await ports.resolve()).toBe(51000);
    expect(invoke).toHaveBeenCalledTimes(5);
  });

  it('logs routing only while "ov-debug-log" is "1"', async () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    let debug = false;
    const routedFetch = createRoutedFetch({
      nativeFetch: async () => new Response('{}', { status: 200 }),
      invoke: async () => null, ports: createPortResolver(async () => null), cloudOrigin: '', debugEnabled: () => debug,
    });
    await routedFetch('https://tiles.example.org/a.pbf');
    expect(log).not.toHaveBeenCalled();
    debug = true;
    await routedFetch('https://tiles.example.org/a.pbf');
    await routedFetch('/api/bootstrap');
    const lines = log.mock.calls.map((c) => String(c[0]));
    expect(lines[0]).toBe('[fetch] passthrough → https://tiles.example.org/a.pbf');
    expect(lines).toContain('[fetch] intercept → /api/bootstrap');
    expect(lines.some((l) => /^\[fetch\] \/api\/bootstrap → 200 \(\d+ms\)$/.test(l))).toBe(true);
    log.mockRestore();
  });

  it('sends no token to the default port before the host has confirmed it', async () => {
    const seen: Array<{ url: string; auth: string | null }> = [];
    const routedFetch = createRoutedFetch({
      nativeFetch: async (input, init) => {
        seen.push({ url: String(input), auth: new Headers(init?.headers).get('authorization') });
        return new Response('{}', { status: 200 });
      },
      invoke: async (cmd) => (cmd === 'get_local_api_token' ? 'secret-token' : null),
      ports: createPortResolver(async () => null),
      cloudOrigin: '',
    });
    await routedFetch('/api/market/v1/list-market-quotes');
    expect(seen).toEqual([{ url: 'http://127.0.0.1:46123/api/market/v1/list-market-quotes', auth: null }]);
  });
});

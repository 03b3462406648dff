// The persistent cache over its three places: a host bridge object standing in for the desktop's cache
// commands (kept as the host keeps them: the "value" text parsed and returned as a structured value), the
// browser database (fake-indexeddb, an in-memory implementation of the standard), and jsdom's local storage.
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Invoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

function installHost(options: { failReads?: boolean; failWrites?: boolean; textReads?: boolean } = {}) {
  const stored = new Map<string, unknown>();
  const invoke: Invoke = async (cmd, args = {}) => {
    const key = String(args.key);
    if (cmd === 'read_cache_entry') {
      if (options.failReads) throw new Error('Failed to lock cache');
      if (!stored.has(key)) return null;
      return options.textReads ? JSON.stringify(stored.get(key)) : structuredClone(stored.get(key));
    }
    if (cmd === 'write_cache_entry') {
      if (options.failWrites) throw new Error('Failed to write cache file: disk full');
      stored.set(key, JSON.parse(String(args.value)));
      return null;
    }
    if (cmd === 'delete_cache_entry') { stored.delete(key); return null; }
    throw new Error(`unknown command ${cmd}`);
  };
  (window as unknown as { __ORVANE__?: unknown }).__ORVANE__ = { core: { invoke } };
  return stored;
}

async function load() {
  vi.resetModules();
  return import('./persistent-cache');
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  delete (window as unknown as { __ORVANE__?: unknown }).__ORVANE__;
  vi.restoreAllMocks();
});

describe('on the desktop', () => {
  it('reads back exactly what was written, whether the host answers a structured value or text', async () => {
    const cache = await load();
    const data = { items: [{ title: 'Ünïcødé <b>&</b>', n: 1.5, flag: false, nothing: null }], nested: { deep: [[1], []] } };
    const host = installHost();
    await cache.setPersistentCache('digest:last-good', data);
    expect(host.get('digest:last-good')).toMatchObject({ key: 'digest:last-good', data });
    expect((await cache.getPersistentCache('digest:last-good'))?.data).toEqual(data);
    installHost({ textReads: true }).set('x', { key: 'x', data: 'text', updatedAt: 5 });
    expect(await cache.getPersistentCache('x')).toEqual({ key: 'x', data: 'text', updatedAt: 5 });
  });

  it('treats an entry without a finite updatedAt as absent, and nothing as null', async () => {
    const cache = await load();
    const host = installHost();
    host.set('bad', { key: 'bad', data: 1, updatedAt: 'yesterday' });
    host.set('nan', { key: 'nan', data: 1 });
    expect(await cache.getPersistentCache('bad')).toBeNull();
    expect(await cache.getPersistentCache('nan')).toBeNull();
    expect(await cache.getPersistentCache('missing')).toBeNull();
  });

  it('finds a write that fell back to the browser database, newest first, and deletes it everywhere', async () => {
    const cache = await load();
    const host = installHost();
    host.set('feed:BBC::en', { key: 'feed:BBC::en', data: ['old'], updatedAt: 1 });
    installHost({ failWrites: true });
    await cache.setPersistentCache('feed:BBC::en', ['new']);
    expect((await cache.getPersistentCache('feed:BBC::en'))?.data).toEqual(['new']);
    const restored = installHost();
    restored.set('feed:BBC::en', { key: 'feed:BBC::en', data: ['old'], updatedAt: 1 });
    await cache.deletePersistentCache('feed:BBC::en');
    expect(restored.has('feed:BBC::en')).toBe(false);
    expect(await cache.getPersistentCache('feed:BBC::en')).toBeNull();
  });

  it('falls back to the browser when the host read fails, and fails rather than answering "no data"', async () => {
    const cache = await load();
    installHost({ failWrites: true });
    await cache.setPersistentCache('summary:world-brief', 'brief text');
    installHost({ failReads: true });
    expect((await cache.getPersistentCache('summary:world-brief'))?.data).toBe('brief text');
    await expect(cache.getPersistentCache('risk-scores:latest')).rejects.toThrow(/Could not read cached "risk-scores:latest"/);
  });
});

describe('in a browser', () => {
  it('keeps entries in the browser database', async () => {
    const cache = await load();
    await cache.setPersistentCache('happy-all-items', [{ t: 'good news' }]);
    expect((await cache.getPersistentCache('happy-all-items'))?.data).toEqual([{ t: 'good news' }]);
    expect(localStorage.getItem('orvane-persistent-cache:happy-all-items')).toBeNull();
  });

  it('reports a failed database read as an error when local storage has nothing either', async () => {
    const original = globalThis.indexedDB;
    const broken = { open: () => { throw new DOMException('The database is broken', 'UnknownError'); } };
    Object.defineProperty(globalThis, 'indexedDB', { value: broken, configurable: true, writable: true });
    try {
      const cache = await load();
      await expect(cache.getPersistentCache('security-advisories')).rejects.toThrow(/storage failed/);
      // The write lands in local storage instead and is read back from there.
      await cache.setPersistentCache('security-advisories', { list: [1] });
      expect(JSON.parse(localStorage.getItem('orvane-persistent-cache:security-advisories')!)).toMatchObject({ data: { list: [1] } });
      expect((await cache.getPersistentCache('security-advisories'))?.data).toEqual({ list: [1] });
    } finally {
      Object.defineProperty(globalThis, 'indexedDB', { value: original, configurable: true, writable: true });
    }
  });
});

describe('settings storage and the quota switch', () => {
  it('overlays stored objects on defaults and survives garbage', async () => {
    vi.resetModules();
    const storage = await import('./storage');
    localStorage.setItem('orvane-panels', JSON.stringify({ map: { enabled: false } }));
    expect(storage.loadFromStorage('orvane-panels', { map: { enabled: true }, news: { enabled: true } }))
      .toEqual({ map: { enabled: false }, news: { enabled: true } });
    localStorage.setItem('ov-broken', '{not json');
    expect(storage.loadFromStorage('ov-broken', ['default'])).toEqual(['default']);
    localStorage.setItem('ov-list', '[1,2]');
    expect(storage.loadFromStorage('ov-list', { a: 1 })).toEqual({ a: 1 });
  });

  it('stops writing after a quota error but still removes', async () => {
    vi.resetModules();
    const storage = await import('./storage');
    const cache = await import('./persistent-cache');
    localStorage.setItem('orvane-persistent-cache:old', JSON.stringify({ key: 'old', data: 1, updatedAt: 1 }));
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    storage.saveToStorage('orvane-a', 1);
    expect(storage.isQuotaExhausted()).toBe(true);
    storage.saveToStorage('orvane-b', 2);
    expect(setItem).toHaveBeenCalledTimes(1);
    expect(console.warn).toHaveBeenCalledWith('[Storage] Quota exceeded — disabling further writes');
    await cache.deletePersistentCache('old');
    expect(localStorage.getItem('orvane-persistent-cache:old')).toBeNull();
  });
});

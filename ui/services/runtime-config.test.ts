// The feature registry against a fake host vault and a real loopback server standing in for the sidecar:
// availability by stored keys, writes and pushes, verification outcomes, the token cache, cross-window notices.
import type { IncomingMessage, ServerResponse } from 'node:http';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startLoopbackServer, type LoopbackServer } from '../runtime/testing/loopback-server';
import { createRuntimeConfig, FEATURE_TOGGLES_KEY, SECRETS_UPDATED_KEY, type RuntimeConfigDeps } from './runtime-config';
import { MASKED_SECRET_VALUE, RUNTIME_FEATURES, SUPPORTED_SECRET_KEYS, validateSecret } from './runtime-features';

interface Seen { method: string; path: string; auth: string | undefined; body: Record<string, unknown> }
type Answer = (seen: Seen) => { status: number; body?: string } | 'hang' | 'drop';

let sidecar: LoopbackServer;
let seen: Seen[] = [];
let answer: Answer = () => ({ status: 200, body: '{"ok":true}' });

beforeAll(async () => {
  sidecar = await startLoopbackServer((req: IncomingMessage, res: ServerResponse) => {
    let raw = '';
    req.on('data', (chunk) => (raw += chunk));
    req.on('end', () => {
      const entry = { method: req.method ?? '', path: req.url ?? '', auth: req.headers.authorization, body: raw ? JSON.parse(raw) : {} };
      seen.push(entry);
      const reply = answer(entry);
      if (reply === 'hang') return;
      if (reply === 'drop') return req.socket.destroy();
      res.writeHead(reply.status, { 'content-type': 'application/json' });
      res.end(reply.body ?? '');
    });
  });
});
afterAll(() => sidecar.close());

let vault: Record<string, string>;
let tokens: unknown[];
let hostCalls: string[];

function makeConfig(overrides: Partial<RuntimeConfigDeps> = {}) {
  return createRuntimeConfig({
    desktop: () => true,
    async invoke(command, args) {
      hostCalls.push(command);
      if (command === 'get_all_secrets') return { ...vault };
      if (command === 'get_local_api_token') {
        const next = tokens.length > 1 ? tokens.shift() : tokens[0];
        if (next instanceof Error) throw next;
        return next;
      }
      if (command === 'set_secret') { vault[String(args!.key)] = String(args!.value); return null; }
      if (command === 'delete_secret') { delete vault[String(args!.key)]; return null; }
      throw new Error(`unexpected command ${command}`);
    },
    fetch: (input, init) => fetch(input, init),
    baseUrl: () => sidecar.origin,
    storage: () => localStorage,
    buildEnv: {},
    ...overrides,
  });
}

beforeEach(() => {
  seen = [];
  vault = {};
  tokens = ['tok-1'];
  hostCalls = [];
  answer = () => ({ status: 200, body: '{"ok":true}' });
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('feature availability', () => {
  it('the registry names 20 features from the supported secret names, 22 of them in use', () => {
    expect(RUNTIME_FEATURES).toHaveLength(20);
    const used = new Set(RUNTIME_FEATURES.flatMap((f) => [...f.requiredSecrets]));
    expect(used.size).toBe(22);
    for (const name of used) expect(SUPPORTED_SECRET_KEYS).toContain(name);
  });

  it.each([
    ['no keys', {}, {}, { economicFred: false, supplyChain: false, aisRelay: false, newsPerFeedFallback: false }],
    ['FRED key lights both FRED features', { FRED_API_KEY: 'a'.repeat(32) }, {}, { economicFred: true, supplyChain: true, energyEia: false }],
    ['vessel needs only its key on the desktop', { AISSTREAM_API_KEY: 'ais-key-1234' }, {}, { aisRelay: true }],
    ['OpenSky needs both credentials', { OPENSKY_CLIENT_ID: 'id-123456' }, {}, { openskyRelay: false }],
    ['both OpenSky credentials', { OPENSKY_CLIENT_ID: 'id-123456', OPENSKY_CLIENT_SECRET: 'secret-123' }, {}, { openskyRelay: true }],
    ['a malformed address does not count', { OLLAMA_API_URL: 'ws://box:11434', OLLAMA_MODEL: 'llama3' }, {}, { aiOllama: false }],
    ['a well-formed address and model', { OLLAMA_API_URL: 'http://box:11434', OLLAMA_MODEL: 'llama3' }, {}, { aiOllama: true }],
    ['a switched-off feature is unavailable with its key', { GROQ_API_KEY: 'gsk_abcdefgh' }, { aiGroq: false }, { aiGroq: false }],
    ['the key-less fallback follows its switch', {}, { newsPerFeedFallback: true }, { newsPerFeedFallback: true }],
    ['an unknown id is unavailable', {}, {}, { noSuchFeature: false }],
  ])('%s', async (_name, stored, toggles, expected) => {
    vault = { ...stored };
    localStorage.setItem(FEATURE_TOGGLES_KEY, JSON.stringify(toggles));
    const config = makeConfig();
    await config.loadDesktopSecrets();
    for (const [id, available] of Object.entries(expected)) expect(config.isFeatureAvailable(id), id).toBe(available);
  });

  it('outside the desktop host features follow their switches only, and only relay addresses come from the build', () => {
    const config = makeConfig({
      desktop: () => false,
      buildEnv: { WS_RELAY_URL: 'wss://relay.example', GROQ_API_KEY: 'gsk_compiled' },
    });
    expect(config.isFeatureAvailable('aiGroq')).toBe(true);
    expect(Object.keys(config.getRuntimeConfigSnapshot().secrets)).toEqual(['WS_RELAY_URL']);
    config.setFeatureToggle('aiGroq', false);
    expect(config.isFeatureAvailable('aiGroq')).toBe(false);
  });

  it('names the missing keys for a panel and the gate waits for the first load', async () => {
    vault = { OPENSKY_CLIENT_ID: 'id-123456' };
    const config = makeConfig();
    const gate = config.featureGate('openskyRelay');
    expect(config.featureConfigMessage('economicFred')).toBe('FRED_API_KEY not configured — add in Settings');
    await config.loadDesktopSecrets();
    expect(await gate).toBe(false);
    expect(config.getMissingSecrets('openskyRelay')).toEqual(['OPENSKY_CLIENT_SECRET']);
    vault.FRED_API_KEY = 'b'.repeat(32);
    await config.loadDesktopSecrets();
    expect(config.featureConfigMessage('economicFred')).toBeNull();
  });

  it('unreadable stored switches give the defaults', () => {
    localStorage.setItem(FEATURE_TOGGLES_KEY, '{not json');
    const config = makeConfig();
    expect(config.isFeatureEnabled('newsPerFeedFallback')).toBe(false);
    expect(config.isFeatureEnabled('aiGroq')).toBe(true);
  });
});

describe('validateSecret', () => {
  it.each([
    ['GROQ_API_KEY', '   ', false, 'Value is required'],
    ['OLLAMA_API_URL', 'ws://box:1', false, 'Must be an http(s) URL'],
    ['WS_RELAY_URL', 'ws://box:1', true, undefined],
    ['VITE_OPENSKY_RELAY_URL', 'ftp://x', false, 'Must be an http(s) or ws(s) URL'],
    ['OLLAMA_API_URL', 'not a url', false, 'Must be a valid URL'],
    ['GROQ_API_KEY', `x${MASKED_SECRET_VALUE}y`, false, 'Enter the whole value again'],
    ['GROQ_API_KEY', ' gsk_value ', true, undefined],
  ])('%s %j', (name, value, valid, hint) => {
    expect(validateSecret(name, value)).toEqual(valid ? { valid } : { valid, hint });
  });
});

describe('writing a secret', () => {
  it('stores the trimmed value, pushes it with the token, tells other windows and listeners', async () => {
    const config = makeConfig();
    const heard = vi.fn();
    config.subscribeRuntimeConfig(heard);
    await config.setSecretValue('FRED_API_KEY', '  ' + 'c'.repeat(32) + ' ');
    expect(vault.FRED_API_KEY).toBe('c'.repeat(32));
    expect(seen).toEqual([{ method: 'POST', path: '/api/local-env-update', auth: 'Bearer tok-1', body: { key: 'FRED_API_KEY', value: 'c'.repeat(32) } }]);
    expect(localStorage.getItem(SECRETS_UPDATED_KEY)).toMatch(/^\d+$/);
    expect(heard).toHaveBeenCalledTimes(1);
    expect(config.getSecretState('FRED_API_KEY')).toEqual({ present: true, valid: true, source: 'vault' });
  });

  it('an empty value deletes the key and pushes null', async () => {
    vault = { GROQ_API_KEY: 'gsk_old' };
    const config = makeConfig();
    await config.loadDesktopSecrets();
    seen = [];
    await config.setSecretValue('GROQ_API_KEY', '  ');
    expect(vault).toEqual({});
    expect(seen[0]!.body).toEqual({ key: 'GROQ_API_KEY', value: null });
    expect(config.getSecretState('GROQ_API_KEY').source).toBe('missing');
  });

  it('a sidecar answering 500 leaves the key saved; only a warning is written', async () => {
    answer = () => ({ status: 500, body: 'boom' });
    const config = makeConfig();
    await config.setSecretValue('EIA_API_KEY', 'eia-key-1234');
    expect(vault.EIA_API_KEY).toBe('eia-key-1234');
    expect(config.isFeatureAvailable('energyEia')).toBe(true);
    expect(console.warn).toHaveBeenCalledWith('[runtime-config] Failed to sync EIA_API_KEY to sidecar', 'Sidecar secret sync failed (500): boom');
  });

  it('a failing host write reaches the caller and changes nothing', async () => {
    const config = makeConfig({ invoke: async (command) => { if (command === 'set_secret') throw new Error('Failed to write vault: locked'); return null; } });
    await expect(config.setSecretValue('EIA_API_KEY', 'eia-key-1234')).rejects.toThrow('Failed to write vault: locked');
    expect(seen).toEqual([]);
    expect(config.getSecretState('EIA_API_KEY').present).toBe(false);
  });

  it('never stores the masked placeholder', async () => {
    const config = makeConfig();
    await expect(config.setSecretValue('GROQ_API_KEY', MASKED_SECRET_VALUE + 'x')).rejects.toThrow(/masked placeholder/);
    expect(vault).toEqual({});
  });

  it('a vault load pushes every stored key to the sidecar and counts failures', async () => {
    vault = { GROQ_API_KEY: 'gsk_1', FINNHUB_API_KEY: 'fin-1', UNKNOWN_NAME: 'x', EIA_API_KEY: '  ' };
    answer = (s) => (s.body.key === 'FINNHUB_API_KEY' ? { status: 503 } : { status: 200, body: '{}' });
    const config = makeConfig();
    await config.loadDesktopSecrets();
    expect(seen.map((s) => s.body.key).sort()).toEqual(['FINNHUB_API_KEY', 'GROQ_API_KEY']);
    expect(console.warn).toHaveBeenCalledWith('[runtime-config] 1 key(s) failed to sync to sidecar');
  });
});

describe('the sidecar token', () => {
  it('an empty or failed answer is asked again; a 401 fetches a fresh token once and retries', async () => {
    tokens = ['  ', new Error('Token not generated'), 'tok-A', 'tok-B'];
    const config = makeConfig();
    const admin = config.sidecarAdmin;
    expect(await admin.token()).toBeNull();
    await expect(admin.token()).rejects.toThrow('Token not generated');
    expect(await admin.token()).toBe('tok-A');
    answer = (s) => (s.auth === 'Bearer tok-A' ? { status: 401, body: '{}' } : { status: 200, body: '{"verboseMode":true}' });
    const response = await admin.request('/api/local-debug-toggle');
    expect(response.status).toBe(200);
    expect(seen.map((s) => s.auth)).toEqual(['Bearer tok-A', 'Bearer tok-B']);
    expect(await admin.token()).toBe('tok-B');
  });
});

describe('verifySecretWithApi', () => {
  const json = (body: unknown, status = 200) => () => ({ status, body: JSON.stringify(body) });
  it.each([
    ['accepted', json({ valid: true, message: 'Verified' }), { valid: true, verified: true, message: 'Verified' }],
    ['rejected by the provider', json({ valid: false, message: 'Groq rejected the key' }), { valid: false, verified: true, message: 'Groq rejected the key' }],
    ['provider unreachable', json({ valid: true, verified: false, message: 'Could not verify: no answer' }), { valid: true, verified: false, message: 'Could not verify: no answer' }],
    ['400 with an error', json({ error: 'bad key name' }, 400), { valid: false, verified: true, message: 'bad key name' }],
    ['400 not JSON', () => ({ status: 400, body: 'nope' }), { valid: false, verified: true, message: 'Secret validation failed (400)' }],
    ['2xx not an object', () => ({ status: 200, body: '[1]' }), { valid: false, verified: true, message: 'Secret validation returned an invalid response' }],
    ['sidecar refuses the token', json({ error: 'token' }, 401), { valid: true, verified: false, message: 'Saved (could not verify – sidecar answered 401)' }],
    ['sidecar forbids', json({ error: 'origin' }, 403), { valid: true, verified: false, message: 'Saved (could not verify – sidecar answered 403)' }],
  ])('%s', async (_name, reply, expected) => {
    answer = reply;
    const config = makeConfig();
    expect(await config.verifySecretWithApi('GROQ_API_KEY', ' gsk_abc ', { GROQ_API_KEY: 'gsk_abc' })).toEqual(expected);
  });

  it('sends the trimmed value and the given context; a local format error never reaches the sidecar', async () => {
    answer = json({ valid: true });
    const config = makeConfig();
    await config.verifySecretWithApi('OPENSKY_CLIENT_ID', ' id ', { OPENSKY_CLIENT_SECRET: 's' });
    expect(seen[0]!.body).toEqual({ key: 'OPENSKY_CLIENT_ID', value: 'id', context: { OPENSKY_CLIENT_SECRET: 's' } });
    expect(await config.verifySecretWithApi('OLLAMA_API_URL', 'ws://x', {})).toEqual({ valid: false, verified: true, message: 'Must be an http(s) URL' });
    expect(seen).toHaveLength(1);
  });

  it('a network failure is "could not verify", never verified', async () => {
    answer = () => 'drop';
    const config = makeConfig();
    const result = await config.verifySecretWithApi('GROQ_API_KEY', 'gsk_abc');
    expect(result.valid).toBe(true);
    expect(result.verified).toBe(false);
    expect(result.message).toMatch(/^Saved \(could not verify – /);
  });
});

describe('other windows', () => {
  it('a key saved elsewhere reloads all keys once; new switches merge in', async () => {
    const config = makeConfig();
    await config.loadDesktopSecrets();
    const heard = vi.fn();
    config.subscribeRuntimeConfig(heard);
    vault.GROQ_API_KEY = 'gsk_elsewhere';
    hostCalls = [];
    config.onStorage(new StorageEvent('storage', { key: SECRETS_UPDATED_KEY, newValue: '1' }));
    await vi.waitFor(() => expect(config.isFeatureAvailable('aiGroq')).toBe(true));
    expect(hostCalls.filter((c) => c === 'get_all_secrets')).toHaveLength(1);
    config.onStorage(new StorageEvent('storage', { key: FEATURE_TOGGLES_KEY, newValue: '{"aiGroq":false}' }));
    expect(config.isFeatureAvailable('aiGroq')).toBe(false);
    config.onStorage(new StorageEvent('storage', { key: FEATURE_TOGGLES_KEY, newValue: 'garbage' }));
    expect(heard).toHaveBeenCalledTimes(2);
  });

  it('a key removed elsewhere is forgotten here, so its panels go back to the configuration message', async () => {
    vault = { GROQ_API_KEY: 'gsk_stored', FRED_API_KEY: 'fred-stored-key' };
    const config = makeConfig();
    await config.loadDesktopSecrets();
    expect(config.isFeatureAvailable('economicFred')).toBe(true);
    delete vault.FRED_API_KEY;
    config.onStorage(new StorageEvent('storage', { key: SECRETS_UPDATED_KEY, newValue: '2' }));
    await vi.waitFor(() => expect(config.isFeatureAvailable('economicFred')).toBe(false));
    expect(config.isFeatureAvailable('aiGroq')).toBe(true);
    expect(config.getSecretState('FRED_API_KEY').present).toBe(false);
  });
});

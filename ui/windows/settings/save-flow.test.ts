// Staging transitions and the save flow's verification outcomes: valid, rejected, unverifiable, time-out and
// late answers, missing keys, write failures, and the model chooser's placeholder.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SecretVerification } from '../../services/runtime-config';
import { RUNTIME_FEATURES, effectiveSecretsFor, validateSecret, type RuntimeFeature } from '../../services/runtime-features';
import { runSave } from './save-flow';
import {
  StagingArea, featureCardState, featureMatches, missingRequiredSecrets, secretRowStatus, stagedOllamaModel,
  verificationContext, type RuntimeView,
} from './staging';

function viewOf(stored: Record<string, string>, off: string[] = []): RuntimeView {
  const state = (name: string) => ({ present: name in stored, valid: name in stored && validateSecret(name, stored[name]!).valid });
  const effective = (f: RuntimeFeature) => effectiveSecretsFor(f, true);
  return {
    isFeatureEnabled: (id) => !off.includes(id),
    isFeatureAvailable: (id) => !off.includes(id) && effective(RUNTIME_FEATURES.find((f) => f.id === id)!).every((n) => state(n).valid),
    getEffectiveSecrets: effective,
    getSecretState: state,
    storedValue: (name) => stored[name],
  };
}
const feature = (id: string) => RUNTIME_FEATURES.find((f) => f.id === id)!;

describe('staging', () => {
  it.each([
    ['nothing stored or staged', {}, [], 'needs', 'Missing'],
    ['a staged key', {}, [['GROQ_API_KEY', ' gsk_x ']], 'staged', 'Staged'],
    ['a staged key that fails the format check', {}, [['OLLAMA_API_URL', 'ws://x']], 'needs', 'Invalid'],
    ['a stored key', { GROQ_API_KEY: 'gsk_x' }, [], 'ready', 'Valid'],
  ] as const)('%s', (_name, stored, staged, card, row) => {
    const staging = new StagingArea();
    for (const [name, value] of staged) staging.stage(name, value);
    const view = viewOf(stored);
    const id = staged[0]?.[0] === 'OLLAMA_API_URL' ? 'aiOllama' : 'aiGroq';
    const key = staged[0]?.[0] ?? 'GROQ_API_KEY';
    expect(featureCardState(feature(id), view, staging)).toBe(card);
    expect(secretRowStatus(key, view, staging, new Set())).toBe(row);
  });

  it('a key saved without a finished check never reads "Valid"; a switched-off feature is never "Staged"', () => {
    const staging = new StagingArea();
    expect(secretRowStatus('GROQ_API_KEY', viewOf({ GROQ_API_KEY: 'gsk_x' }), staging, new Set(['GROQ_API_KEY']))).toBe('Not verified');
    staging.stage('GROQ_API_KEY', 'gsk_x');
    expect(featureCardState(feature('aiGroq'), viewOf({}, ['aiGroq']), staging)).toBe('needs');
  });

  it('re-staging moves a key to the end; unstaging forgets its verdict', () => {
    const staging = new StagingArea();
    staging.stage('A_KEY', 'one');
    staging.stage('B_KEY', 'two');
    staging.stage('A_KEY', 'three');
    expect([...staging.pending.keys()]).toEqual(['B_KEY', 'A_KEY']);
    staging.mark('A_KEY', false, 'nope');
    staging.unstage('A_KEY');
    expect(staging.isKnownInvalid('A_KEY')).toBe(false);
    expect(staging.messages.has('A_KEY')).toBe(false);
  });

  it('the missing-key check names the other OpenSky credential', () => {
    const staging = new StagingArea();
    staging.stage('OPENSKY_CLIENT_ID', 'client');
    expect(missingRequiredSecrets(viewOf({}), staging)).toEqual(['OPENSKY_CLIENT_SECRET']);
    expect(missingRequiredSecrets(viewOf({}, ['openskyRelay']), staging)).toEqual([]);
  });

  it('a check sees only the staged keys of its own feature', () => {
    const staging = new StagingArea();
    staging.stage('OPENSKY_CLIENT_ID', 'client');
    staging.stage('OPENSKY_CLIENT_SECRET', 'secret');
    staging.stage('GROQ_API_KEY', 'gsk_x');
    expect(verificationContext('OPENSKY_CLIENT_ID', staging)).toEqual({ OPENSKY_CLIENT_ID: 'client', OPENSKY_CLIENT_SECRET: 'secret' });
    expect(verificationContext('GROQ_API_KEY', staging)).toEqual({ GROQ_API_KEY: 'gsk_x' });
  });

  it('search finds the vessel and OpenSky features through their secret labels, ignoring case', () => {
    const found = (q: string) => RUNTIME_FEATURES.filter((f) => featureMatches(f, q)).map((f) => f.id);
    expect(found('relay')).toEqual(['aisRelay', 'openskyRelay']);
    expect(found('OPENSKY client')).toEqual(['openskyRelay']);
    expect(found('  ')).toEqual([]);
  });

  it.each([
    ['a real new model', { value: 'llama3.2', disabled: false }, 'mistral', 'llama3.2'],
    ['the stored model', { value: 'mistral', disabled: false }, 'mistral', null],
    ['the disabled placeholder', { value: 'Loading models...', disabled: true }, undefined, null],
    ['an empty choice', { value: '', disabled: false }, undefined, null],
    ['no chooser', null, undefined, null],
  ] as const)('model chooser: %s', (_name, choice, stored, expected) => {
    expect(stagedOllamaModel(choice, stored)).toBe(expected);
  });
});

describe('save', () => {
  afterEach(() => vi.useRealTimers());
  const ok = (message = 'Verified'): SecretVerification => ({ valid: true, verified: true, message });

  function setup(answers: Record<string, SecretVerification | Promise<SecretVerification> | Error>, stored: Record<string, string> = {}) {
    const staging = new StagingArea();
    const writes: string[] = [];
    const deps = {
      verify: vi.fn(async (name: string) => {
        const answer = answers[name];
        if (answer instanceof Error) throw answer;
        return answer ?? ok();
      }),
      write: vi.fn(async (name: string) => { writes.push(name); }),
    };
    return { staging, writes, deps, view: viewOf(stored) };
  }

  it('nothing staged: nothing to do', async () => {
    const { staging, deps, view } = setup({});
    expect((await runSave(staging, view, deps)).kind).toBe('nothing');
    expect(deps.verify).not.toHaveBeenCalled();
  });

  it('one accepted and one rejected: only the accepted key is written; the rejected stays staged with its reason', async () => {
    const { staging, writes, deps, view } = setup({ GROQ_API_KEY: ok(), FINNHUB_API_KEY: { valid: false, verified: true, message: 'Finnhub rejected the key' } });
    staging.stage('GROQ_API_KEY', 'gsk_x');
    staging.stage('FINNHUB_API_KEY', 'bad');
    const result = await runSave(staging, view, deps);
    expect(writes).toEqual(['GROQ_API_KEY']);
    expect(result.failures).toEqual(['FINNHUB_API_KEY: Finnhub rejected the key']);
    expect([...staging.pending.keys()]).toEqual(['FINNHUB_API_KEY']);
    expect(staging.messages.get('FINNHUB_API_KEY')).toBe('Finnhub rejected the key');
  });

  it('a locally malformed key is reported without asking the sidecar', async () => {
    const { staging, deps, view, writes } = setup({});
    staging.stage('OLLAMA_API_URL', 'ws://box');
    staging.stage('OLLAMA_MODEL', 'llama3', true);
    const result = await runSave(staging, view, deps);
    expect(result.failures).toEqual(['OLLAMA_API_URL: Must be an http(s) URL']);
    expect(deps.verify.mock.calls.map((c) => c[0])).toEqual(['OLLAMA_MODEL']);
    expect(writes).toEqual(['OLLAMA_MODEL']);
  });

  it('missing credentials stop the save before any check', async () => {
    const { staging, deps, view } = setup({});
    staging.stage('OPENSKY_CLIENT_ID', 'client');
    const result = await runSave(staging, view, deps);
    expect(result).toMatchObject({ kind: 'missing', missing: ['OPENSKY_CLIENT_SECRET'] });
    expect(deps.verify).not.toHaveBeenCalled();
  });

  it('unverifiable keys (network, sidecar refusal) are written and reported as not verified', async () => {
    const { staging, deps, view, writes } = setup({
      GROQ_API_KEY: { valid: true, verified: false, message: 'Saved (could not verify – sidecar answered 401)' },
      EIA_API_KEY: new Error('Failed to fetch'),
    });
    staging.stage('GROQ_API_KEY', 'gsk_x');
    staging.stage('EIA_API_KEY', 'eia-key');
    const result = await runSave(staging, view, deps);
    expect(writes).toEqual(['GROQ_API_KEY', 'EIA_API_KEY']);
    expect(result.failures).toEqual([]);
    expect(result.unverified).toEqual([
      { name: 'GROQ_API_KEY', message: 'Saved (could not verify – sidecar answered 401)' },
      { name: 'EIA_API_KEY', message: 'Saved (could not verify – Failed to fetch)' },
    ]);
  });

  it('at the deadline arrived answers count, unanswered keys are saved as not verified, late answers are ignored', async () => {
    vi.useFakeTimers();
    let lateReject!: (v: SecretVerification) => void;
    const late = new Promise<SecretVerification>((resolve) => { lateReject = resolve; });
    const { staging, deps, view, writes } = setup({
      GROQ_API_KEY: { valid: false, verified: true, message: 'Groq rejected the key' },
      FINNHUB_API_KEY: late,
    });
    staging.stage('GROQ_API_KEY', 'gsk_bad');
    staging.stage('FINNHUB_API_KEY', 'finnhub-key');
    const saving = runSave(staging, view, { ...deps, deadlineMs: 15_000 });
    await vi.advanceTimersByTimeAsync(15_000);
    const result = await saving;
    expect(result.failures).toEqual(['GROQ_API_KEY: Groq rejected the key']);
    expect(result.unverified).toEqual([{ name: 'FINNHUB_API_KEY', message: 'Saved (verification timed out)' }]);
    expect(writes).toEqual(['FINNHUB_API_KEY']);
    lateReject({ valid: false, verified: true, message: 'too late' });
    await vi.runAllTimersAsync();
    expect(staging.isPending('FINNHUB_API_KEY')).toBe(false);
    expect(staging.messages.get('FINNHUB_API_KEY')).toBeUndefined();
  });

  it('a failing vault write ends the save; the keys not yet written stay staged', async () => {
    const { staging, deps, view } = setup({});
    deps.write.mockImplementation(async (name: string) => { if (name === 'EIA_API_KEY') throw new Error('Failed to write vault: locked'); });
    staging.stage('GROQ_API_KEY', 'gsk_x');
    staging.stage('EIA_API_KEY', 'eia-key');
    staging.stage('FINNHUB_API_KEY', 'fin-key');
    const result = await runSave(staging, view, deps);
    expect(result).toMatchObject({ kind: 'write-failed', written: ['GROQ_API_KEY'], error: 'Failed to write vault: locked' });
    expect([...staging.pending.keys()]).toEqual(['EIA_API_KEY', 'FINNHUB_API_KEY']);
  });
});

// "Save & Close" once the typed values are staged: the missing-key check, verification of every staged key at
// once under one deadline, then the writes in staging order. A rejected key is never written; a key whose
// check did not finish (deadline, sidecar or provider unreachable) is written but reported as not verified;
// answers that arrive after the deadline are ignored.
//
// Exports: runSave(staging, view, deps) -> SaveOutcome, VERIFY_DEADLINE_MS

import type { SecretVerification } from '../../services/runtime-config';
import { validateSecret } from '../../services/runtime-features';
import { missingRequiredSecrets, verificationContext, type RuntimeView, type StagingArea } from './staging';

export const VERIFY_DEADLINE_MS = 15_000;

export interface SaveDeps {
  verify(name: string, value: string, context: Record<string, string>): Promise<SecretVerification>;
  write(name: string, value: string): Promise<void>;
  deadlineMs?: number;
}

export interface SaveOutcome {
  kind: 'nothing' | 'missing' | 'done' | 'write-failed';
  /** Names that must be added before anything is saved. */
  missing: string[];
  /** "{name}: {reason}" of every rejected key (not written, still staged). */
  failures: string[];
  /** Names written without a completed check, with the reason. */
  unverified: Array<{ name: string; message: string }>;
  written: string[];
  error?: string;
}

const outcome = (kind: SaveOutcome['kind'], extra: Partial<SaveOutcome> = {}): SaveOutcome =>
  ({ kind, missing: [], failures: [], unverified: [], written: [], ...extra });

export async function runSave(staging: StagingArea, view: RuntimeView, deps: SaveDeps): Promise<SaveOutcome> {
  if (staging.pending.size === 0) return outcome('nothing');
  const missing = missingRequiredSecrets(view, staging);
  if (missing.length) return outcome('missing', { missing });

  const failures: string[] = [];
  const unverified: SaveOutcome['unverified'] = [];
  const toVerify: string[] = [];
  for (const [name, value] of staging.pending) {
    const check = validateSecret(name, value);
    if (check.valid) { toVerify.push(name); continue; }
    staging.mark(name, false, check.hint);
    failures.push(`${name}: ${check.hint ?? 'Invalid value'}`);
  }

  const answers = new Map<string, SecretVerification>();
  let timedOut = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const all = Promise.all(toVerify.map(async (name) => {
    let answer: SecretVerification;
    try {
      answer = await deps.verify(name, staging.pending.get(name)!, verificationContext(name, staging));
    } catch (error) {
      answer = { valid: true, verified: false, message: `Saved (could not verify – ${error instanceof Error ? error.message : String(error)})` };
    }
    if (!timedOut) answers.set(name, answer);
  }));
  const deadline = new Promise<void>((resolve) => {
    timer = setTimeout(() => { timedOut = true; resolve(); }, deps.deadlineMs ?? VERIFY_DEADLINE_MS);
  });
  await Promise.race([all, deadline]);
  clearTimeout(timer);
  timedOut = true;

  for (const name of toVerify) {
    const answer = answers.get(name) ?? { valid: true, verified: false, message: 'Saved (verification timed out)' };
    staging.mark(name, answer.valid, answer.message);
    if (!answer.valid) failures.push(`${name}: ${answer.message}`);
    else if (!answer.verified) unverified.push({ name, message: answer.message });
  }

  const written: string[] = [];
  for (const [name, value] of [...staging.pending]) {
    if (staging.isKnownInvalid(name)) continue;
    try {
      await deps.write(name, value);
    } catch (error) {
      return outcome('write-failed', { failures, unverified, written, error: error instanceof Error ? error.message : String(error) });
    }
    staging.unstage(name);
    written.push(name);
  }
  return outcome('done', { failures, unverified, written });
}

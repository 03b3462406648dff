// A key check and the adapter that uses the key read one base-address variable, and it must mean the same
// address to both: otherwise a key verified against one server is used against another (or a test's loopback
// address reaches only one of them).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const src = (p) => fileURLToPath(new URL(`../src/${p}`, import.meta.url));
const PAIR = /baseUrlEnv: '([A-Z0-9_]+)', defaultBaseUrl: '([^']+)'/g;
const defaultsIn = (text) => [...text.matchAll(PAIR)].map(([, env, url]) => [env, url]);

test('every key check uses the same default address as the adapters reading its variable', () => {
  const adapterDefaults = new Map();
  for (const file of readdirSync(src('adapters')).filter((f) => f.endsWith('.ts'))) {
    for (const [env, url] of defaultsIn(readFileSync(src(`adapters/${file}`), 'utf8'))) {
      adapterDefaults.set(env, [...(adapterDefaults.get(env) ?? []), `${url} (${file})`]);
    }
  }
  const probes = defaultsIn(readFileSync(src('local/secret-probes.ts'), 'utf8'));
  assert.ok(probes.length >= 10, 'the key checks were not found');
  const mismatched = probes.flatMap(([env, url]) =>
    (adapterDefaults.get(env) ?? []).filter((a) => !a.startsWith(`${url} (`)).map((a) => `${env}: key check ${url}, adapter ${a}`));
  assert.deepEqual(mismatched, []);
});

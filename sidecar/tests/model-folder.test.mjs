// The local model folder: the setting survives a restart, files inside the folder are served as stored, and
// every way out of the folder (dot segments, encoded or not, absolute paths, symbolic links) is refused, as
// are oversized files and requests without the token.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startSidecar } from './sidecar-process.mjs';

describe('local model folder', () => {
  const root = mkdtempSync(join(tmpdir(), 'orvane-models-'));
  const folder = join(root, 'models');
  const dataDir = join(root, 'data');
  let sidecar;
  before(async () => {
    mkdirSync(join(folder, 'sentiment', 'onnx'), { recursive: true });
    mkdirSync(join(folder, 'embeddings'), { recursive: true });
    mkdirSync(join(folder, 'empty'), { recursive: true });
    mkdirSync(dataDir);
    writeFileSync(join(folder, 'sentiment', 'onnx', 'model.onnx'), Buffer.from([0, 1, 2, 255]));
    writeFileSync(join(folder, 'sentiment', 'config.json'), '{"id2label":{"0":"NEGATIVE"}}');
    writeFileSync(join(folder, 'embeddings', 'model.onnx'), 'x');
    writeFileSync(join(root, 'secret.txt'), 'not yours');
    symlinkSync(join(root, 'secret.txt'), join(folder, 'sentiment', 'escape.json'));
    writeFileSync(join(folder, 'huge.onnx'), '');
    truncateSync(join(folder, 'huge.onnx'), 512 * 1024 * 1024 + 1); // sparse: costs no disk
    sidecar = await startSidecar({ dataDir });
  });
  after(async () => { await sidecar.stop(); rmSync(root, { recursive: true, force: true }); });

  const file = (name) => sidecar.request(`/api/local-model-file?file=${name}`);

  test('no folder: the file route says how to set one; bad folders are refused', async () => {
    assert.deepEqual((await sidecar.request('/api/local-model-dir')).json, { path: '', models: [] });
    const res = await file('sentiment/config.json');
    assert.equal(res.status, 404);
    assert.match(res.json.error, /No local model folder/);
    for (const path of ['relative/models', join(root, 'missing'), join(root, 'secret.txt')]) {
      const set = await sidecar.request('/api/local-model-dir', { method: 'POST', body: { path } });
      assert.equal(set.status, 400, path);
      assert.equal(set.json.violations[0].field, 'path');
    }
  });

  test('a chosen folder lists its models, serves its files byte for byte, and outlives a restart', async () => {
    const set = await sidecar.request('/api/local-model-dir', { method: 'POST', body: { path: folder } });
    assert.deepEqual(set.json, { path: folder, models: ['embeddings', 'sentiment'] });
    const bytes = await fetch(`${sidecar.origin}/api/local-model-file?file=sentiment/onnx/model.onnx`, { headers: { authorization: `Bearer ${sidecar.token}` } });
    assert.equal(bytes.headers.get('content-type'), 'application/octet-stream');
    assert.deepEqual([...new Uint8Array(await bytes.arrayBuffer())], [0, 1, 2, 255]);
    const config = await file('sentiment/config.json');
    assert.equal(config.headers.get('content-type'), 'application/json');
    assert.deepEqual(config.json, { id2label: { 0: 'NEGATIVE' } });
    assert.equal((await sidecar.request('/api/local-model-file?file=sentiment/config.json', { auth: false })).status, 401);

    await sidecar.stop();
    sidecar = await startSidecar({ dataDir });
    assert.equal((await sidecar.request('/api/local-model-dir')).json.path, folder);
  });

  test('refuses every way out of the folder, folders, missing and oversized files', async () => {
    const cases = [
      ['../secret.txt', 400], ['..%2Fsecret.txt', 400], ['%2e%2e/secret.txt', 400], ['sentiment/../../secret.txt', 400],
      ['%2Fetc%2Fpasswd', 400], ['.hidden', 400], ['sentiment//config.json', 400], ['sentiment%5C..%5Csecret.txt', 400],
      ['a/b/c/d/e', 400], ['sentiment/escape.json', 403], ['sentiment', 404], ['sentiment/none.json', 404], ['huge.onnx', 413],
    ];
    for (const [name, status] of cases) {
      const res = await file(name);
      assert.equal(res.status, status, name);
      assert.equal(typeof res.json.error, 'string', name);
      assert.doesNotMatch(res.text, /not yours/, name);
    }
  });

  test('an empty path clears the folder', async () => {
    const cleared = await sidecar.request('/api/local-model-dir', { method: 'POST', body: { path: '' } });
    assert.deepEqual(cleared.json, { path: '', models: [] });
    assert.equal((await file('sentiment/config.json')).status, 404);
  });
});

// The ML worker protocol in real chromium: the built worker with ONNX Runtime Web's wasm from the interface's
// own assets and the starter models from its model folder (built by scripts/build-ml-models.py before the
// interface). Exact outputs follow from the models' tables; the headline memory survives a reload.
import assert from 'node:assert/strict';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { UI_DIST, useStackAndBrowser, newPage } from './harness.mjs';

const session = useStackAndBrowser();
const haveModels = existsSync(join(UI_DIST, 'models/ner/onnx/model.onnx'));

/**
 * Runs `steps` (a list of requests) against a fresh worker in the page; answers in order. With `folder`
 * ({models, files: {"<id>/<name>": text or null}}), the page plays the local model folder: a listed file is
 * answered with its text, or (null) taken from the bundle, and any other file is missing; with
 * {models, path}, every file is fetched under that path.
 */
async function runWorker(page, steps, folder = null) {
  const file = readdirSync(join(UI_DIST, 'assets')).find((f) => /^ml\.worker-.*\.js$/.test(f));
  return page.evaluate(async ({ url, steps, folder }) => {
    const worker = new Worker(url, { type: 'module' });
    await new Promise((resolve, reject) => {
      worker.addEventListener('message', (e) => { if (e.data.type === 'worker-ready') resolve(); });
      worker.addEventListener('error', (e) => reject(new Error(e.message)));
    });
    if (folder) {
      worker.postMessage({ type: 'model-source', folderModels: folder.models });
      worker.addEventListener('message', async (e) => {
        if (e.data.type !== 'model-file-request') return;
        const { requestId, file } = e.data;
        const given = folder.path ? null : folder.files[file];
        const response = given === undefined ? new Response('{"error":"missing"}', { status: 404 })
          : given === null ? await fetch(`${folder.path ?? '/models/'}${file}`) : new Response(given);
        const bytes = response.ok ? await response.arrayBuffer() : undefined;
        worker.postMessage({ type: 'model-file', requestId, status: response.status, bytes, error: response.ok ? undefined : 'missing' }, bytes ? [bytes] : []);
      });
    }
    const answers = [];
    let n = 0;
    for (const step of steps) {
      const id = `t${++n}`;
      answers.push(await new Promise((resolve) => {
        const on = (e) => { if (e.data.id === id) { worker.removeEventListener('message', on); resolve(e.data); } };
        worker.addEventListener('message', on);
        worker.postMessage({ ...step, id });
      }));
    }
    worker.terminate();
    return answers;
  }, { url: `/assets/${file}`, steps, folder });
}

test('the worker answers every request type with the starter models', { skip: !haveModels && 'starter models not built' }, async () => {
  const page = await newPage(session.browser);
  // Models and the runtime's wasm come from the interface's own origin only (never a hub or a CDN).
  const outside = [];
  await page.context().route((url) => url.origin !== session.stack.origin, (route) => { outside.push(route.request().url()); return route.abort(); });
  await page.goto(`${session.stack.origin}/theme-init.js`);
  await page.evaluate(() => new Promise((resolve) => { const r = indexedDB.deleteDatabase('orvane_vector_store'); r.onsuccess = r.onerror = resolve; }));
  const headline = { text: 'Missile strike near border\u0007', pubDate: 5, source: 'Wire', url: 'https://w.example/1' };
  const [loaded, embed, sentiment, entities, summary, ingest1, ingest2, search, count, unknown, unload, status] = await runWorker(page, [
    { type: 'load-model', modelId: 'embeddings' },
    { type: 'embed', texts: ['Missile strike near border', 'Grain exports and tariffs'] },
    { type: 'classify-sentiment', texts: ['Ceasefire agreement reached', 'Weather is mild', 'Missile strike kills'] },
    { type: 'extract-entities', texts: ['Putin warns NATO over Kyiv'] },
    { type: 'summarize', texts: ['Port closed. Talks resume. Prices rise'], modelId: 'summarization' },
    { type: 'vector-store-ingest', items: [headline] },
    { type: 'vector-store-ingest', items: [headline] },
    { type: 'vector-store-search', queries: ['drone attack on the border'], topK: 3, minScore: 0.3 },
    { type: 'vector-store-count' },
    { type: 'load-model', modelId: 'gpt' },
    { type: 'unload-model', modelId: 'sentiment' },
    { type: 'status' },
  ]);
  assert.equal(loaded.type, 'model-loaded', JSON.stringify(loaded));
  assert.equal(embed.embeddings[0].length, 384);
  // Mean of the word vectors (three conflict words of four tokens: 0.75), normalised to length 1.
  assert.ok(Math.abs(embed.embeddings[0][0] - 0.75 / Math.sqrt(0.61)) < 1e-6, String(embed.embeddings[0][0]));
  assert.ok(Math.abs(Math.hypot(...embed.embeddings[0]) - 1) < 1e-6);
  assert.deepEqual(sentiment.results.map((r) => r?.label ?? null), ['positive', null, 'negative']);
  assert.deepEqual(entities.entities[0].map((e) => [e.text, e.type]), [['Putin', 'PER'], ['NATO', 'ORG'], ['Kyiv', 'LOC']]);
  assert.deepEqual(summary.summaries, ['Port closed. Talks resume.']);
  assert.deepEqual([ingest1.stored, ingest2.stored, count.count], [1, 1, 1]);
  assert.deepEqual(search.results.map((r) => r.text), ['Missile strike near border']);
  assert.deepEqual(unknown, { type: 'error', id: 't10', error: 'Unknown model: gpt' });
  assert.equal(unload.type, 'model-unloaded');
  assert.deepEqual(status.loadedModels.sort(), ['embeddings', 'ner', 'summarization']);

  // The headline memory is in the browser database: a new worker after a reload still has the record.
  await page.reload();
  const [again] = await runWorker(page, [{ type: 'vector-store-count' }]);
  assert.equal(again.count, 1);
  assert.deepEqual(outside, []);
  assert.deepEqual(page.errors.filter((e) => !/favicon|Failed to load resource/.test(e)), []);
  await page.close();
});

test('models of the local model folder come from the page, never from the bundle', { skip: !haveModels && 'starter models not built' }, async () => {
  const page = await newPage(session.browser);
  await page.goto(`${session.stack.origin}/theme-init.js`);
  // The folder's sentiment model names its labels the other way round, so its answers show where it came from.
  const config = { model_type: 'bert', architectures: ['BertForSequenceClassification'], id2label: { 0: 'POSITIVE', 1: 'NEGATIVE' }, label2id: { POSITIVE: 0, NEGATIVE: 1 } };
  const folder = {
    models: ['sentiment', 'ner'],
    files: {
      'sentiment/config.json': JSON.stringify(config), 'sentiment/tokenizer.json': null, 'sentiment/tokenizer_config.json': null,
      'sentiment/onnx/model.onnx': null, 'ner/config.json': null,
    },
  };
  const [sentiment, ner, embed] = await runWorker(page, [
    { type: 'classify-sentiment', texts: ['Ceasefire agreement reached'] },
    { type: 'extract-entities', texts: ['Putin warns NATO'] },
    { type: 'embed', texts: ['Missile strike'] },
  ], folder);
  assert.equal(sentiment.results[0].label, 'negative', JSON.stringify(sentiment));
  assert.equal(ner.type, 'error');
  assert.match(ner.error, /local-folder\/ner\/tokenizer\.json/);
  assert.equal(embed.embeddings[0].length, 384);
  await page.close();
});

// Real converted models run only where a local model folder is configured for the tests; otherwise skipped.
const realDir = process.env.ORVANE_MODEL_DIR ?? '';
const realModels = ['embeddings', 'sentiment', 'ner'].filter((id) => realDir && existsSync(join(realDir, id, 'config.json')));

test('real converted models of a local model folder', { skip: realModels.length === 0 && 'no model folder configured (ORVANE_MODEL_DIR)' }, async () => {
  const page = await newPage(session.browser);
  await page.goto(`${session.stack.origin}/theme-init.js`);
  // The page plays the local API's folder route: files straight from the configured folder.
  await page.context().route(`${session.stack.origin}/real-models/**`, (route) => {
    const file = join(realDir, decodeURIComponent(new URL(route.request().url()).pathname.slice('/real-models/'.length)));
    return existsSync(file) ? route.fulfill({ path: file }) : route.fulfill({ status: 404, body: '{"error":"missing"}' });
  });
  const steps = [];
  if (realModels.includes('embeddings')) steps.push({ type: 'embed', texts: ['Earthquake strikes the coast', 'Strong quake hits coastal towns', 'Central bank raises interest rates'] });
  if (realModels.includes('sentiment')) steps.push({ type: 'classify-sentiment', texts: ['A wonderful, joyful celebration', 'A horrible, deadly disaster'] });
  if (realModels.includes('ner')) steps.push({ type: 'extract-entities', texts: ['Angela Merkel met Emmanuel Macron in Paris'] });
  const answers = await runWorker(page, steps, { models: realModels, path: '/real-models/' });
  for (const answer of answers) {
    assert.notEqual(answer.type, 'error', JSON.stringify(answer));
    if (answer.type === 'embed-result') {
      const [a, b, c] = answer.embeddings;
      const dot = (x, y) => x.reduce((s, v, i) => s + v * y[i], 0);
      assert.ok(Math.abs(dot(a, a) - 1) < 1e-3);
      assert.ok(dot(a, b) > dot(a, c), 'two earthquake headlines are closer than a rates headline');
    }
    if (answer.type === 'sentiment-result') assert.deepEqual(answer.results.map((r) => r?.label), ['positive', 'negative']);
    if (answer.type === 'entities-result') {
      const types = new Set(answer.entities[0].map((e) => e.type));
      assert.ok(types.has('PER') && types.has('LOC'), JSON.stringify(answer.entities[0]));
    }
  }
  await page.close();
});

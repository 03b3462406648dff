// @vitest-environment node
// The ML worker's Transformers.js runtime on the starter models built by scripts/build-ml-models.py in the
// converted layout (real pipelines and ONNX inference in Node), with outputs known exactly from the models'
// tables; and the files of the user's folder, which never fall back to the bundled ones.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import * as transformers from '@huggingface/transformers';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { extractiveSummary } from './summary-stand-in';
import { createTransformersRuntime, folderFetch, groupEntities, type TransformersLike } from './transformers-runtime';

const REPO = resolve(import.meta.dirname, '../..');
const canBuild = existsSync('/usr/lib/python3/dist-packages/onnx');
let dir = '';

beforeAll(() => {
  if (!canBuild) return;
  dir = mkdtempSync(join(tmpdir(), 'orvane-models-'));
  execFileSync('/usr/bin/python3', [join(REPO, 'scripts/build-ml-models.py'), dir]);
});
afterAll(() => { if (dir) rmSync(dir, { recursive: true, force: true }); });

const lib = transformers as unknown as TransformersLike;
const progress = () => undefined;
const noFolder = () => new Set<string>();

describe.skipIf(!canBuild)('Transformers.js runtime on the starter models', () => {
  const runtime = () => createTransformersRuntime(lib, `${dir}/`, noFolder);

  it('embeddings: mean of word vectors, normalised, 384 values; headlines of one topic are alike', async () => {
    const model = await runtime().load('embeddings', progress);
    const [a, b, c] = await model.embed!(['Missile strike near border', 'Drone attack on army', 'Grain exports and tariffs']);
    expect(a).toHaveLength(384);
    expect(a![0]).toBeCloseTo(0.75 / Math.sqrt(0.61), 5); // three conflict words of four tokens, then length 1
    const dot = (x: number[], y: number[]) => x.reduce((s, v, i) => s + v * y[i]!, 0);
    expect(dot(a!, b!)).toBeGreaterThan(dot(a!, c!));
    await model.dispose();
  });

  it.each([
    ['Ceasefire agreement reached', { label: 'POSITIVE', score: 1 / (1 + Math.exp(-4)) }],
    ['Missile strike kills', { label: 'NEGATIVE', score: 1 / (1 + Math.exp(-4)) }],
    ['Weather is mild', null],
  ])('sentiment of %j', async (text, expected) => {
    const model = await runtime().load('sentiment', progress);
    const [result] = await model.classify!([text]);
    if (expected === null) expect(result).toBeNull();
    else {
      expect(result!.label).toBe(expected.label);
      expect(result!.score).toBeCloseTo(expected.score, 5);
    }
  });

  it('entities with their type and offsets in the original text', async () => {
    const model = await runtime().load('ner', progress);
    const [found] = await model.entities!(['Putin warns NATO over Kyiv']);
    expect(found!.map((e) => [e.text, e.type, e.start, e.end])).toEqual([['Putin', 'PER', 0, 5], ['NATO', 'ORG', 12, 16], ['Kyiv', 'LOC', 22, 26]]);
    expect(found![0]!.confidence).toBeGreaterThan(0.9);
  });
});

describe('pure parts', () => {
  it('only the folder\'s addresses are asked of the folder; a file it lacks stays a 404', async () => {
    const asked: string[] = [];
    const direct = async (input: RequestInfo | URL) => new Response(`bundle ${String(input)}`);
    const fetchFn = folderFetch('https://app.test/models', async (file) => {
      asked.push(file);
      return file.endsWith('config.json') ? new Response('{}') : new Response('missing', { status: 404 });
    }, direct);
    expect(await (await fetchFn('https://app.test/models/local-folder/sentiment/config.json')).text()).toBe('{}');
    expect((await fetchFn(new URL('https://app.test/models/local-folder/ner/tokenizer.json'))).status).toBe(404);
    expect(await (await fetchFn('https://app.test/models/sentiment/config.json')).text()).toBe('bundle https://app.test/models/sentiment/config.json');
    expect(asked).toEqual(['sentiment/config.json', 'ner/tokenizer.json']);
  });

  it('entity grouping joins continued tokens and finds each word after the previous one', () => {
    const text = 'Kim Jong Un meets Kim in Seoul';
    const tokens = [
      { entity: 'B-PER', score: 0.9, index: 0, word: 'kim' }, { entity: 'I-PER', score: 0.8, index: 1, word: 'jong' },
      { entity: 'I-PER', score: 0.95, index: 2, word: 'un' }, { entity: 'B-PER', score: 0.7, index: 4, word: 'kim' },
      { entity: 'I-LOC', score: 0.9, index: 6, word: 'seoul' },
    ];
    expect(groupEntities(text, tokens).map((e) => [e.text, e.type, e.start, e.confidence])).toEqual([
      ['Kim Jong Un', 'PER', 0, 0.8], ['Kim', 'PER', 18, 0.7], ['Seoul', 'LOC', 25, 0.9],
    ]);
  });

  it('the extractive stand-in keeps the first two headlines of the prompt', () => {
    expect(extractiveSummary('summarize: Summarize the most important headline in 2 concise sentences (under 60 words): Port closed. Talks resume. Prices rise'))
      .toBe('Port closed. Talks resume.');
    expect(extractiveSummary('summarize: Markets: stocks fall')).toBe('Markets: stocks fall.');
  });
});

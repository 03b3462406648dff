// @vitest-environment node
// The ONNX runtime of the ML worker on the starter models built by scripts/build-ml-models.py (real ONNX
// Runtime Web inference in Node), with outputs known exactly from the models' tables.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import * as ort from 'onnxruntime-web';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createOnnxRuntime, extractiveSummary, type OrtLike } from './onnx-runtime';

const REPO = resolve(import.meta.dirname, '../..');
const canBuild = existsSync('/usr/lib/python3/dist-packages/onnx');
let dir = '';

beforeAll(() => {
  if (!canBuild) return;
  dir = mkdtempSync(join(tmpdir(), 'orvane-models-'));
  execFileSync('/usr/bin/python3', [join(REPO, 'scripts/build-ml-models.py'), dir]);
});
afterAll(() => { if (dir) rmSync(dir, { recursive: true, force: true }); });

const fileFetch = (async (url: string) => {
  const path = url.replace('file://', '');
  if (!existsSync(path)) return new Response('missing', { status: 404 });
  return new Response(readFileSync(path));
}) as unknown as typeof fetch;

describe.skipIf(!canBuild)('ONNX runtime on the starter models', () => {
  const runtime = () => createOnnxRuntime(ort as unknown as OrtLike, `file://${dir}`, fileFetch);
  const progress = () => undefined;

  it('embeddings: mean of word vectors, 384 values; headlines of one topic are alike', async () => {
    const model = await runtime().load('embeddings', progress);
    const [a, b, c] = await model.embed!(['Missile strike near border', 'Drone attack on army', 'Grain exports and tariffs']);
    expect(a).toHaveLength(384);
    expect(a![0]).toBeCloseTo(0.75); // three conflict words of four tokens
    const cos = (x: number[], y: number[]) => x.reduce((s, v, i) => s + v * y[i]!, 0) / Math.hypot(...x) / Math.hypot(...y);
    expect(cos(a!, b!)).toBeGreaterThan(cos(a!, c!));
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

  it('a missing model folder fails the load with the address', async () => {
    await expect(createOnnxRuntime(ort as unknown as OrtLike, `file://${dir}/nowhere`, fileFetch).load('embeddings', progress)).rejects.toThrow(/HTTP 404/);
  });
});

it('the extractive stand-in keeps the first two headlines of the prompt', () => {
  expect(extractiveSummary('summarize: Summarize the most important headline in 2 concise sentences (under 60 words): Port closed. Talks resume. Prices rise'))
    .toBe('Port closed. Talks resume.');
  expect(extractiveSummary('summarize: Markets: stocks fall')).toBe('Markets: stocks fall.');
});

// Siren alert translation: the immediate form with the bundled place names, the model's better form matched
// back by alert id, and the seam that asks the summary route provider by provider and fails soft.
import { describe, expect, it, vi } from 'vitest';
import { MAX_PROMPT_CHARS, OrefTranslator, parseTranslation, translationPrompt, TRANSLATE_INSTRUCTION, type SirenAlert } from './oref-alert-translator';
import { requestAlertTranslation, SUMMARIZE_PATH } from './alert-translation-request';
import { loadOrefLocations } from '../map/datasets/on-demand/on-demand';

const rockets: SirenAlert = { id: 'a1', title: 'ירי רקטות וטילים', data: ['שדרות', 'נתיבות'], desc: 'היכנסו למרחב המוגן ושהו בו 10 דקות' };
const english: SirenAlert = { id: 'a2', title: 'Drill', data: ['Haifa'] };
const MODEL_ANSWER = [
  '- ALERT[a1]: Rockets and missiles',
  'AREAS[a1]: Sderot,  Netivot',
  'DESC[a1]: Enter the protected space and stay for 10 minutes',
  'ALERT[zz]: (none)',
  'Some chatter the model added',
].join('\n');

describe('prompt and answer', () => {
  it('three labelled lines per alert after the instruction; "(none)" for what is missing', () => {
    expect(translationPrompt([rockets, { id: 'b', title: 'התגוננו' }]).split('\n')).toEqual([
      TRANSLATE_INSTRUCTION,
      'ALERT[a1]: ירי רקטות וטילים', 'AREAS[a1]: שדרות, נתיבות', 'DESC[a1]: היכנסו למרחב המוגן ושהו בו 10 דקות',
      'ALERT[b]: התגוננו', 'AREAS[b]: (none)', 'DESC[b]: (none)',
    ]);
  });

  it('lines are matched by id, areas split at commas; "(none)" and stray lines are ignored', () => {
    const parsed = parseTranslation(MODEL_ANSWER);
    expect(parsed.get('a1')).toEqual({ title: 'Rockets and missiles', areas: ['Sderot', 'Netivot'], desc: 'Enter the protected space and stay for 10 minutes' });
    expect(parsed.has('zz')).toBe(false);
  });
});

describe('translator', () => {
  const places = { translateLocation: (name: string) => ({ שדרות: 'Sderot' } as Record<string, string>)[name] ?? name };

  it('immediate form: phrase table for the title, bundled place names for the areas (unknown names pass through)', async () => {
    const translator = new OrefTranslator(async () => null, loadOrefLocations);
    expect(await translator.ensurePlaces()).toBe(true);
    const shown = translator.apply({ ...rockets, data: ['שדרות', 'נתיבות', 'מקום לא ידוע'] });
    expect(shown.title).toBe('Rocket and missile fire');
    expect(shown.data).toEqual(['Sderot', 'Netivot', 'מקום לא ידוע']);
  });

  it('a table that fails to load is reported and retried on the next call', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const load = vi.fn().mockRejectedValueOnce(new Error('chunk failed')).mockResolvedValue(places);
    const translator = new OrefTranslator(async () => null, load);
    expect(await translator.ensurePlaces()).toBe(false);
    expect(warn).toHaveBeenCalledWith('[OREF] Failed to load location translations, will retry');
    expect(await translator.ensurePlaces()).toBe(true);
    expect(translator.apply(rockets).data).toEqual(['Sderot', 'נתיבות']);
    warn.mockRestore();
  });

  it('the model\'s answer replaces the immediate form; only alerts with Hebrew are sent, each once', async () => {
    const request = vi.fn(async (_prompt: string) => MODEL_ANSWER);
    const translator = new OrefTranslator(request, async () => places);
    await translator.ensurePlaces();
    expect(await translator.translate([rockets, english, rockets])).toBe(true);
    expect(request).toHaveBeenCalledTimes(1);
    expect(request.mock.calls[0]![0]).not.toContain('a2');
    expect(translator.apply(rockets)).toMatchObject({ title: 'Rockets and missiles', data: ['Sderot', 'Netivot'] });
    expect(await translator.translate([rockets])).toBe(false);
    expect(request).toHaveBeenCalledTimes(1);
  });

  it('a failed request keeps the immediate form and is not repeated by the next polls for a while', async () => {
    let now = 0;
    const request = vi.fn(async () => null);
    const translator = new OrefTranslator(request, async () => places, () => now);
    expect(await translator.translate([rockets])).toBe(false);
    expect(translator.apply(rockets).title).toBe('Rocket and missile fire');
    now = 120_000;
    await translator.translate([rockets]);
    expect(request).toHaveBeenCalledTimes(1);
    now = 6 * 60_000;
    await translator.translate([rockets]);
    expect(request).toHaveBeenCalledTimes(2);
  });

  it('one request at a time: a second caller waits, then finds the alerts already translated', async () => {
    let release!: (text: string) => void;
    const request = vi.fn(() => new Promise<string>((r) => { release = r; }));
    const translator = new OrefTranslator(request, async () => places);
    const first = translator.translate([rockets]);
    const second = translator.translate([rockets]);
    await Promise.resolve();
    release(MODEL_ANSWER);
    expect([await first, await second]).toEqual([true, false]);
    expect(request).toHaveBeenCalledTimes(1);
  });

  it('a long backlog is sent in bounded requests, the rest on the next call', async () => {
    const alerts = Array.from({ length: 120 }, (_, i) => ({ id: `w${i}`, title: 'ירי רקטות וטילים', data: ['שדרות', 'נתיבות', 'אשקלון'] }));
    const prompts: string[] = [];
    const translator = new OrefTranslator(async (prompt) => {
      prompts.push(prompt);
      return [...prompt.matchAll(/ALERT\[(\w+)\]/g)].map((m) => `ALERT[${m[1]}]: Rockets`).join('\n');
    }, async () => places);
    while (await translator.translate(alerts));
    expect(prompts.length).toBeGreaterThan(1);
    expect(prompts.every((p) => p.length <= MAX_PROMPT_CHARS)).toBe(true);
    expect(alerts.every((a) => translator.apply(a).title === 'Rockets')).toBe(true);
  });

  it('keeps at most 200 translations, dropping the oldest', async () => {
    const alerts = Array.from({ length: 201 }, (_, i) => ({ id: `x${i}`, title: 'התגוננו' }));
    const translator = new OrefTranslator(async () => alerts.map((a) => `ALERT[${a.id}]: Shelter ${a.id}`).join('\n'), async () => places);
    expect(await translator.translate(alerts.slice(0, 100))).toBe(true);
    expect(await translator.translate(alerts.slice(100))).toBe(true);
    expect(translator.apply(alerts[0]!).title).toBe('Take shelter');
    expect(translator.apply(alerts[1]!).title).toBe('Shelter x1');
    expect(translator.apply(alerts[200]!).title).toBe('Shelter x200');
  });
});

describe('translation request seam', () => {
  const answers = (byProvider: Record<string, unknown>) => vi.fn(async (options: { path: string; request?: Record<string, unknown> }) => {
    const answer = byProvider[String(options.request?.provider)];
    if (answer instanceof Error) throw answer;
    return answer ?? { summary: '', fallback: true };
  });

  it.each([
    ['the first configured provider with text wins', { ollama: { summary: ' ALERT[a]: x ' } }, ['aiOllama', 'aiGroq'], 'ALERT[a]: x', ['ollama']],
    ['unconfigured providers are not asked', { groq: { summary: 'g' }, openrouter: { summary: 'o' } }, ['aiOpenRouter'], 'o', ['openrouter']],
    ['skipped and fallback answers pass to the next', { ollama: { summary: 'x', skipped: true }, groq: { summary: 'y', fallback: true }, openrouter: { summary: 'z' } }, ['aiOllama', 'aiGroq', 'aiOpenRouter'], 'z', ['ollama', 'groq', 'openrouter']],
    ['a route that fails everywhere gives nothing', { ollama: new Error('HTTP 501'), groq: new Error('HTTP 501') }, ['aiOllama', 'aiGroq'], null, ['ollama', 'groq']],
    ['no provider configured: no request at all', {}, [], null, []],
  ])('%s', async (_name, byProvider, configured, expected, asked) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const call = answers(byProvider);
    const text = await requestAlertTranslation('PROMPT', { call: call as never, available: (f) => (configured as string[]).includes(f) });
    expect(text).toBe(expected);
    expect(call.mock.calls.map(([o]) => o.request?.provider)).toEqual(asked);
    for (const [o] of call.mock.calls) {
      expect(o.path).toBe(SUMMARIZE_PATH);
      expect(o.request).toMatchObject({ headlines: ['PROMPT'], mode: 'translate', geoContext: '', variant: 'en', lang: '' });
    }
    warn.mockRestore();
  });
});

// The Country Instability panel: when it first renders, what a row says, and that names reach it as text.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CIIPanel, type CIISource } from './cii-panel';
import type { CountryScore } from './cii-score';
import { trendText } from './cii-rows';

const score = (over: Partial<CountryScore>): CountryScore => ({
  code: 'IR', name: 'Iran', score: 72, level: 'high', trend: 'rising', change24h: 6,
  components: { unrest: 10, conflict: 70, security: 5, information: 60 }, lastUpdated: new Date(0), ...over,
});

function source(scores: () => CountryScore[]) {
  let listener: (() => void) | null = null;
  const src: CIISource = { calculate: vi.fn(scores), onInput: (l) => { listener = l; return () => { listener = null; }; } };
  return { src, input: () => listener?.(), subscribed: () => listener !== null };
}

beforeEach(() => { vi.useFakeTimers(); vi.spyOn(console, 'log').mockImplementation(() => {}); });
afterEach(() => { vi.useRealTimers(); vi.restoreAllMocks(); });

const text = (panel: CIIPanel) => panel.getContentElement().textContent;

describe('first render', () => {
  it('stays loading on unforced refreshes, renders on the forced one', () => {
    const { src } = source(() => [score({})]);
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, src);
    panel.refresh();
    expect(src.calculate).not.toHaveBeenCalled();
    expect(text(panel)).toBe('Loading...');
    panel.refresh(true);
    expect(text(panel)).toContain('Iran');
    panel.refresh();
    expect(src.calculate).toHaveBeenCalledTimes(2);
  });

  it('renders once after the first burst of data even if focal points never arrive, and stops listening when destroyed', () => {
    const { src, input, subscribed } = source(() => [score({})]);
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, src);
    input(); input(); input();
    vi.advanceTimersByTime(600);
    expect(src.calculate).toHaveBeenCalledTimes(1);
    expect(text(panel)).toContain('Iran');
    panel.destroy();
    expect(subscribed()).toBe(false);
  });

  it('a panel switched on after data arrived renders without waiting for the next input', () => {
    const { src } = source(() => [score({})]);
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, { ...src, hasData: () => true });
    vi.advanceTimersByTime(600);
    expect(text(panel)).toContain('Iran');
  });
});

describe('rows', () => {
  it('lists countries above 0 with mark, name, score, trend, bar and components; the count follows', () => {
    const { src } = source(() => [score({}), score({ code: 'FI', name: 'Finland', score: 0, level: 'low', trend: 'stable', change24h: 0 })]);
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, src);
    panel.refresh(true);
    const rows = panel.getContentElement().querySelectorAll('.cii-row');
    expect(rows).toHaveLength(1);
    expect(rows[0]!.textContent).toBe('🟠Iran72↑6↗U:10C:70S:5I:60');
    expect((rows[0]!.querySelector('.cii-bar-fill') as HTMLElement).style.width).toBe('72%');
    expect(rows[0]!.querySelector('.cii-component')!.getAttribute('title')).toBe('Unrest');
    expect(panel.getElement().querySelector('.panel-count')!.textContent).toBe('1');
  });

  it('a hostile name stays text, and the share button hands over code and name', () => {
    const onShare = vi.fn();
    const name = '<img src=x onerror=alert(1)>';
    const { src } = source(() => [score({ name })]);
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, src, onShare);
    panel.refresh(true);
    expect(panel.getContentElement().querySelector('img')).toBeNull();
    (panel.getContentElement().querySelector('.cii-share') as HTMLButtonElement).click();
    expect(onShare).toHaveBeenCalledWith('IR', name);
  });

  it.each<[string, CountryScore[] | Error, string]>([
    ['no signals', [], 'No instability signals detected'],
    ['a failure', new Error('boom'), 'Failed to calculate instability scores'],
  ])('%s', (_, result, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { src } = source(() => { if (result instanceof Error) throw result; return result; });
    const panel = new CIIPanel({ id: 'cii', title: 'Country Instability' }, src);
    panel.refresh(true);
    expect(text(panel)).toContain(message);
  });

  it.each<[CountryScore['trend'], number, string]>([['rising', 6, '↑6'], ['rising', 0, '→'], ['falling', -7, '↓7'], ['stable', 3, '→']])(
    '%s by %i reads %s', (trend, change24h, expected) => expect(trendText({ trend, change24h })).toBe(expected));
});

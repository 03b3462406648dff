// The GCC investments browser: filters, search, sorting with missing values, amounts, and the panel's rows.
import { describe, expect, test, vi } from 'vitest';
import type { GulfInvestment } from '../map/datasets/gulf-investments';
import { formatInvestment, matchesFilters, sortInvestments, statusColor } from './gcc-investments';
import { GccInvestmentsPanel } from './panels/gcc-panel';

const inv = (id: string, extra: Partial<GulfInvestment>): GulfInvestment => ({
  id, investingEntity: 'DP World', investingCountry: 'UAE', targetCountry: 'Peru', targetCountryIso: 'PE', sector: 'ports', assetType: 'Terminal',
  assetName: id, lat: 1, lon: 2, status: 'operational', description: '', tags: [], ...extra,
});
const rows = [
  inv('Callao', { investmentUSD: 900, yearAnnounced: 2006 }),
  inv('Jazan', { investingCountry: 'SA', investingEntity: 'Aramco', targetCountry: 'Saudi', sector: 'energy', status: 'announced', description: 'Refinery <b>complex</b>' }),
  inv('Berbera', { investmentUSD: 442, yearAnnounced: 2016, targetCountry: 'Somalia' }),
];
const all = { country: 'ALL', sector: 'ALL', entity: 'ALL', status: 'ALL', search: '' };

describe('GCC investments', () => {
  test.each([
    [{ country: 'SA' }, ['Jazan']], [{ sector: 'ports' }, ['Callao', 'Berbera']], [{ status: 'announced' }, ['Jazan']],
    [{ search: 'REFINERY' }, ['Jazan']], [{ search: 'somal' }, ['Berbera']], [{ entity: 'Aramco', search: 'zzz' }, []],
  ])('filters %j', (f, ids) => expect(rows.filter((r) => matchesFilters(r, { ...all, ...f })).map((r) => r.id)).toEqual(ids));

  test('sorting: numbers by value, missing as empty text first when ascending', () => {
    expect(sortInvestments(rows, 'investmentUSD', true).map((r) => r.id)).toEqual(['Jazan', 'Berbera', 'Callao']);
    expect(sortInvestments(rows, 'assetName', false).map((r) => r.id)).toEqual(['Jazan', 'Callao', 'Berbera']);
  });

  test.each([[120_000, '$120B'], [1500, '$1.5B'], [850, '$850M'], [undefined, 'Undisclosed']])('amount %s → %s', (m, text) => expect(formatInvestment(m)).toBe(text));

  test('status colours, other statuses grey', () => {
    expect([statusColor('operational'), statusColor('divested'), statusColor('??')]).toEqual(['#22c55e', '#6b7280', '#6b7280']);
  });

  test('panel: count follows the rows shown, sort toggles direction, a row click flies to it', () => {
    const fly = vi.fn();
    const panel = new GccInvestmentsPanel({ id: 'gcc-investments', title: 'GCC' }, rows, fly);
    const el = panel.getElement();
    expect(el.querySelector('.panel-count')?.textContent).toBe('3');
    (el.querySelector('[data-sort="assetName"]') as HTMLElement).click();
    expect(el.querySelector('[data-sort="assetName"]')?.textContent).toBe('Asset ↓');
    const search = el.querySelector('input[data-filter="search"]') as HTMLInputElement;
    search.value = 'peru';
    search.dispatchEvent(new Event('input', { bubbles: true }));
    expect(el.querySelector('.panel-count')?.textContent).toBe('1');
    (el.querySelector('[data-gcc-id="Callao"]') as HTMLElement).click();
    expect(fly).toHaveBeenCalledWith(rows[0]);
    expect(el.querySelector('b')?.innerHTML).not.toContain('<b>');
  });
});

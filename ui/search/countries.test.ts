import { describe, expect, it, vi } from 'vitest';
import { COUNTRY_CODES, countryCommands, countryName, flagOf } from './countries';
import { matchCommands } from './commands';
import { SearchManager } from './search-manager';
import type { AppContext } from '../app/app-context';

describe('countries', () => {
  it.each([['IR', '🇮🇷', 'Iran'], ['US', '🇺🇸', 'United States'], ['CI', '🇨🇮', 'Côte d’Ivoire'], ['ZZ', '🇿🇿', 'ZZ']])('%s', (code, flag, name) => {
    expect(flagOf(code)).toBe(flag);
    if (code !== 'ZZ') expect(countryName(code)).toBe(name);
  });

  it('has 196 distinct codes and a brief command per country', () => {
    expect(new Set(COUNTRY_CODES).size).toBe(196);
    expect(matchCommands(countryCommands(), 'iran', new Set()).map((c) => [c.id, c.label])).toEqual([['country:IR', 'Open Iran brief']]);
  });

  it('choosing a country result or command opens its brief with the English name', () => {
    const open = vi.fn();
    const ctx = { panels: {}, allNews: [], latestMarkets: [], latestPredictions: [], mapLayers: {}, map: null } as unknown as AppContext;
    const manager = new SearchManager(ctx, { openCountryBriefByCode: open });
    manager.init();
    manager.open();
    const input = document.querySelector<HTMLInputElement>('.search-input')!;
    input.value = 'iran';
    input.dispatchEvent(new Event('input'));
    const result = document.querySelector<HTMLElement>('.search-result[data-type="country"]')!;
    expect(result.textContent).toContain('Iran');
    result.click();
    manager.handleCommand(countryCommands().find((c) => c.id === 'country:FR')!);
    expect(open.mock.calls).toEqual([['IR', 'Iran'], ['FR', 'France']]);
    manager.destroy();
  });
});

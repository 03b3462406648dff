import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RECENT_SEARCHES_KEY, SearchModal } from './search-modal';

let modal: SearchModal;
const input = () => document.querySelector<HTMLInputElement>('.search-input')!;
const type = (text: string) => { input().value = text; input().dispatchEvent(new Event('input')); };
const key = (k: string) => input().dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
const items = () => [...document.querySelectorAll<HTMLElement>('.search-item')];

beforeEach(() => {
  localStorage.clear();
  modal = new SearchModal(document.body, { placeholder: 'Search or type a command...', hint: 'hint' });
});
afterEach(() => { modal.close(); document.body.textContent = ''; });

describe('search palette', () => {
  it('marks the query as text, never as markup', () => {
    modal.registerSource('news', [{ id: 'l1', title: '<b>C++</b> release (beta)', subtitle: 'Feed' }]);
    modal.open();
    type('c++');
    const title = document.querySelector('.search-result .search-title')!;
    expect(title.querySelector('b')).toBeNull();
    expect([...title.querySelectorAll('mark')].map((m) => m.textContent)).toEqual(['C++']);
    expect(title.textContent).toBe('<b>C++</b> release (beta)');
    type('(beta');
    expect(document.querySelector('.search-result mark')!.textContent).toBe('(beta');
  });

  it('with nothing found shows "No results" and the keys do nothing', () => {
    const onSelect = vi.fn();
    const onCommand = vi.fn();
    modal.setOnSelect(onSelect);
    modal.setOnCommand(onCommand);
    modal.open();
    type('zzqx');
    expect(document.querySelector('.search-no-results')!.textContent).toBe('No results');
    for (const k of ['ArrowDown', 'ArrowUp', 'Enter']) key(k);
    expect(onSelect).not.toHaveBeenCalled();
    expect(onCommand).not.toHaveBeenCalled();
    expect(modal.isOpen()).toBe(true);
  });

  it('moves cyclically, chooses a result with Enter, stores the query and closes', () => {
    const onSelect = vi.fn();
    modal.setOnSelect(onSelect);
    modal.registerSource('news', [{ id: 'a', title: 'Oil deal' }, { id: 'b', title: 'Oil spill' }]);
    modal.open();
    type('oil');
    expect(items()[0]!.classList.contains('selected')).toBe(true);
    key('ArrowUp'); // wraps to the last entry
    expect(items().at(-1)!.classList.contains('selected')).toBe(true);
    key('Enter');
    expect(onSelect.mock.calls[0]![0].item.id).toBe('b');
    expect(modal.isOpen()).toBe(false);
    expect(JSON.parse(localStorage.getItem(RECENT_SEARCHES_KEY)!)).toEqual(['oil']);
  });

  it('shows recent searches for an empty query and re-runs one when chosen; without any, the examples', () => {
    modal.open();
    expect(document.querySelector('.search-empty')!.textContent).toContain('Search data or run commands');
    modal.close();
    localStorage.setItem(RECENT_SEARCHES_KEY, JSON.stringify(['dark']));
    modal.open();
    expect(items().map((i) => i.textContent)).toEqual(['🕐dark']);
    key('Enter');
    expect(input().value).toBe('dark');
    expect(document.querySelector('.search-command')!.getAttribute('data-command')).toBe('view:dark');
  });

  it('runs a command, and Escape or the backdrop closes', () => {
    const onCommand = vi.fn();
    modal.setOnCommand(onCommand);
    modal.open();
    type('dark mode');
    key('Enter');
    expect(onCommand.mock.calls[0]![0].id).toBe('view:dark');
    modal.open();
    key('Escape');
    expect(modal.isOpen()).toBe(false);
    modal.open();
    document.querySelector('.search-overlay')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    expect(modal.isOpen()).toBe(false);
  });
});

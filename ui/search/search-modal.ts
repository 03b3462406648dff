// The search palette: an input over commands and results, driven by the keyboard. Its element exists only
// while open. Result titles are built as text nodes with <mark> around each literal match of the query.
import { hasTranslation, t } from '../i18n';
import { h, replaceChildren } from '../app/dom';
import { loadFromStorage, saveToStorage } from '../app/runtime-seam';
import { PALETTE_COMMANDS, commandCategoryLabel, matchCommands, type PaletteCommand } from './commands';
import { countryCommands } from './countries';
import { SearchIndex, highlightSegments, withRecent, type SearchItem, type SearchResult } from './search-index';

export const RECENT_SEARCHES_KEY = 'orvane_recent_searches';
const EXAMPLES = ['dark mode', 'iran', 'military layers', 'crypto'];

export const TYPE_ICONS: Readonly<Record<string, string>> = {
  country: '🏳️', news: '📰', hotspot: '📍', market: '📈', prediction: '🎯', conflict: '⚔️', base: '🏛️', pipeline: '🛢',
  cable: '🌐', datacenter: '🖥️', earthquake: '🌍', outage: '📡', nuclear: '☢️', irradiator: '⚛️', techcompany: '🏢',
  ailab: '🧠', startup: '🚀', techevent: '📅', techhq: '🦄', accelerator: '🚀', exchange: '🏛️', financialcenter: '💰',
  centralbank: '🏦', commodityhub: '📦',
};

const typeLabel = (type: string) => (hasTranslation(`modals.search.types.${type}`) ? t(`modals.search.types.${type}`) : type);

type Entry = { kind: 'command'; command: PaletteCommand } | { kind: 'result'; result: SearchResult } | { kind: 'recent'; query: string };

export class SearchModal {
  private readonly index = new SearchIndex();
  private onSelect: (result: SearchResult, query: string) => void = () => {};
  private onCommand: (command: PaletteCommand) => void = () => {};
  private activePanels = new Set<string>();
  private readonly commands: readonly PaletteCommand[] = [...PALETTE_COMMANDS, ...countryCommands()];
  private overlay: HTMLElement | null = null;
  private input: HTMLInputElement | null = null;
  private list: HTMLElement | null = null;
  private entries: Entry[] = [];
  private selected = 0;

  constructor(private readonly container: HTMLElement, private readonly options: { placeholder: string; hint: string }) {}

  registerSource(type: string, items: readonly SearchItem[]): void { this.index.registerSource(type, items); }
  setOnSelect(handler: (result: SearchResult, query: string) => void): void { this.onSelect = handler; }
  setOnCommand(handler: (command: PaletteCommand) => void): void { this.onCommand = handler; }
  setActivePanels(ids: readonly string[]): void { this.activePanels = new Set(ids); }
  isOpen(): boolean { return this.overlay !== null; }

  open(): void {
    if (this.overlay) return;
    this.input = h('input', { type: 'text', className: 'search-input', placeholder: this.options.placeholder, 'aria-label': this.options.placeholder, autocomplete: 'off', spellcheck: 'false' });
    this.list = h('div', { className: 'search-results', role: 'listbox' });
    this.overlay = h('div', { className: 'search-overlay' },
      h('div', { className: 'search-modal', role: 'dialog', 'aria-modal': 'true' }, this.input, this.list));
    this.overlay.addEventListener('mousedown', (e) => { if (e.target === this.overlay) this.close(); });
    this.input.addEventListener('input', () => this.update());
    this.input.addEventListener('keydown', (e) => this.onKey(e));
    this.container.append(this.overlay);
    this.update();
    this.input.focus();
  }

  close(): void {
    this.overlay?.remove();
    this.overlay = this.input = this.list = null;
    this.entries = [];
  }

  toggle(): void { if (this.overlay) this.close(); else this.open(); }

  private query(): string { return (this.input?.value ?? '').trim().toLowerCase(); }

  private recent(): string[] {
    const stored = loadFromStorage<unknown>(RECENT_SEARCHES_KEY, []);
    return Array.isArray(stored) ? stored.filter((q): q is string => typeof q === 'string') : [];
  }

  private update(): void {
    const q = this.query();
    this.selected = 0;
    if (!q) {
      this.entries = this.recent().map((query) => ({ kind: 'recent', query }));
      this.render(q);
      return;
    }
    const commands = matchCommands(this.commands, q, this.activePanels).map((command): Entry => ({ kind: 'command', command }));
    const results = this.index.search(q).map((result): Entry => ({ kind: 'result', result }));
    this.entries = [...commands, ...results];
    this.render(q);
  }

  private render(q: string): void {
    if (!this.list) return;
    const rows = this.entries.map((entry, i) => this.row(entry, i, q));
    if (!q && rows.length === 0) {
      replaceChildren(this.list, h('div', { className: 'search-empty' },
        h('div', { className: 'search-empty-title' }, t('modals.search.emptyTitle')),
        h('div', { className: 'search-empty-hint' }, this.options.hint),
        h('div', { className: 'search-examples' }, t('modals.search.tryLabel'), ' ', ...EXAMPLES.map((x) => h('code', null, x)))));
      return;
    }
    if (rows.length === 0) { replaceChildren(this.list, h('div', { className: 'search-no-results' }, t('modals.search.noResults'))); return; }
    const firstResult = this.entries.findIndex((e) => e.kind === 'result');
    const hasCommands = this.entries.some((e) => e.kind === 'command');
    const parts: Node[] = [];
    if (!q) parts.push(h('div', { className: 'search-section' }, t('modals.search.recent')));
    rows.forEach((row, i) => {
      if (i === 0 && hasCommands) parts.push(h('div', { className: 'search-section' }, t('modals.search.commands')));
      if (i === firstResult && hasCommands) parts.push(h('div', { className: 'search-section' }, t('modals.search.results')));
      parts.push(row);
    });
    replaceChildren(this.list, ...parts);
    this.markSelected();
  }

  private row(entry: Entry, i: number, q: string): HTMLElement {
    const choose = () => { this.selected = i; this.choose(); };
    if (entry.kind === 'recent') {
      return h('div', { className: 'search-item search-recent', role: 'option', onclick: choose }, h('span', { className: 'search-icon' }, '🕐'), h('span', { className: 'search-title' }, entry.query));
    }
    if (entry.kind === 'command') {
      const c = entry.command;
      return h('div', { className: 'search-item search-command', role: 'option', dataset: { command: c.id }, onclick: choose },
        h('span', { className: 'search-icon' }, c.icon), h('span', { className: 'search-title' }, c.label), h('span', { className: 'search-type' }, commandCategoryLabel(c.category)));
    }
    const { type, item } = entry.result;
    const title = highlightSegments(item.title, q).map((s) => (s.mark ? h('mark', null, s.text) : s.text));
    return h('div', { className: 'search-item search-result', role: 'option', dataset: { type, id: item.id }, onclick: choose },
      h('span', { className: 'search-icon' }, TYPE_ICONS[type] ?? '•'),
      h('span', { className: 'search-text' }, h('span', { className: 'search-title' }, ...title), item.subtitle ? h('span', { className: 'search-subtitle' }, item.subtitle) : null),
      h('span', { className: 'search-type' }, typeLabel(type)));
  }

  private markSelected(): void {
    const items = this.list?.querySelectorAll<HTMLElement>('.search-item') ?? [];
    items.forEach((el, i) => {
      el.classList.toggle('selected', i === this.selected);
      el.setAttribute('aria-selected', String(i === this.selected));
      if (i === this.selected) el.scrollIntoView?.({ block: 'nearest' });
    });
  }

  private onKey(e: KeyboardEvent): void {
    const count = this.entries.length;
    if (e.key === 'Escape' || (e.key.toLowerCase() === 'k' && (e.ctrlKey || e.metaKey))) { e.preventDefault(); this.close(); }
    else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      if (count === 0) return; // nothing to move over
      this.selected = (this.selected + (e.key === 'ArrowDown' ? 1 : count - 1)) % count;
      this.markSelected();
    } else if (e.key === 'Enter') { e.preventDefault(); this.choose(); }
  }

  private choose(): void {
    const entry = this.entries[this.selected];
    if (!entry) return;
    if (entry.kind === 'recent') {
      if (this.input) this.input.value = entry.query;
      this.update();
      return;
    }
    if (entry.kind === 'command') { this.close(); this.onCommand(entry.command); return; }
    const query = this.input?.value.trim() ?? '';
    try { saveToStorage(RECENT_SEARCHES_KEY, withRecent(this.recent(), query)); } catch { /* a failed write is not worth interrupting the choice */ }
    this.close();
    this.onSelect(entry.result, query);
  }
}

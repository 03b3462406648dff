import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getFeedCatalogue } from '../news/feeds';
import { getDefaultPanels } from './panel-catalogue';
import { getAllSourceNames, getLocalizedPanelName } from './panel-layout';
import { UnifiedSettings, type UnifiedSettingsOptions } from './unified-settings';
import type { Variant } from './variant';

let settings: UnifiedSettings | null = null;
beforeEach(() => { localStorage.clear(); document.body.innerHTML = ''; });
afterEach(() => { settings?.destroy(); settings = null; });

function open(variant: Variant, extra: Partial<UnifiedSettingsOptions> = {}) {
  const panels = getDefaultPanels(variant);
  const disabled = new Set<string>();
  settings = new UnifiedSettings({
    variant, isDesktopApp: false,
    getPanelSettings: () => panels,
    togglePanel: (id) => { panels[id]!.enabled = !panels[id]!.enabled; },
    getDisabledSources: () => disabled,
    toggleSource: (name) => { if (!disabled.delete(name)) disabled.add(name); },
    setSourcesEnabled: (names, on) => { for (const n of names) { if (on) disabled.delete(n); else disabled.add(n); } },
    getAllSourceNames: () => getAllSourceNames(variant),
    getLocalizedPanelName: (id, name) => getLocalizedPanelName(id, name, variant),
    ...extra,
  });
  document.body.append(settings.getButton());
  settings.getButton().click();
  return { panels, disabled, modal: document.getElementById('unifiedSettingsModal')! };
}

const click = (el: Element | null) => (el as HTMLElement).click();
const toggledPanels = (modal: HTMLElement) => [...modal.querySelectorAll<HTMLInputElement>('[data-panel-toggle]')].map((i) => i.dataset.panelToggle);

describe('UnifiedSettings', () => {
  it('opening marks the settings as open; Escape and the backdrop close it', () => {
    const { modal } = open('full');
    expect(localStorage.getItem('ov-settings-open')).toBe('1');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(modal.hidden).toBe(true);
    expect(localStorage.getItem('ov-settings-open')).toBeNull();
    settings!.open();
    modal.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    expect(modal.hidden).toBe(true);
  });

  it.each([
    ['tech', ['markets', 'finance', 'crypto', 'economic', 'polymarket', 'macro-signals', 'etf-flows', 'stablecoins', 'layoffs', 'monitors', 'world-clock']],
    ['finance', ['markets', 'markets-news', 'heatmap', 'macro-signals', 'analysis', 'polymarket']],
  ] as const)('the "Markets" pill in %s lists its own category', (variant, expected) => {
    const { modal } = open(variant);
    click(modal.querySelector('[data-tab="panels"]'));
    const pill = [...modal.querySelectorAll<HTMLElement>('.pill')].find((p) => p.textContent === 'Markets')!;
    click(pill);
    expect(toggledPanels(modal).sort()).toEqual([...expected].sort());
  });

  it('the filter matches id, default and translated names ignoring case; toggles call back', () => {
    const { modal, panels } = open('full');
    click(modal.querySelector('[data-tab="panels"]'));
    const filter = modal.querySelector<HTMLInputElement>('.settings-filter')!;
    filter.value = 'INSTAB';
    filter.dispatchEvent(new Event('input'));
    expect(toggledPanels(modal)).toEqual(['cii']);
    click(modal.querySelector('[data-panel-toggle="cii"]'));
    expect(panels.cii!.enabled).toBe(false);
  });

  it('"Select None" within a region disables only that region\'s feeds and the counter drops by their number', () => {
    const { modal, disabled } = open('full');
    click(modal.querySelector('[data-tab="sources"]'));
    const total = getAllSourceNames('full').length;
    expect(modal.querySelector('.settings-counter')!.textContent).toBe(`${total}/${total} enabled`);
    click(modal.querySelector('[data-region="europe"]'));
    const european = new Set(getFeedCatalogue('full').europe!.map((f) => f.name));
    click([...modal.querySelectorAll('.settings-actions button')][1]!);
    expect(disabled).toEqual(european);
    expect(modal.querySelector('.settings-counter')!.textContent).toBe(`${total - european.size}/${total} enabled`);
  });

  it('general tab: AI status follows the switches and changes are announced', () => {
    const { modal } = open('full');
    const events: unknown[] = [];
    const listener = (e: Event) => events.push((e as CustomEvent).detail);
    window.addEventListener('ai-flow-changed', listener);
    expect(modal.querySelector('.ai-status')!.textContent).toBe('Cloud AI active');
    click(modal.querySelector('[data-setting="ov-ai-flow-browser-model"]'));
    expect(modal.querySelector('.ai-status')!.textContent).toBe('Cloud AI + Browser model active');
    expect(localStorage.getItem('ov-ai-flow-browser-model')).toBe('true');
    expect(events).toEqual([{ key: 'browserModel', value: true }]);
    window.removeEventListener('ai-flow-changed', listener);
    vi.restoreAllMocks();
  });
});

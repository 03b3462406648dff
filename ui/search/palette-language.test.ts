// Palette labels are looked up when shown: the command table is built when its module loads, before the
// language is known, and every label must resolve to text (a command pointing at a missing region, layer or
// panel name would otherwise show a raw key).
import { afterEach, expect, it, vi } from 'vitest';

afterEach(() => { localStorage.clear(); vi.restoreAllMocks(); });

const rawKey = /\b(modals|panels|header|components)\.[\w.-]+/;

it('every fixed command has a real English label and category', async () => {
  const { PALETTE_COMMANDS, commandCategoryLabel } = await import('./commands');
  const unresolved = PALETTE_COMMANDS.filter((c) => rawKey.test(c.label) || rawKey.test(commandCategoryLabel(c.category)));
  expect(unresolved.map((c) => c.id)).toEqual([]);
  expect(PALETTE_COMMANDS.filter((c) => ['panel:live-news', 'layer:cyber', 'nav:eu', 'time:1h'].includes(c.id)).map((c) => c.label)).toEqual([
    'Go to Europe', 'Toggle Cyber Threats', 'Jump to Live News', 'Show events from last hour',
  ]);
});

it('every result type any variant can list has a type label', async () => {
  const { hasTranslation } = await import('../i18n');
  const { datasetSources } = await import('./dataset-sources');
  const { VARIANTS } = await import('../app/variant');
  const types = new Set(['country', 'news', 'prediction', 'market']);
  for (const variant of VARIANTS) for (const [type] of datasetSources(variant)) types.add(type);
  expect([...types].filter((type) => !hasTranslation(`modals.search.types.${type}`))).toEqual([]);
});

it('a French window shows French command rows and dataset subtitles from modules loaded before the language was chosen', async () => {
  vi.resetModules();
  const { PALETTE_COMMANDS } = await import('./commands');
  const { SearchModal } = await import('./search-modal');
  localStorage.setItem('i18nextLng', 'fr');
  const i18n = await import('../i18n');
  await i18n.initI18n();

  expect(PALETTE_COMMANDS.filter((c) => rawKey.test(c.label)).map((c) => c.id)).toEqual([]);
  const modal = new SearchModal(document.body, { placeholder: '', hint: '' });
  modal.open();
  const input = document.querySelector<HTMLInputElement>('.search-input')!;
  const rows = (query: string) => {
    input.value = query;
    input.dispatchEvent(new Event('input'));
    return [...document.querySelectorAll('.search-command')].map((row) => row.textContent);
  };
  expect(rows('dark mode')).toEqual(['🌙Passer en mode sombreAffichage']);
  expect(rows('iran')[0]).toBe('🇮🇷Ouvrir la fiche pays : IranPays');
  modal.close();

  const { datasetSources } = await import('./dataset-sources');
  const subtitles = new Map(datasetSources('finance').map(([type, items]) => [type, items.find((item) => item.subtitle)?.subtitle]));
  expect([subtitles.get('cable'), subtitles.get('financialcenter')]).toEqual(['Câble majeur', expect.stringMatching(/^Place financière /)]);
});

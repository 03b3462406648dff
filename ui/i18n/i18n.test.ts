import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// Each test gets a fresh module graph: i18next keeps its state in the module.
async function freshI18n() {
  vi.resetModules();
  return import('./index');
}

function setBrowserLanguages(languages: string[]) {
  vi.spyOn(navigator, 'languages', 'get').mockReturnValue(languages);
  vi.spyOn(navigator, 'language', 'get').mockReturnValue(languages[0] ?? '');
}

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute('dir');
  document.documentElement.setAttribute('lang', 'en');
});
afterEach(() => vi.restoreAllMocks());

describe('language choice', () => {
  it.each([
    ['pt-BR', 'pt', 'pt-BR'],
    ['de-AT', 'de', 'de'],
    ['zh-TW', 'zh', 'zh-CN'],
    ['xx-YY', 'en', 'en-US'],
    ['ar', 'ar', 'ar'],
  ])('browser language %s selects %s and formats with %s', async (browser, lang, locale) => {
    setBrowserLanguages([browser]);
    const i18n = await freshI18n();
    await i18n.initI18n();
    expect(i18n.getCurrentLanguage()).toBe(lang);
    expect(i18n.getLocale()).toBe(locale);
  });

  it('a stored language wins over the browser and an unknown stored code starts in English', async () => {
    setBrowserLanguages(['fr-FR']);
    localStorage.setItem('i18nextLng', 'de');
    let i18n = await freshI18n();
    await i18n.initI18n();
    expect(i18n.getCurrentLanguage()).toBe('de');
    expect(i18n.t('common.loading')).toBe('Wird geladen...');

    localStorage.setItem('i18nextLng', 'klingon');
    setBrowserLanguages(['klingon']);
    i18n = await freshI18n();
    await i18n.initI18n();
    expect(i18n.getCurrentLanguage()).toBe('en');
    expect(i18n.t('common.loading')).toBe('Loading...');
  });

  it('missing keys fall back to English, then to the key itself; placeholders are filled unescaped', async () => {
    setBrowserLanguages(['fr']);
    const i18n = await freshI18n();
    await i18n.initI18n();
    expect(i18n.t('header.world')).toBe('MONDE');
    // every locale is complete, so the fallback is shown with a text English alone has
    const i18next = (await import('i18next')).default;
    i18next.addResource('en', 'translation', 'test.englishOnly', 'Only in English');
    expect(i18n.t('test.englishOnly')).toBe('Only in English');
    expect(i18n.t('no.such.key')).toBe('no.such.key');
    expect(i18n.t('header.sourcesEnabled', { enabled: 3, total: '<b>' })).toBe('3/<b> activées');
  });

  it('lookups before initialisation answer in English', async () => {
    const i18n = await freshI18n();
    expect(i18n.t('common.failedToLoad')).toBe('Failed to load data');
    expect(i18n.getCurrentLanguage()).toBe('en');
  });
});

describe('document attributes', () => {
  it.each([
    ['ar', 'ar', 'rtl'],
    ['zh', 'zh-CN', null],
    ['fr', 'fr', null],
  ])('changing to %s sets lang=%s dir=%s and reloads', async (code, lang, dir) => {
    setBrowserLanguages(['en-US']);
    const i18n = await freshI18n();
    await i18n.initI18n();
    const reload = vi.fn();
    await i18n.changeLanguage(code, reload);
    expect(document.documentElement.getAttribute('lang')).toBe(lang);
    expect(document.documentElement.getAttribute('dir')).toBe(dir);
    expect(reload).toHaveBeenCalledOnce();
    expect(i18n.isRTL()).toBe(code === 'ar');
    expect(localStorage.getItem('i18nextLng')).toBe(code);
  });

  it('leaving Arabic removes dir', async () => {
    setBrowserLanguages(['ar']);
    const i18n = await freshI18n();
    await i18n.initI18n();
    expect(document.documentElement.dir).toBe('rtl');
    await i18n.changeLanguage('en', () => {});
    expect(document.documentElement.hasAttribute('dir')).toBe(false);
  });
});

describe('loadLanguage', () => {
  it('normalises codes and adds each language once', async () => {
    const i18n = await freshI18n();
    await i18n.initI18n();
    expect(await i18n.loadLanguage('PT-br')).toBe('pt');
    expect(await i18n.loadLanguage('nonsense')).toBe('en');
    const i18next = (await import('i18next')).default;
    const add = vi.spyOn(i18next, 'addResourceBundle');
    await i18n.loadLanguage('ja');
    await i18n.loadLanguage('ja-JP');
    expect(add).toHaveBeenCalledTimes(1);
  });
});

describe('formatRelativeTime', () => {
  const now = Date.parse('2026-01-01T12:00:00Z');
  it.each([
    [now - 30_000, '30 seconds ago'],
    [now - 5 * 60_000, '5 minutes ago'],
    [now - 3 * 3_600_000, '3 hours ago'],
    [now - 2 * 86_400_000, '2 days ago'],
    [now - 86_400_000, 'yesterday'],
  ])('%s', async (then, expected) => {
    const i18n = await freshI18n();
    expect(i18n.formatRelativeTime(then, now)).toBe(expected);
  });

  it('falls back to short English forms when the formatter fails', async () => {
    const i18n = await freshI18n();
    vi.spyOn(Intl, 'RelativeTimeFormat').mockImplementation(function () { throw new RangeError('no'); });
    expect(i18n.formatRelativeTime(now - 10_000, now)).toBe('Just now');
    expect(i18n.formatRelativeTime(now - 90 * 60_000, now)).toBe('1h ago');
  });
});

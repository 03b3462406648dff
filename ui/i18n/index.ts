// Translation for every window: i18next with the browser language detector, English built in, the other
// 18 languages as lazily loaded locale modules (one chunk each, fetched once when chosen or detected).
import i18next, { type TOptions } from 'i18next';
import LanguageDetector from 'i18next-browser-languagedetector';
import { ENGLISH_TREE, deepMerge, type TranslationTree } from './english';

export const SUPPORTED_LANGUAGES = [
  'en', 'cs', 'fr', 'de', 'el', 'es', 'it', 'pl', 'pt', 'nl', 'sv', 'ru', 'ar', 'zh', 'ja', 'ko', 'tr', 'th', 'vi',
] as const;
export type LanguageCode = (typeof SUPPORTED_LANGUAGES)[number];

export interface LanguageOption { code: LanguageCode; label: string; flag: string }

/** Display order of language selectors. */
export const LANGUAGES: readonly LanguageOption[] = [
  { code: 'en', label: 'English', flag: '🇬🇧' },
  { code: 'ar', label: 'العربية', flag: '🇸🇦' },
  { code: 'cs', label: 'Čeština', flag: '🇨🇿' },
  { code: 'zh', label: '中文', flag: '🇨🇳' },
  { code: 'fr', label: 'Français', flag: '🇫🇷' },
  { code: 'de', label: 'Deutsch', flag: '🇩🇪' },
  { code: 'el', label: 'Ελληνικά', flag: '🇬🇷' },
  { code: 'es', label: 'Español', flag: '🇪🇸' },
  { code: 'it', label: 'Italiano', flag: '🇮🇹' },
  { code: 'pl', label: 'Polski', flag: '🇵🇱' },
  { code: 'pt', label: 'Português', flag: '🇵🇹' },
  { code: 'nl', label: 'Nederlands', flag: '🇳🇱' },
  { code: 'sv', label: 'Svenska', flag: '🇸🇪' },
  { code: 'ru', label: 'Русский', flag: '🇷🇺' },
  { code: 'ja', label: '日本語', flag: '🇯🇵' },
  { code: 'ko', label: '한국어', flag: '🇰🇷' },
  { code: 'th', label: 'ไทย', flag: '🇹🇭' },
  { code: 'tr', label: 'Türkçe', flag: '🇹🇷' },
  { code: 'vi', label: 'Tiếng Việt', flag: '🇻🇳' },
];

const FORMAT_LOCALES: Partial<Record<LanguageCode, string>> = {
  en: 'en-US', cs: 'cs-CZ', el: 'el-GR', zh: 'zh-CN', pt: 'pt-BR', ja: 'ja-JP', ko: 'ko-KR', tr: 'tr-TR', th: 'th-TH', vi: 'vi-VN',
};

// Each locale file becomes its own chunk; only the chosen one is ever fetched.
const localeModules = import.meta.glob<{ default: TranslationTree }>('./locales/*.json');

const loadedLanguages = new Set<string>(['en']);
let initialized = false;

/** Primary subtag, lower-cased; anything outside the 19 codes becomes "en". */
export function normalizeLanguage(code: string | null | undefined): LanguageCode {
  const primary = String(code ?? '').split('-')[0]!.toLowerCase();
  return (SUPPORTED_LANGUAGES as readonly string[]).includes(primary) ? (primary as LanguageCode) : 'en';
}

/** Adds a language's tree once (deep-merged over whatever is there); resolves to the normalised code. */
export async function loadLanguage(code: string): Promise<LanguageCode> {
  const lang = normalizeLanguage(code);
  if (loadedLanguages.has(lang)) return lang;
  let tree: TranslationTree = ENGLISH_TREE;
  const loader = localeModules[`./locales/${lang}.json`];
  if (loader) tree = (await loader()).default;
  else console.warn(`No locale file for "${lang}", falling back to English`);
  i18next.addResourceBundle(lang, 'translation', tree, true, true);
  loadedLanguages.add(lang);
  return lang;
}

/** Start-up of every window: detection (stored choice, then the browser), the language's tree, document attributes. */
export async function initI18n(): Promise<void> {
  if (initialized) {
    await loadLanguage(getCurrentLanguage());
    applyDocumentLanguage();
    return;
  }
  await i18next.use(LanguageDetector).init({
    resources: { en: { translation: ENGLISH_TREE } },
    supportedLngs: [...SUPPORTED_LANGUAGES],
    nonExplicitSupportedLngs: true,
    load: 'languageOnly',
    fallbackLng: 'en',
    interpolation: { escapeValue: false },
    returnNull: false,
    showSupportNotice: false,
    detection: {
      order: ['localStorage', 'navigator'],
      lookupLocalStorage: 'i18nextLng',
      caches: ['localStorage'],
    },
  });
  initialized = true;
  const lang = await loadLanguage(i18next.language);
  if (lang !== 'en') await i18next.changeLanguage(lang);
  else if (i18next.resolvedLanguage !== 'en' && normalizeLanguage(i18next.language) === 'en') await i18next.changeLanguage('en');
  applyDocumentLanguage();
}

// Before `initI18n` (unit tests, early errors) lookups still answer in English.
let englishOnly: typeof i18next | null = null;
function englishInstance(): typeof i18next {
  if (!englishOnly) {
    englishOnly = i18next.createInstance();
    void englishOnly.init({
      resources: { en: { translation: ENGLISH_TREE } }, lng: 'en', fallbackLng: 'en',
      interpolation: { escapeValue: false }, initAsync: false, showSupportNotice: false,
    });
  }
  return englishOnly;
}

/** The key's text in the current language (English when missing there, the key itself when missing everywhere). */
export function t(key: string, options?: TOptions): string {
  const instance = initialized ? i18next : englishInstance();
  return String(instance.t(key, options ?? {}));
}

/** True when the key has a text in the current language or in English. */
export function hasTranslation(key: string): boolean {
  const instance = initialized ? i18next : englishInstance();
  return instance.exists(key);
}

/** Loads and switches, then reloads the page so every module renders in the new language. */
export async function changeLanguage(code: string, reload: () => void = () => location.reload()): Promise<void> {
  const lang = await loadLanguage(code);
  await i18next.changeLanguage(lang);
  applyDocumentLanguage();
  reload();
}

export function getCurrentLanguage(): LanguageCode {
  return normalizeLanguage(initialized ? i18next.language : 'en');
}

export function isRTL(): boolean {
  return getCurrentLanguage() === 'ar';
}

/** Locale tag for number and date formatting. */
export function getLocale(): string {
  const lang = getCurrentLanguage();
  return FORMAT_LOCALES[lang] ?? lang;
}

export function applyDocumentLanguage(root: HTMLElement = document.documentElement): void {
  const lang = getCurrentLanguage();
  root.setAttribute('lang', lang === 'zh' ? 'zh-CN' : lang);
  if (lang === 'ar') root.setAttribute('dir', 'rtl');
  else root.removeAttribute('dir');
}

/** "5 minutes ago" in the current language; a plain English form when the formatter is unavailable. */
export function formatRelativeTime(date: Date | number, now: number = Date.now()): string {
  const then = typeof date === 'number' ? date : date.getTime();
  const seconds = Math.max(0, (now - then) / 1000);
  try {
    const rtf = new Intl.RelativeTimeFormat(getLocale(), { numeric: 'auto' });
    if (seconds < 60) return rtf.format(-Math.round(seconds), 'second');
    if (seconds < 3600) return rtf.format(-Math.round(seconds / 60), 'minute');
    if (seconds < 86400) return rtf.format(-Math.round(seconds / 3600), 'hour');
    return rtf.format(-Math.round(seconds / 86400), 'day');
  } catch {
    if (seconds < 60) return 'Just now';
    if (seconds < 3600) return `${Math.floor(seconds / 60)}m ago`;
    if (seconds < 86400) return `${Math.floor(seconds / 3600)}h ago`;
    return `${Math.floor(seconds / 86400)}d ago`;
  }
}

export { deepMerge };
export type { TranslationTree };

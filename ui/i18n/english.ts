// The English tree, assembled from every JSON file under ./en/. Each file holds a partial tree whose top level
// is one or more of the translation sections; modules add their own keys in their own file (for example
// en/news.json holding {"components": {"newsPanel": {...}}}) so nobody edits another module's texts.
export type TranslationTree = { [key: string]: string | TranslationTree };

export const TRANSLATION_SECTIONS = [
  'app', 'countryBrief', 'header', 'panels', 'modals', 'components', 'popups', 'signals', 'alerts', 'intel', 'common',
] as const;

/** Deep merge of plain objects; later values win. */
export function deepMerge(target: TranslationTree, source: TranslationTree): TranslationTree {
  for (const [key, value] of Object.entries(source)) {
    const existing = target[key];
    if (value && typeof value === 'object' && existing && typeof existing === 'object') deepMerge(existing, value);
    else target[key] = value && typeof value === 'object' ? deepMerge({}, value) : value;
  }
  return target;
}

const parts = import.meta.glob<TranslationTree>('./en/*.json', { eager: true, import: 'default' });

/** The English parts by file name, for the key audit. */
export const ENGLISH_PARTS: Readonly<Record<string, TranslationTree>> = parts;

export const ENGLISH_TREE: TranslationTree = Object.keys(parts)
  .sort()
  .reduce<TranslationTree>((tree, file) => deepMerge(tree, parts[file]!), {});

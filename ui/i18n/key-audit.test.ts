// Every literal t() key in the interface exists in English, and every locale translates every English key and keeps
// its placeholders.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import { ENGLISH_PARTS, ENGLISH_TREE, TRANSLATION_SECTIONS, type TranslationTree } from './english';

const UI_ROOT = join(import.meta.dirname, '..');
const LOCALES = join(import.meta.dirname, 'locales');
const KEPT_ENGLISH = join(import.meta.dirname, 'kept-english');

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === 'node_modules' || name === 'public' ? [] : sourceFiles(path);
    return /\.ts$/.test(name) && !/\.test\.ts$/.test(name) ? [path] : [];
  });
}

function leaves(tree: TranslationTree, prefix = ''): Map<string, string> {
  const out = new Map<string, string>();
  for (const [key, value] of Object.entries(tree)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (typeof value === 'string') out.set(path, value);
    else for (const [k, v] of leaves(value, path)) out.set(k, v);
  }
  return out;
}

const placeholders = (text: string) => [...text.matchAll(/\{\{\s*([\w.]+)\s*\}\}/g)].map((m) => m[1]).sort();
const english = leaves(ENGLISH_TREE);

describe('translation keys', () => {
  it('every literal t() key used in the sources exists in the English tree', () => {
    const missing: string[] = [];
    const call = /(?<![\w.])t\(\s*(['"`])([A-Za-z][\w.-]*)\1/g;
    for (const file of sourceFiles(UI_ROOT)) {
      const text = readFileSync(file, 'utf8');
      for (const match of text.matchAll(call)) {
        const key = match[2]!;
        if (match[1] === '`' && key.includes('${')) continue;
        if (!english.has(key)) missing.push(`${relative(UI_ROOT, file)}: ${key}`);
      }
    }
    expect(missing).toEqual([]);
  });

  it('the English parts use only the known sections and never define the same key twice', () => {
    const seen = new Map<string, string>();
    const clashes: string[] = [];
    for (const [file, part] of Object.entries(ENGLISH_PARTS)) {
      for (const section of Object.keys(part)) expect(TRANSLATION_SECTIONS, `${file}: ${section}`).toContain(section);
      for (const key of leaves(part).keys()) {
        if (seen.has(key)) clashes.push(`${key} in ${seen.get(key)} and ${file}`);
        seen.set(key, file);
      }
    }
    expect(clashes).toEqual([]);
  });

  it('the panel, variant and category names the shell looks up exist', () => {
    for (const key of ['header.world', 'header.tech', 'header.finance', 'panels.map', 'panels.techMap', 'common.currentVariant', 'modals.runtimeConfig.title']) {
      expect(english.has(key), key).toBe(true);
    }
  });

  const localeFiles = readdirSync(LOCALES).filter((f) => f.endsWith('.json'));
  it('there is a locale module for each of the 18 other languages', () => {
    expect(localeFiles.map((f) => f.replace('.json', '')).sort()).toEqual(
      ['ar', 'cs', 'de', 'el', 'es', 'fr', 'it', 'ja', 'ko', 'nl', 'pl', 'pt', 'ru', 'sv', 'th', 'tr', 'vi', 'zh']);
  });

  // A text equal to English is a translation left undone, unless the locale's kept-English list says the English
  // text is right in that language too (names, codes, borrowed words).
  it.each(localeFiles)('%s: every English key is translated, or kept as English on purpose', (file) => {
    const code = file.replace('.json', '');
    const tree = leaves(JSON.parse(readFileSync(join(LOCALES, file), 'utf8')) as TranslationTree);
    const keptFile = join(KEPT_ENGLISH, file);
    const kept = new Set<string>(existsSync(keptFile) ? JSON.parse(readFileSync(keptFile, 'utf8')) as string[] : []);
    const missing = [...english.keys()].filter((key) => !tree.has(key));
    const untranslated = [...tree].filter(([key, text]) => english.get(key) === text && /[A-Za-z]{2}/.test(text) && !kept.has(key)).map(([key]) => key);
    const staleKept = [...kept].filter((key) => !english.has(key));
    expect({ code, missing, untranslated, staleKept }).toEqual({ code, missing: [], untranslated: [], staleKept: [] });
  });

  it.each(localeFiles)('%s: keys exist in English and keep its placeholders', (file) => {
    const tree = JSON.parse(readFileSync(join(LOCALES, file), 'utf8')) as TranslationTree;
    const problems: string[] = [];
    for (const [key, text] of leaves(tree)) {
      const source = english.get(key);
      if (source === undefined) problems.push(`unknown key ${key}`);
      else if (placeholders(source).join() !== placeholders(text).join()) problems.push(`placeholders differ in ${key}`);
    }
    expect(problems).toEqual([]);
  });
});

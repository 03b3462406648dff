// Word matching shared by location tagging, the instability index, focal points and cascades. Pure.

export interface TitleTokens {
  /** Words in order, for phrase matching. */
  words: string[];
  /** Every word plus the sub-pieces of words holding punctuation ("u.s." gives u.s, u and s). */
  set: Set<string>;
}

const EDGE_NON_ALNUM = /^[^a-z0-9]+|[^a-z0-9]+$/g;
const NON_ALNUM = /[^a-z0-9]+/;
// A possessive ending ("korea's", "house’s") would otherwise hide the word from phrase keywords.
const POSSESSIVE = /['’]s$/;

/** Text made literal for a regular expression. */
export const escapeRegExp = (s: string): string => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

export function tokenizeTitle(text: string): TitleTokens {
  const words: string[] = [];
  const set = new Set<string>();
  for (const piece of String(text ?? '').toLowerCase().split(/\s+/)) {
    const stripped = piece.replace(EDGE_NON_ALNUM, '');
    if (!stripped) continue;
    const word = stripped.replace(POSSESSIVE, '') || stripped;
    words.push(word);
    set.add(word);
    set.add(stripped);
    for (const sub of stripped.split(NON_ALNUM)) if (sub) set.add(sub);
  }
  return { words, set };
}

const SUFFIXES = ['s', 'es', 'ian', 'ians', 'ean', 'eans', 'an', 'ans', 'n', 'ns', 'i', 'is', 'ish', 'ese'];

/** True when `word` is `keyword` (or `keyword` minus a final "e") followed by one of the demonym/plural suffixes. */
export function extendsKeyword(word: string, keyword: string): boolean {
  if (word.length <= keyword.length) return false;
  if (word.startsWith(keyword) && SUFFIXES.includes(word.slice(keyword.length))) return true;
  if (keyword.endsWith('e')) {
    const stem = keyword.slice(0, -1);
    if (word.startsWith(stem) && SUFFIXES.includes(word.slice(stem.length))) return true;
  }
  return false;
}

function wordMatches(word: string, keywordWord: string): boolean {
  return word === keywordWord || (keywordWord.length >= 4 && extendsKeyword(word, keywordWord));
}

/** Whether the tokens contain the keyword (one word, or a phrase matched as consecutive words). Empty matches nothing. */
export function matchesKeyword(tokens: TitleTokens, keyword: string): boolean {
  const parts = String(keyword ?? '').toLowerCase().split(/\s+/).filter(Boolean);
  if (parts.length === 0) return false;
  if (parts.length === 1) {
    const k = parts[0]!;
    if (tokens.set.has(k)) return true;
    if (k.length < 4) return false;
    for (const w of tokens.set) if (extendsKeyword(w, k)) return true;
    return false;
  }
  const { words } = tokens;
  for (let i = 0; i + parts.length <= words.length; i++) {
    let ok = true;
    for (let j = 0; j < parts.length && ok; j++) ok = wordMatches(words[i + j]!, parts[j]!);
    if (ok) return true;
  }
  return false;
}

// Whole-word matching of topic and country terms in titles: "nfl" is not in "conflict", "uk" not in
// "Ukraine", "oman" not in "woman". Multi-word terms match as phrases. Pure.

const ESCAPE = /[.*+?^${}()|[\]\\]/g;
const cache = new Map<string, RegExp>();

/** One pattern for a term list: each term between non-alphanumeric boundaries, case-insensitive. */
export function termPattern(terms: readonly string[]): RegExp {
  const key = terms.join('\u0000');
  let re = cache.get(key);
  if (!re) {
    const alternatives = terms.map((t) => t.toLowerCase().replace(ESCAPE, '\\$&').replace(/\s+/g, '\\s+'));
    re = new RegExp(`(?:^|[^\\p{L}\\p{N}])(?:${alternatives.join('|')})(?=$|[^\\p{L}\\p{N}])`, 'iu');
    cache.set(key, re);
  }
  return re;
}

export const containsAnyTerm = (text: string, terms: readonly string[]): boolean =>
  terms.length > 0 && termPattern(terms).test(text ?? '');

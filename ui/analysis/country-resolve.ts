// Which country a text, a code or a point belongs to, over the country geometry's tables. Pure: the geometry
// index is passed in (null while it is not loaded), so the page, the worker and tests share one reading.
import { gulfFallback, type CountryIndex } from '../map/country-geometry';
import { fastCodesInText, fastCountryAt } from './fast-geo';
import { matchesKeyword, tokenizeTitle, type TitleTokens } from '../news/word-match';
import { TRACKED_BY_CODE, TRACKED_COUNTRIES } from './cii-tables';

/** The code of a country nobody could name; it never forms a country of its own. */
export const UNKNOWN_COUNTRY = 'XX';

// Common spellings that are not ISO codes.
const CODE_ALIASES: Readonly<Record<string, string>> = { UK: 'GB' };

/**
 * An alpha-2 code checked against the geometry (or the tracked list while the geometry is missing), with "UK"
 * read as "GB"; anything else is unknown.
 */
export function checkedCode(index: CountryIndex | null, raw: string): string | null {
  const upper = String(raw ?? '').trim().toUpperCase();
  if (!/^[A-Z]{2}$/.test(upper)) return null;
  const code = CODE_ALIASES[upper] ?? upper;
  if (code === UNKNOWN_COUNTRY) return null;
  if (index ? index.byCode.has(code) : TRACKED_BY_CODE.has(code)) return code;
  return null;
}

function trackedByKeyword(tokens: TitleTokens): string | null {
  for (const c of TRACKED_COUNTRIES) if (c.scoringKeywords.some((k) => matchesKeyword(tokens, k))) return c.code;
  return null;
}

// Answers per geometry index (and one set while it is missing): the same texts come back on every refresh.
const MEMO_LIMIT = 20_000;
const NO_INDEX = {};
const textMemos = new WeakMap<object, Map<string, string | null>>();
const titleMemos = new WeakMap<object, Map<string, readonly string[]>>();

function memoOf<V>(memos: WeakMap<object, Map<string, V>>, index: CountryIndex | null): Map<string, V> {
  const owner = index ?? NO_INDEX;
  let memo = memos.get(owner);
  if (!memo) { memo = new Map(); memos.set(owner, memo); }
  if (memo.size >= MEMO_LIMIT) memo.clear();
  return memo;
}

/** A country named by free text: a tracked country's keyword first, else a geometry name equal to the text. */
export function countryFromText(index: CountryIndex | null, text: string): string | null {
  const trimmed = String(text ?? '').trim();
  if (!trimmed) return null;
  const memo = memoOf(textMemos, index);
  const known = memo.get(trimmed);
  if (known !== undefined) return known;
  const code = trackedByKeyword(tokenizeTitle(trimmed)) ?? index?.nameToCode.get(trimmed.toLowerCase()) ?? null;
  memo.set(trimmed, code);
  return code;
}

/** A country from a code-like text: two letters as a code, three through the geometry, else by name. */
export function countryFromCodeOrName(index: CountryIndex | null, text: string): string | null {
  const trimmed = String(text ?? '').trim();
  if (/^[A-Za-z]{2}$/.test(trimmed)) return checkedCode(index, trimmed);
  if (/^[A-Za-z]{3}$/.test(trimmed)) {
    const alpha2 = index?.alpha3.get(trimmed.toUpperCase());
    if (alpha2) return alpha2;
  }
  return countryFromText(index, trimmed);
}

/** Like `countryFromCodeOrName`, but "XX" when nothing matches (never a guess cut from the name). */
export function countryCodeOrUnknown(index: CountryIndex | null, text: string): string {
  return countryFromCodeOrName(index, text) ?? UNKNOWN_COUNTRY;
}

export function countryAtPoint(index: CountryIndex | null, lat: number, lon: number): string | null {
  if (!index || !Number.isFinite(lat) || !Number.isFinite(lon)) return null;
  return fastCountryAt(index, lat, lon);
}

/** The geometry first, then the Gulf boxes for points at sea or on coasts the shapes miss. */
export function countryAtPointOrGulf(index: CountryIndex | null, lat: number, lon: number): string | null {
  if (!Number.isFinite(lat) || !Number.isFinite(lon)) return null;
  const code = countryAtPoint(index, lat, lon) ?? gulfFallback(index, lat, lon);
  return code && code !== UNKNOWN_COUNTRY ? code : null;
}

/** Countries a headline names: tracked keywords, then geometry names of four or more letters. */
export function countriesInTitle(index: CountryIndex | null, title: string): readonly string[] {
  const memo = memoOf(titleMemos, index);
  const known = memo.get(title);
  if (known) return known;
  const tokens = tokenizeTitle(title);
  const found: string[] = [];
  for (const c of TRACKED_COUNTRIES) {
    if (c.scoringKeywords.some((k) => matchesKeyword(tokens, k))) found.push(c.code);
  }
  if (index) for (const code of fastCodesInText(index, title)) if (!found.includes(code)) found.push(code);
  memo.set(title, found);
  return found;
}

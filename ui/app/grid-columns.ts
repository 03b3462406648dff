// How many columns a panel grid has, read from its computed column template.
const MIN_COLUMN_PX = 280;
const FALLBACK_COLUMNS = 3;

/**
 * "repeat(N, ...)" gives N; "repeat(auto-fill|auto-fit, ...)" the number of 280-pixel columns that fit with
 * their gaps (at least 1); a resolved track list its length; nothing readable gives 3.
 */
export function gridColumnCount(template: string | null | undefined, gridWidth: number, gap: number): number {
  const value = (template ?? '').trim();
  if (!value || value === 'none') return FALLBACK_COLUMNS;
  const repeat = /^repeat\(\s*([^,]+),/i.exec(value);
  if (repeat) {
    const count = repeat[1]!.trim().toLowerCase();
    if (count === 'auto-fill' || count === 'auto-fit') {
      return Math.max(1, Math.floor((gridWidth + gap) / (MIN_COLUMN_PX + gap)));
    }
    const n = Number(count);
    return Number.isInteger(n) && n > 0 ? n : FALLBACK_COLUMNS;
  }
  const tracks = splitTracks(value);
  return tracks.length > 0 ? tracks.length : FALLBACK_COLUMNS;
}

/** Splits a track list on top-level spaces, keeping "minmax(a, b)" and line names "[a b]" whole. */
function splitTracks(value: string): string[] {
  const tracks: string[] = [];
  let depth = 0;
  let current = '';
  for (const ch of value) {
    if (ch === '(' || ch === '[') depth++;
    if (ch === ')' || ch === ']') depth--;
    if (ch === ' ' && depth === 0) {
      if (current) tracks.push(current);
      current = '';
    } else current += ch;
  }
  if (current) tracks.push(current);
  return tracks.filter((track) => !track.startsWith('['));
}

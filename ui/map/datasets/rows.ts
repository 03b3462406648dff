// Compact text tables for the curated datasets: one record a line, fields separated by "|", so the
// thousands of rows stay readable in review and cost little in the bundle. Empty fields read as missing.

/** Splits a table into trimmed rows of fields; blank lines and lines starting with "#" are skipped. */
export function rows(table: string): string[][] {
  const out: string[][] = [];
  for (const raw of table.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    out.push(line.split('|').map((f) => f.trim()));
  }
  return out;
}

/** A number field; throws on garbage so a typo in a table fails the dataset tests instead of drawing at NaN. */
export function num(field: string | undefined): number {
  const n = Number(field);
  if (field === undefined || field === '' || !Number.isFinite(n)) throw new Error(`bad number field: ${JSON.stringify(field)}`);
  return n;
}

/** An optional number field: missing when empty. */
export function optNum(field: string | undefined): number | undefined {
  return field === undefined || field === '' ? undefined : num(field);
}

/** An optional text field: missing when empty. */
export function opt(field: string | undefined): string | undefined {
  return field === undefined || field === '' ? undefined : field;
}

/** A list field separated by ";". */
export function list(field: string | undefined): string[] {
  return field ? field.split(';').map((s) => s.trim()).filter(Boolean) : [];
}

/** A path field: "lon,lat lon,lat ..." into [lon, lat] pairs. */
export function path(field: string): [number, number][] {
  return field.split(/\s+/).filter(Boolean).map((pair) => {
    const [lon, lat] = pair.split(',');
    return [num(lon), num(lat)];
  });
}

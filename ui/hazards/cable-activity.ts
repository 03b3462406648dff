// Undersea-cable activity read from navigational warnings: which warnings concern cables, where they are,
// which cable lies nearest, the repair ship they name, and the advisory each yields. Pure: the interface's
// cable service and the sidecar's cable-health estimate both use it.
import type { UnderseaCable } from '../map/datasets/undersea-cables';

export interface NavWarning {
  /** "<navArea>-<year>-<number>" as the API sends it. */
  id: string;
  area: string;
  text: string;
  issuedAt: number;
  authority: string;
}

export interface CableAdvisory {
  id: string;
  cableId: string;
  title: string;
  severity: 'fault' | 'degraded';
  description: string;
  reported: number;
  lat: number;
  lon: number;
  impact: string;
  repairEta: string;
}

export interface RepairShip {
  id: string;
  name: string;
  cableId: string;
  status: 'on-station' | 'enroute';
  lat: number;
  lon: number;
  eta: string;
  operator: string;
  note: string;
}

const KEYWORDS = ['CABLE', 'CABLESHIP', 'CABLE SHIP', 'CABLE LAYING', 'CABLE OPERATIONS', 'SUBMARINE CABLE', 'UNDERSEA CABLE', 'FIBER OPTIC', 'TELECOMMUNICATIONS CABLE'];
// "CABLE" and its plural as whole words; a number before it is the distance unit (a tenth of a nautical mile).
const KEYWORD_RE = new RegExp(`\\b(?:${KEYWORDS.map((k) => k.replace(' ', '\\s+')).join('|')})S?\\b`);
const DISTANCE_UNIT_RE = /\b\d+(?:\.\d+)?\s*CABLES?\b/g;

/** Whether the warning concerns cable work (keywords as whole words, the distance unit "5 CABLES" ignored). */
export function isCableWarning(text: string): boolean {
  return KEYWORD_RE.test(text.toUpperCase().replace(DISTANCE_UNIT_RE, ' '));
}

/** Every coordinate pair in the text (degrees-decimal minutes or decimal degrees, hemisphere letters) in range. */
export function coordinatesIn(text: string): [number, number][] {
  const out: [number, number][] = [];
  const dm = /(\d{1,2})-(\d{1,2}(?:\.\d+)?)\s*([NS])\s+(\d{1,3})-(\d{1,2}(?:\.\d+)?)\s*([EW])/gi;
  const dd = /(?<![\d.-])(\d{1,2}\.\d+)\s*([NS])\s+(\d{1,3}\.\d+)\s*([EW])/gi;
  for (const m of text.matchAll(dm)) {
    const lat = (Number(m[1]) + Number(m[2]) / 60) * (m[3]!.toUpperCase() === 'S' ? -1 : 1);
    const lon = (Number(m[4]) + Number(m[5]) / 60) * (m[6]!.toUpperCase() === 'W' ? -1 : 1);
    if (Math.abs(lat) <= 90 && Math.abs(lon) <= 180) out.push([lat, lon]);
  }
  for (const m of text.matchAll(dd)) {
    const lat = Number(m[1]) * (m[2]!.toUpperCase() === 'S' ? -1 : 1);
    const lon = Number(m[3]) * (m[4]!.toUpperCase() === 'W' ? -1 : 1);
    if (Math.abs(lat) <= 90 && Math.abs(lon) <= 180) out.push([lat, lon]);
  }
  return out;
}

/** The nearest cable with a route point within 5 degrees of the position, or null. */
export function nearestCable(lat: number, lon: number, cables: readonly UnderseaCable[]): UnderseaCable | null {
  let best: UnderseaCable | null = null;
  let bestDist = 5;
  for (const cable of cables) {
    for (const [pLon, pLat] of cable.points) {
      const d = Math.hypot(pLat - lat, pLon - lon);
      if (d <= bestDist) {
        bestDist = d;
        best = cable;
      }
    }
  }
  return best;
}

const SHIP_MARKERS = ['CABLESHIP', 'CABLE SHIP', 'CS', 'M/V', 'VESSEL'];
const NOT_NAMES = new Set(['THE', 'AND', 'FOR', 'WITH']);

/** The ship the warning names, or null. The name ends at a line break. */
export function shipNameIn(text: string): string | null {
  for (const marker of SHIP_MARKERS) {
    const re = new RegExp(`${marker.replace('/', '\\/').replace(' ', ' ')}[ \\t]+([A-Za-z][A-Za-z0-9 \\t'-]*)`, 'i');
    const m = re.exec(text);
    if (!m) continue;
    const name = m[1]!.replace(/[ \t]+/g, ' ').trim();
    if (name.length >= 3 && !NOT_NAMES.has(name.toUpperCase())) return name;
  }
  return null;
}

const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];

/** "160029Z MAY 2022" → epoch ms (UTC), or null. */
export function parseIssueDate(text: string): number | null {
  const m = /(\d{2})(\d{2})(\d{2})Z\s+([A-Z]{3})\s+(\d{4})/i.exec(text);
  if (!m) return null;
  const month = MONTHS.indexOf(m[4]!.toUpperCase());
  if (month < 0) return null;
  const ms = Date.UTC(Number(m[5]), month, Number(m[1]), Number(m[2]), Number(m[3]));
  return Number.isFinite(ms) ? ms : null;
}

/** The UTC issue date group of an instant: "160029Z MAY 2022". */
export function formatIssueDate(ms: number): string {
  const d = new Date(ms);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${p(d.getUTCDate())}${p(d.getUTCHours())}${p(d.getUTCMinutes())}Z ${MONTHS[d.getUTCMonth()]} ${d.getUTCFullYear()}`;
}

const mentions = (text: string, words: string[]) => words.some((w) => text.includes(w));
// Whole words, so "EXECUTED" is no cut and "BREAKWATER" no break.
const FAULT_RE = /\b(?:FAULT|BREAK|CUT|DAMAGE[D]?|SEVERED|RUPTURE[D]?|OUTAGE|FAILURE)\b/;
const cut = (text: string, max: number) => (text.length > max ? `${text.slice(0, max)}...` : text);

/** The advisories and repair ships of a set of warnings. */
export function cableActivity(warnings: readonly NavWarning[], cables: readonly UnderseaCable[], now = Date.now()): { advisories: CableAdvisory[]; repairShips: RepairShip[] } {
  const advisories: CableAdvisory[] = [];
  const repairShips: RepairShip[] = [];
  const seenShips = new Set<string>();
  for (const w of warnings) {
    if (!isCableWarning(w.text)) continue;
    const coords = coordinatesIn(w.text);
    if (coords.length === 0) continue;
    const lat = coords.reduce((s, c) => s + c[0], 0) / coords.length;
    const lon = coords.reduce((s, c) => s + c[1], 0) / coords.length;
    const upper = w.text.toUpperCase();
    const cable = nearestCable(lat, lon, cables);
    const cableId = cable?.id ?? 'unknown';
    const parts = w.id.split('-');
    const area = parts.slice(0, -2).join('-');
    const key = `nga-${area}-${parts.slice(-2).join('-')}`;
    const reported = w.issuedAt || parseIssueDate(w.text) || now;
    const ship = shipNameIn(w.text);
    const operations = mentions(upper, ['OPERATIONS', 'LAYING', 'REPAIR', 'SURVEY']);
    if (ship) {
      const slug = ship.toLowerCase().replace(/[^a-z0-9]+/g, '-').slice(0, 40);
      if (!seenShips.has(`${key}:${slug}`)) {
        seenShips.add(`${key}:${slug}`);
        const onStation = mentions(upper, ['ON STATION', 'OPERATIONS IN PROGRESS', 'LAYING', 'REPAIRING', 'WORKING', 'COMMENCED']);
        repairShips.push({
          id: `ship-${key}-${slug}`, name: ship, cableId, status: onStation ? 'on-station' : 'enroute', lat, lon,
          eta: onStation ? 'On station' : 'TBD', operator: w.authority, note: w.text.slice(0, 200),
        });
      }
    }
    advisories.push({
      id: `advisory-${key}`,
      cableId,
      title: ship ? `${operations ? 'Cable Operations' : 'Cable Activity'}: ${ship}` : `NAVAREA ${area} Cable Warning`,
      severity: FAULT_RE.test(upper) ? 'fault' : 'degraded',
      description: cut(w.text, 300),
      reported,
      lat, lon,
      impact: operations
        ? 'Cable operations in progress. Vessels requested to give wide berth.'
        : cable ? `Potential impact to ${cable.name} cable route.` : 'Navigation warning in effect for cable infrastructure.',
      repairEta: '',
    });
  }
  return { advisories, repairShips };
}

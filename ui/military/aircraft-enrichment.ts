// Reads aircraft-registry details (owner, operator, type code) for signs of military use and applies them to a
// flight. Operator and owner words match as whole words ("raf" is not "Rafael", "army" is not "Armyworm") and
// type codes match exactly ("C5" is not the "C550" business jet).
import { TYPE_CODES } from './aircraft-tables';
import type { MilitaryFlight } from './types';

export interface AircraftDetails {
  icao24: string;
  registration?: string | null;
  manufacturerIcao?: string | null;
  manufacturerName?: string | null;
  model?: string | null;
  typecode?: string | null;
  serialNumber?: string | null;
  icaoAircraftType?: string | null;
  operator?: string | null;
  operatorCallsign?: string | null;
  operatorIcao?: string | null;
  owner?: string | null;
  built?: string | null;
  engines?: string | null;
  categoryDescription?: string | null;
}

export type MilitaryEvidence = 'confirmed' | 'likely' | 'possible' | 'civilian';

const OPERATOR_WORDS = ['air force', 'navy', 'army', 'marine', 'military', 'defense', 'defence', 'usaf', 'raf', 'luftwaffe',
  'aeronautica', 'fuerza aerea', 'coast guard', 'national guard', 'air national guard', 'nato', 'norad'];
const OWNER_WORDS = ['united states air force', 'united states navy', 'united states army', 'us air force', 'us navy', 'us army',
  'us marine corps', 'department of defense', 'department of the air force', 'department of the navy', 'ministry of defence',
  'ministry of defense', 'royal air force', 'royal navy', 'bundeswehr', 'german air force', 'german navy', 'french air force',
  'armee de lair', 'israel defense forces', 'israeli air force', 'nato', 'northrop grumman', 'lockheed martin', 'general atomics',
  'raytheon', 'boeing defense', 'bae systems'];
const LIKELY_OPERATOR_CODES = new Set(['AIO', 'RRR', 'RFR', 'GAF', 'RCH', 'CNV', 'DOD']);
const LIKELY_TYPE_CODES = new Set(['C17', 'C5', 'C130', 'C135', 'KC135', 'KC10', 'KC46', 'E3', 'E8', 'E6', 'B52', 'B1', 'B2', 'F15', 'F16',
  'F18', 'F22', 'F35', 'A10', 'P8', 'P3', 'EP3', 'RC135', 'U2', 'RQ4', 'MQ9', 'MQ1', 'V22', 'CH47', 'UH60', 'AH64', 'HH60', 'EUFI',
  'TYPHOON', 'RAFALE', 'TORNADO', 'GRIPEN']);
const POSSIBLE_WORDS = ['northrop', 'lockheed', 'general atomics', 'raytheon', 'boeing defense', 'l3harris'];

/** Lower case, accents and apostrophes dropped, every other non-letter a space: "Armée de l'Air" → "armee de lair". */
export function normaliseWords(text: string | null | undefined): string {
  return ` ${(text ?? '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().replace(/['’]/g, '').replace(/[^a-z0-9]+/g, ' ').trim()} `;
}

const findWord = (normalised: string, words: readonly string[]): string | undefined => words.find((w) => normalised.includes(` ${w} `));
export const normaliseTypeCode = (code: string | null | undefined): string => (code ?? '').toUpperCase().replace(/[^A-Z0-9]/g, '');

function branchOf(matched: string): string | undefined {
  if (/air force|usaf|\braf\b|royal air force|luftwaffe/.test(matched)) return 'Air Force';
  if (/coast guard/.test(matched)) return 'Coast Guard';
  if (/national guard/.test(matched)) return 'National Guard';
  if (/navy|naval/.test(matched)) return 'Navy';
  if (/army/.test(matched)) return 'Army';
  if (/marine/.test(matched)) return 'Marines';
  if (/nato/.test(matched)) return 'NATO';
  return undefined;
}

export function analyseDetails(d: AircraftDetails): { evidence: MilitaryEvidence; branch?: string } {
  const operator = normaliseWords(d.operator);
  const owner = normaliseWords(d.owner);
  const opWord = findWord(operator, OPERATOR_WORDS);
  if (opWord) return { evidence: 'confirmed', branch: branchOf(opWord) };
  const ownerWord = findWord(owner, OWNER_WORDS);
  if (ownerWord) return { evidence: 'confirmed', branch: branchOf(ownerWord) };
  if (LIKELY_OPERATOR_CODES.has((d.operatorIcao ?? '').trim().toUpperCase())) return { evidence: 'likely' };
  if (LIKELY_TYPE_CODES.has(normaliseTypeCode(d.typecode))) return { evidence: 'likely' };
  if (findWord(owner, POSSIBLE_WORDS) || findWord(operator, POSSIBLE_WORDS)) return { evidence: 'possible' };
  return { evidence: 'civilian' };
}

const present = (v: string | null | undefined): string | undefined => (v && v.trim() ? v.trim() : undefined);

/** The flight with the registry details applied (a new record; the input is left alone). */
export function applyEnrichment(flight: MilitaryFlight, d: AircraftDetails): MilitaryFlight {
  const { evidence, branch } = analyseDetails(d);
  const out: MilitaryFlight = {
    ...flight,
    enriched: {
      manufacturer: present(d.manufacturerName), owner: present(d.owner), operatorName: present(d.operator),
      typeCode: present(d.typecode), builtYear: present(d.built), confirmedMilitary: evidence === 'confirmed',
      militaryBranch: branch,
    },
  };
  out.registration ??= present(d.registration);
  out.aircraftModel ??= present(d.model);
  const byCode = TYPE_CODES.get(normaliseTypeCode(d.typecode));
  if (out.aircraftType === 'unknown' && byCode) {
    out.aircraftType = byCode;
    if (out.confidence === 'low') out.confidence = 'medium';
  }
  if (evidence === 'confirmed') out.confidence = 'high';
  else if (evidence === 'likely' && out.confidence === 'low') out.confidence = 'medium';
  if (evidence === 'confirmed' || evidence === 'likely') delete out.needsConfirmation;
  if ((evidence === 'confirmed' || evidence === 'likely') && branch) {
    out.isInteresting = true;
    out.note ??= present(d.owner) ? `${branch} - ${d.owner!.trim()}` : branch;
  }
  return out;
}

// Reference tables for telling military aircraft apart: callsign rules, ICAO 24-bit address blocks of air
// arms, ICAO type designators, and the callsign codes that airlines share with military rules.
import type { AircraftOperator, AircraftType } from './types';

export interface CallsignRule {
  /** Upper-case callsign prefix; it matches only when followed by a digit or the end of the callsign. */
  prefix: string;
  operator: AircraftOperator;
  type: AircraftType;
  description: string;
}

// [prefixes, operator, type or '' for unknown, descriptions (one, or one per prefix)]
type RuleRow = [string[], AircraftOperator, AircraftType | '', string[]];
const RULE_ROWS: RuleRow[] = [
  [['RCH', 'REACH'], 'usaf', 'transport', ['REACH - AMC transport']],
  [['DUKE'], 'usaf', 'transport', ['DUKE - VIP transport']],
  [['SAM'], 'usaf', 'vip', ['Special Air Mission']],
  [['AF1', 'AF2'], 'usaf', 'vip', ['Air Force One/Two']],
  [['EXEC'], 'usaf', 'vip', ['Executive transport']],
  [['GOLD'], 'usaf', 'special_ops', ['Special operations']],
  [['KING'], 'usaf', 'tanker', ['KC-135/KC-46 tanker']],
  [['SHELL', 'TEAL'], 'usaf', 'tanker', ['Tanker operations']],
  [['BOLT'], 'usaf', 'fighter', ['Fighter ops']],
  [['VIPER', 'RAPTOR'], 'usaf', 'fighter', ['F-16 operations', 'F-22 operations']],
  [['BONE', 'DEATH', 'DOOM'], 'usaf', 'bomber', ['B-1B operations', 'B-2 operations', 'B-52 operations']],
  [['SNTRY'], 'usaf', 'awacs', ['E-3 AWACS']],
  [['DRAGN', 'COBRA', 'RIVET', 'OLIVE', 'JAKE'], 'usaf', 'reconnaissance', ['U-2 operations', 'RC-135 SIGINT', 'RC-135 variants', 'RC-135 operations', 'E-8 JSTARS']],
  [['NCHO', 'SHADOW'], 'usaf', 'special_ops', ['MC-130 Specops', 'Special operations']],
  [['EVAC', 'MOOSE', 'HERKY'], 'usaf', 'transport', ['Aeromedical evacuation', 'C-17 operations', 'C-130 operations']],
  [['CNV', 'VRC'], 'usn', 'transport', ['Navy transport', 'Carrier onboard delivery']],
  [['TRIDENT', 'RED'], 'usn', 'patrol', ['P-8 maritime patrol', 'P-8/P-3 operations']],
  [['BRONCO'], 'usn', 'fighter', ['F/A-18 operations']],
  [['HMX', 'NIGHT'], 'usmc', 'vip', ['Marine One squadron', 'Nighthawk VIP transport']],
  [['PAT'], 'usa', 'transport', ['Priority air transport']],
  [['DUSTOFF'], 'usa', 'helicopter', ['Medevac helicopters']],
  [['COAST GUARD', 'CG'], 'other', 'patrol', ['USCG aircraft']],
  [['FORTE', 'HAWK', 'REAPER'], 'usaf', 'drone', ['RQ-4 Global Hawk', 'Global Hawk drone', 'MQ-9 Reaper']],
  [['RRR'], 'raf', '', ['RAF aircraft']],
  [['ASCOT', 'RAFAIR'], 'raf', 'transport', ['RAF transport']],
  [['TARTAN'], 'raf', 'tanker', ['RAF tanker']],
  [['NATO'], 'nato', 'awacs', ['NATO AWACS']],
  [['RN', 'NAVY'], 'rn', '', ['Royal Navy aircraft', 'RN aircraft']],
  [['FAF', 'FRENCH'], 'faf', '', ['French Air Force', 'French military']],
  [['CTM'], 'faf', 'transport', ['French AF transport']],
  [['GAF', 'GERMAN'], 'gaf', '', ['German Air Force', 'German military']],
  [['IAF', 'ELAL'], 'iaf', '', ['Israeli Air Force', 'IAF transport (covers)']],
  [['THK', 'TUR'], 'other', '', ['Turkish forces']],
  [['SVA', 'RSAF'], 'other', '', ['Saudi forces']],
  [['UAF'], 'other', '', ['UAE forces']],
  [['IAM'], 'other', '', ['Italian forces']],
  [['JPN', 'JASDF'], 'other', '', ['Japanese forces']],
  [['ROKAF', 'KAF'], 'other', '', ['Korean forces']],
  [['RAAF', 'AUSSIE'], 'other', '', ['Australian forces']],
  [['CFC'], 'other', '', ['Canadian forces']],
  [['ITALY'], 'other', '', ['Italian forces']],
  [['AME'], 'other', '', ['Spanish forces']],
  [['PLF'], 'other', '', ['Polish forces']],
  [['HAF'], 'other', '', ['Hellenic forces']],
  [['EGY'], 'other', '', ['Egyptian forces']],
  [['PAF'], 'other', '', ['Pakistani forces']],
  [['CANFORCE'], 'other', 'transport', ['Canadian Armed Forces']],
  [['AIR INDIA ONE'], 'other', 'vip', ['Indian Air Force One']],
  [['RF', 'RFF', 'RUSSIAN'], 'vks', '', ['Russian Federation aircraft', 'Russian AF', 'Russian military']],
  [['CCA', 'CHINA'], 'plaaf', '', ['PLA Air Force', 'Chinese military']],
  [['CHH'], 'plan', '', ['PLA Navy Air']],
];

export const CALLSIGN_RULES: readonly CallsignRule[] = RULE_ROWS.flatMap(([prefixes, operator, type, descriptions]) =>
  prefixes.map((prefix, i) => ({ prefix, operator, type: type || 'unknown', description: descriptions[i] ?? descriptions[0]! })));

/**
 * Callsign codes that scheduled airlines fly under and that a military rule also claims. Such a match alone
 * would paint an airliner as an air force, so it needs an address block or enrichment to confirm it.
 */
export const AIRLINE_COLLISIONS: ReadonlyMap<string, string> = new Map([
  ['CCA', 'Air China'], ['CHH', 'Hainan Airlines'], ['SVA', 'Saudia'], ['THK', 'Turkish Aeronautical Association'],
]);

export interface AddressRange {
  from: number;
  to: number;
  operator: AircraftOperator;
  country: string;
  /** The block is all or much of the country's civil register (its airlines fly in it): it only hints. */
  sharedWithCivil?: boolean;
}

// Blocks that cover a whole national allocation or a large part of it, airliners included.
const SHARED_WITH_CIVIL = new Set(['UAE', 'Qatar', 'Kuwait', 'Canada', 'Spain', 'Austria']);

// from–to (hex, inclusive), operator, country
const RANGE_ROWS: [string, string, AircraftOperator, string][] = [
  ['ADF7C8', 'AFFFFF', 'usaf', 'USA'],
  ['400000', '40003F', 'raf', 'UK'], ['43C000', '43CFFF', 'raf', 'UK'],
  ['3AA000', '3AFFFF', 'faf', 'France'], ['3B7000', '3BFFFF', 'faf', 'France'],
  ['3EA000', '3EBFFF', 'gaf', 'Germany'], ['3F4000', '3FBFFF', 'gaf', 'Germany'],
  ['738A00', '738BFF', 'iaf', 'Israel'],
  ['4D0000', '4D03FF', 'nato', 'NATO'],
  ['33FF00', '33FFFF', 'other', 'Italy'], ['350000', '37FFFF', 'other', 'Spain'], ['480000', '480FFF', 'other', 'Netherlands'],
  ['4B8200', '4B82FF', 'other', 'Turkey'], ['710258', '71028F', 'other', 'Saudi Arabia'], ['710380', '71039F', 'other', 'Saudi Arabia'],
  ['896000', '896FFF', 'other', 'UAE'], ['06A000', '06AFFF', 'other', 'Qatar'], ['706000', '706FFF', 'other', 'Kuwait'],
  ['7CF800', '7CFAFF', 'other', 'Australia'], ['C20000', 'C3FFFF', 'other', 'Canada'], ['800200', '8002FF', 'other', 'India'],
  ['010070', '01008F', 'other', 'Egypt'], ['48D800', '48D87F', 'other', 'Poland'], ['468000', '4683FF', 'other', 'Greece'],
  ['478100', '4781FF', 'other', 'Norway'], ['444000', '446FFF', 'other', 'Austria'], ['44F000', '44FFFF', 'other', 'Belgium'],
  ['4B7000', '4B7FFF', 'other', 'Switzerland'], ['E40000', 'E41FFF', 'other', 'Brazil'],
];

export const ADDRESS_RANGES: readonly AddressRange[] = RANGE_ROWS.map(([from, to, operator, country]) =>
  ({ from: parseInt(from, 16), to: parseInt(to, 16), operator, country, ...(SHARED_WITH_CIVIL.has(country) ? { sharedWithCivil: true } : {}) }));

export const OPERATOR_COUNTRY: Readonly<Record<AircraftOperator, string>> = {
  usaf: 'USA', usn: 'USA', usmc: 'USA', usa: 'USA', raf: 'UK', rn: 'UK', faf: 'France', gaf: 'Germany',
  plaaf: 'China', plan: 'China', vks: 'Russia', iaf: 'Israel', nato: 'NATO', other: 'Unknown',
};

const TYPE_CODE_ROWS: [AircraftType, string][] = [
  ['fighter', 'F15 F16 F18 FA18 F22 F35 F117 SU27 SU30 SU35 MIG29 MIG31 EUFI EF2K RFAL J10 J11 J20'],
  ['bomber', 'B52 B1 B1B B2 TU95 TU160 TU22 H6'],
  ['transport', 'C130 C17 C5 C5M C40 C32 A400 IL76 AN124 AN225 Y20'],
  ['vip', 'VC25'],
  ['tanker', 'KC135 K35R KC10 KC46 A330 A332'],
  ['awacs', 'E3 E3TF E7 E2 A50 KJ2000'],
  ['reconnaissance', 'RC135 R135 U2 U2S EP3 E8 WC135 OC135'],
  ['patrol', 'P8 P3 P1'],
  ['drone', 'RQ4 GLHK MQ9 MQ1 RQ170 MQ4C'],
  ['special_ops', 'MC130 AC130 CV22 MV22'],
  ['helicopter', 'H60 S70 H47 CH47 AH64 H64 H1 MI8 MI24 MI28 KA52'],
];

export const TYPE_CODES: ReadonlyMap<string, AircraftType> = new Map(
  TYPE_CODE_ROWS.flatMap(([type, codes]) => codes.split(' ').map((code) => [code, type] as [string, AircraftType])));

/** Origin countries whose aircraft are kept when their callsign starts with one of CANDIDATE_PREFIXES. */
export const CANDIDATE_COUNTRIES: ReadonlySet<string> = new Set([
  'United States', 'United Kingdom', 'France', 'Germany', 'Israel', 'Turkey', 'Saudi Arabia', 'United Arab Emirates', 'Qatar',
  'Kuwait', 'Japan', 'South Korea', 'Australia', 'Canada', 'Italy', 'Spain', 'Netherlands', 'Poland', 'Greece', 'Norway', 'Sweden',
  'India', 'Pakistan', 'Egypt', 'Singapore', 'Taiwan',
]);

export const CANDIDATE_PREFIXES: readonly string[] = (
  'RCH REACH DUKE KING GOLD NAVY ARMY MARINE NATO RAF GAF FAF IAF THK TUR RSAF UAF JPN JASDF ROKAF KAF RAAF CANFORCE CFC AME PLF HAF ' +
  'EGY PAF FORTE HAWK REAPER COBRA RIVET OLIVE SNTRY DRAGN BONE DEATH DOOM TRIDENT ASCOT CNV HMX DUSTOFF EVAC MOOSE HERKY').split(' ');

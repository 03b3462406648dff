// Fixed tables of the instability index: the tracked countries with their baseline risk, and which countries
// each strategic place, climate zone and advisory level speaks for. Data only.

export interface TrackedCountry {
  code: string;
  name: string;
  /** 0..100, the standing risk before any event. */
  baselineRisk: number;
  /** Scales event-driven terms; small where news volume is large relative to instability. */
  eventMultiplier: number;
  /** Words and phrases that attribute a text to the country. */
  scoringKeywords: string[];
  /** Words the country brief searches the news with. */
  searchAliases: string[];
}

const words = (s: string) => s.split(',').map((w) => w.trim()).filter(Boolean);

// code | name | baseline | multiplier | scoring keywords | search aliases
const TRACKED_ROWS = `
US|United States|5|0.3|united states, usa, america, washington, biden, trump, pentagon|united states, american, washington, pentagon, white house, usa, america, biden, trump
RU|Russia|35|2|russia, moscow, kremlin, putin|russia, russian, moscow, kremlin, putin, ukraine war
CN|China|25|2.5|china, beijing, xi jinping, prc|china, chinese, beijing, taiwan strait, south china sea, xi jinping
UA|Ukraine|50|0.8|ukraine, kyiv, zelensky, donbas|ukraine, ukrainian, kyiv, zelensky, zelenskyy
IR|Iran|40|2|iran, tehran, khamenei, irgc|iran, iranian, tehran, persian, irgc, khamenei
IL|Israel|45|0.7|israel, tel aviv, netanyahu, idf, gaza|israel, israeli, gaza, hamas, hezbollah, netanyahu, idf, west bank, tel aviv, jerusalem
TW|Taiwan|30|1.5|taiwan, taipei|taiwan, taiwanese, taipei
KP|North Korea|45|3|north korea, pyongyang, kim jong|north korea, pyongyang, kim jong
SA|Saudi Arabia|20|2|saudi arabia, riyadh, mbs|saudi, riyadh, mbs
TR|Turkey|25|1.2|turkey, ankara, erdogan|turkey, turkish, ankara, erdogan, türkiye
PL|Poland|10|0.8|poland, warsaw|poland, polish, warsaw
DE|Germany|5|0.5|germany, berlin|germany, german, berlin
FR|France|10|0.6|france, paris, macron|france, french, paris, macron
GB|United Kingdom|5|0.5|britain, uk, london, starmer|united kingdom, british, london, uk_
IN|India|20|0.8|india, delhi, modi|india, indian, new delhi, modi
PK|Pakistan|35|1.5|pakistan, islamabad|pakistan, pakistani, islamabad
SY|Syria|50|0.7|syria, damascus, assad|syria, syrian, damascus, assad
YE|Yemen|50|0.7|yemen, sanaa, houthi|yemen, houthi, sanaa
MM|Myanmar|45|1.8|myanmar, burma, rangoon|myanmar, burmese, burma, rangoon
VE|Venezuela|40|1.8|venezuela, caracas, maduro|venezuela, venezuelan, caracas, maduro
BR|Brazil|15|0.6|brazil, brasilia, lula, bolsonaro|brazil, brazilian, brasilia, lula, bolsonaro
AE|United Arab Emirates|10|1.5|uae, emirates, dubai, abu dhabi|united arab emirates, uae, emirati, dubai, abu dhabi
MX|Mexico|35|1|mexico, mexican, amlo, sheinbaum, cartel, sinaloa, jalisco, cjng, tijuana, juarez, sedena|mexico, mexican, amlo, sheinbaum, cartel, sinaloa, jalisco, cjng, tijuana, juarez, sedena, fentanyl, narco
KR|South Korea|15|1|south korea, seoul|south korea, seoul
IQ|Iraq|35|1|iraq, iraqi, baghdad|iraq, iraqi, baghdad
AF|Afghanistan|15|1|afghanistan, afghan, kabul, taliban|afghanistan, afghan, kabul, taliban
LB|Lebanon|15|1|lebanon, lebanese, beirut|lebanon, lebanese, beirut
EG|Egypt|15|1|egypt, egyptian, cairo, suez|egypt, egyptian, cairo, suez
JP|Japan|15|1|japan, japanese, tokyo|japan, japanese, tokyo
QA|Qatar|15|1|qatar, qatari, doha|qatar, qatari, doha
`;

/** The tracked ("tier-1") countries in table order; keyword attribution takes the first that matches. */
export const TRACKED_COUNTRIES: readonly TrackedCountry[] = TRACKED_ROWS.trim().split('\n').map((line) => {
  const [code, name, baseline, multiplier, keywords, aliases] = line.split('|');
  return {
    code: code!, name: name!, baselineRisk: Number(baseline), eventMultiplier: Number(multiplier),
    scoringKeywords: words(keywords!),
    // "uk " keeps its trailing blank so the brief's search does not hit "ukraine"
    searchAliases: words(aliases!).map((a) => a.replace(/_$/, ' ')),
  };
});

export const TRACKED_BY_CODE: ReadonlyMap<string, TrackedCountry> = new Map(TRACKED_COUNTRIES.map((c) => [c.code, c]));

/** Baseline risk and multiplier of a country outside the tracked list. */
export const UNTRACKED_BASELINE_RISK = 15;
export const UNTRACKED_MULTIPLIER = 1;

export const HOTSPOT_COUNTRIES: Readonly<Record<string, readonly string[]>> = {
  tehran: ['IR'], moscow: ['RU'], beijing: ['CN'], kyiv: ['UA'], taipei: ['TW'], telaviv: ['IL'], pyongyang: ['KP'],
  sanaa: ['YE'], riyadh: ['SA'], ankara: ['TR'], damascus: ['SY'], caracas: ['VE'], dc: ['US'], london: ['GB'],
  brussels: ['BE'], baghdad: ['IQ'], beirut: ['LB'], doha: ['QA'], abudhabi: ['AE'], mexico: ['MX'], nuuk: ['GL'],
  sahel: ['ML', 'NE', 'BF'], haiti: ['HT'], horn_africa: ['ET', 'SO', 'SD'], silicon_valley: ['US'],
  wall_street: ['US'], houston: ['US'], cairo: ['EG'],
};

export const CONFLICT_ZONE_COUNTRIES: Readonly<Record<string, readonly string[]>> = {
  ukraine: ['UA', 'RU'], gaza: ['IL', 'IR'], sudan: ['SA'], myanmar: ['MM'],
};

export const WATERWAY_COUNTRIES: Readonly<Record<string, readonly string[]>> = {
  taiwan_strait: ['TW', 'CN'], hormuz_strait: ['IR', 'SA'], bab_el_mandeb: ['YE', 'SA'], suez: ['IL'], bosphorus: ['TR'],
};

export const CLIMATE_ZONE_COUNTRIES: Readonly<Record<string, readonly string[]>> = {
  Ukraine: ['UA'], 'Middle East': ['IR', 'IL', 'SA', 'SY', 'YE'], 'South Asia': ['PK', 'IN'], Myanmar: ['MM'],
};

export type AdvisoryLevel = 'do-not-travel' | 'reconsider' | 'caution' | 'normal' | 'info';

export const ADVISORY_RANK: Readonly<Record<AdvisoryLevel, number>> = {
  'do-not-travel': 4, reconsider: 3, caution: 2, normal: 1, info: 0,
};

/** Issuing countries whose advisories count. */
export const ADVISORY_ISSUERS: ReadonlySet<string> = new Set(['US', 'AU', 'UK', 'NZ']);

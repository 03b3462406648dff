// Keyword tables of the threat classifier, in table order (the first row that matches decides). Pure data.

export type ThreatLevel = 'critical' | 'high' | 'medium' | 'low' | 'info';
export type EventCategory =
  | 'conflict' | 'military' | 'terrorism' | 'crime' | 'cyber' | 'economic' | 'disaster' | 'health' | 'protest'
  | 'diplomatic' | 'environmental' | 'infrastructure' | 'tech' | 'general';

export const EVENT_CATEGORIES: ReadonlySet<string> = new Set<EventCategory>([
  'conflict', 'military', 'terrorism', 'crime', 'cyber', 'economic', 'disaster', 'health', 'protest', 'diplomatic',
  'environmental', 'infrastructure', 'tech', 'general',
]);

export const THREAT_LEVEL_WEIGHT: Readonly<Record<ThreatLevel, number>> = { critical: 5, high: 4, medium: 3, low: 2, info: 1 };
export const THREAT_LEVELS: readonly ThreatLevel[] = ['critical', 'high', 'medium', 'low', 'info'];

export type KeywordRow = readonly [keyword: string, category: EventCategory];

/** Expands "category: kw1 | kw2; category: kw3" groups into rows, keeping order. */
function rows(spec: [EventCategory, string][]): KeywordRow[] {
  return spec.flatMap(([category, list]) => list.split('|').map((k) => [k.trim(), category] as const));
}

export const CRITICAL_KEYWORDS = rows([
  ['military', 'nuclear strike|nuclear attack|nuclear war'],
  ['conflict', 'invasion|declaration of war|declares war|all-out war|full-scale war'],
  ['military', 'martial law|coup|coup attempt'],
  ['conflict', 'genocide|ethnic cleansing'],
  ['terrorism', 'chemical attack|biological attack|dirty bomb'],
  ['conflict', 'mass casualty'],
  ['military', 'massive strikes|military strikes|retaliatory strikes|launches strikes|launch attacks on iran|launch attack on iran|attacks on iran|strikes on iran|strikes iran|bombs iran|attacks iran|attack on iran|attack iran|attacked iran|attack against iran|bombing iran|bombed iran'],
  ['conflict', 'war with iran|war on iran|war against iran'],
  ['military', 'iran retaliates|iran strikes|iran launches|iran attacks'],
  ['health', 'pandemic declared|health emergency'],
  ['military', 'nato article 5'],
  ['disaster', 'evacuation order|meltdown|nuclear meltdown'],
  ['military', 'major combat operations'],
  ['conflict', 'declared war'],
]);

export const HIGH_KEYWORDS = rows([
  ['conflict', 'war|armed conflict|airstrike|airstrikes|air strike|air strikes|drone strike|drone strikes|strikes'],
  ['military', 'missile|missile launch|missiles fired|troops deployed|military escalation|military operation|ground offensive'],
  ['conflict', 'bombing|bombardment|shelling|casualties|killed in'],
  ['terrorism', 'hostage|terrorist|terror attack'],
  ['crime', 'assassination'],
  ['cyber', 'cyber attack|ransomware|data breach'],
  ['economic', 'sanctions|embargo'],
  ['disaster', 'earthquake|tsunami|hurricane|typhoon'],
  ['conflict', 'strike on|strikes on|attack on|attack against|attacks on|launched attack|launched attacks|launches attack|launches attacks|explosions'],
  ['military', 'military operations|combat operations|retaliatory strike|retaliatory attack|retaliatory attacks|preemptive strike|preemptive attack|preventive attack|preventative attack|military offensive|ballistic missile|cruise missile|air defense intercepted'],
  ['conflict', 'forces struck'],
]);

export const MEDIUM_KEYWORDS = rows([
  ['protest', 'protest|protests|riot|riots|unrest|demonstration|strike action'],
  ['military', 'military exercise|naval exercise|arms deal|weapons sale'],
  ['diplomatic', 'diplomatic crisis|ambassador recalled|expel diplomats'],
  ['economic', 'trade war|tariff|recession|inflation|market crash'],
  ['disaster', 'flood|flooding|wildfire|volcano|eruption'],
  ['health', 'outbreak|epidemic|infection spread'],
  ['environmental', 'oil spill'],
  ['infrastructure', 'pipeline explosion|blackout|power outage|internet outage|derailment'],
]);

export const LOW_KEYWORDS = rows([
  ['diplomatic', 'election|vote|referendum|summit|treaty|agreement|negotiation|talks|peacekeeping|humanitarian aid|ceasefire|peace treaty'],
  ['environmental', 'climate change|emissions|pollution|deforestation|drought'],
  ['health', 'vaccine|vaccination|disease|virus|public health|covid'],
  ['economic', 'interest rate|gdp|unemployment|regulation'],
]);

export const TECH_HIGH_KEYWORDS = rows([
  ['infrastructure', 'major outage|service down|global outage'],
  ['cyber', 'zero-day|critical vulnerability|supply chain attack'],
  ['economic', 'mass layoff'],
]);

export const TECH_MEDIUM_KEYWORDS = rows([
  ['infrastructure', 'outage'],
  ['cyber', 'breach|hack|vulnerability'],
  ['economic', 'layoff|layoffs|antitrust|monopoly|ban'],
  ['infrastructure', 'shutdown'],
]);

export const TECH_LOW_KEYWORDS = rows([
  ['economic', 'ipo|funding|acquisition|merger'],
  ['tech', 'launch|release|update'],
  ['economic', 'partnership'],
  ['tech', 'startup|ai model|open source'],
]);

export const EXCLUSIONS: readonly string[] = [
  'protein', 'couples', 'relationship', 'dating', 'diet', 'fitness', 'recipe', 'cooking', 'shopping', 'fashion',
  'celebrity', 'movie', 'tv show', 'sports', 'game', 'concert', 'festival', 'wedding', 'vacation', 'travel tips',
  'life hack', 'self-care', 'wellness', 'strikes deal', 'strikes agreement', 'strikes partnership',
];

/** Words that match only as whole words. */
export const WHOLE_WORD_KEYWORDS: ReadonlySet<string> = new Set([
  'war', 'coup', 'ban', 'vote', 'riot', 'riots', 'hack', 'talks', 'ipo', 'gdp', 'virus', 'disease', 'flood', 'strikes',
]);

/** Iran phrases that must not run on into a longer word ("attack on iranian ..." is not "attack on iran"). */
export const GUARDED_IRAN_PHRASES: ReadonlySet<string> = new Set([
  'attack iran', 'attacked iran', 'attack on iran', 'attack against iran', 'attacks on iran', 'launch attacks on iran',
  'launch attack on iran', 'bombing iran', 'bombed iran', 'strikes iran', 'attacks iran', 'bombs iran', 'war on iran',
  'war with iran', 'war against iran', 'iran retaliates', 'iran strikes', 'iran launches', 'iran attacks',
]);

export const ATTACK_VERBS: readonly string[] = [
  'attack', 'attacks', 'attacked', 'strike', 'strikes', 'struck', 'bomb', 'bombs', 'bombed', 'bombing', 'shell',
  'shelled', 'shelling', 'missile', 'missiles', 'intercept', 'intercepted', 'retaliates', 'retaliating',
  'retaliation', 'killed', 'casualties', 'offensive', 'invaded', 'invades',
];

export const ESCALATION_TARGETS: readonly string[] = [
  'iran', 'tehran', 'isfahan', 'tabriz', 'russia', 'moscow', 'china', 'beijing', 'taiwan', 'taipei', 'north korea',
  'pyongyang', 'nato', 'us base', 'us forces', 'american forces', 'us military',
];

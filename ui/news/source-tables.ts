// Constant tables that rank and describe feeds, keyed by feed name. Pure data plus lookups, no I/O.

export type SourceType = 'wire' | 'gov' | 'intel' | 'mainstream' | 'market' | 'tech' | 'other';

export interface PropagandaRisk {
  risk: 'high' | 'medium' | 'low';
  stateAffiliated?: string;
  note?: string;
  knownBiases?: string[];
}

/** Tier of a name not in the table. */
export const DEFAULT_SOURCE_TIER = 4;

const TIER_1 = [
  'Reuters', 'AP News', 'AFP', 'Bloomberg', 'Tagesschau', 'ANSA', 'NOS Nieuws', 'SVT Nyheter', 'Reuters World',
  'Reuters Business', 'Reuters US', 'White House', 'State Dept', 'Pentagon', 'UN News', 'CISA', 'UK MOD', 'IAEA', 'WHO',
  'UNHCR', 'MIIT (China)', 'MOFCOM (China)',
];
const TIER_2 = [
  'BBC World', 'BBC Middle East', 'Guardian World', 'Guardian ME', 'NPR News', 'CNN World', 'CNBC', 'MarketWatch',
  'Al Jazeera', 'Financial Times', 'Politico', 'Axios', 'EuroNews', 'France 24', 'Le Monde', 'El País', 'El Mundo',
  'BBC Mundo', 'Der Spiegel', 'Die Zeit', 'DW News', 'Corriere della Sera', 'Repubblica', 'NRC', 'De Telegraaf',
  'Dagens Nyheter', 'Svenska Dagbladet', 'Fox News', 'NBC News', 'CBS News', 'The National', 'Yonhap News',
  'Chosun Ilbo', 'Brasil Paralelo', 'Treasury', 'DOJ', 'DHS', 'CDC', 'FEMA', 'Military Times', 'USNI News',
  'Oryx OSINT', 'BBC Persian', 'BBC Turkce', 'DW Turkish', 'Hurriyet', 'TVN24', 'Polsat News', 'Rzeczpospolita',
  'BBC Russian', 'Meduza', 'Novaya Gazeta Europe', 'Bangkok Post', 'Thai PBS', 'ABC News Australia',
  'Guardian Australia', 'VnExpress', 'Tuoi Tre News', 'Y Combinator Blog', 'a16z Blog', 'Sequoia Blog',
  'Crunchbase News', 'CB Insights', 'PitchBook News', 'The Information', 'Paul Graham Essays', 'Stratechery',
  'Nikkei Tech', 'NHK World', 'Nikkei Asia', 'Premium Times', 'Vanguard Nigeria', 'Channels TV', 'ThisDay',
  'Kathimerini', 'Naftemporiki', 'Stanford HAI', 'OECD Digital', 'DigiChina', 'RUSI', 'CNAS', 'Arms Control Assn',
  'Bulletin of Atomic Scientists', 'FAO GIEWS', 'War on the Rocks', 'Politico Tech', 'EU Commission Digital',
  'Acquired Podcast', 'All-In Podcast', 'a16z Podcast', 'The Twenty Minute VC', 'Hard Fork (NYT)', 'Pivot (Vox)',
  'Benedict Evans', 'The Pragmatic Engineer', 'Lenny Newsletter', 'How I Built This', 'Masters of Scale',
  'Good News Network', 'Positive.News', 'Reasons to be Cheerful', 'Optimist Daily',
];
const TIER_3 = [
  'OpenAI News', 'Defense One', 'Breaking Defense', 'The War Zone', 'Defense News', 'Janes', 'Task & Purpose',
  'gCaptain', 'Foreign Policy', 'The Diplomat', 'Bellingcat', 'Krebs Security', 'Ransomware.live', 'Federal Reserve',
  'SEC', 'MIT Tech Review', 'Ars Technica', 'Atlantic Council', 'Foreign Affairs', 'CrisisWatch', 'CSIS', 'RAND',
  'Brookings', 'Carnegie', 'Xinhua', 'TASS', 'RT', 'RT Russia', 'Layoffs.fyi', 'Iran International', 'Fars News',
  'EU Startups', 'Tech.eu', 'Sifted (Europe)', 'The Next Web', 'Tech in Asia', 'TechCabal (Africa)', 'Inc42 (India)',
  'YourStory', 'e27 (SEA)', 'DealStreetAsia', 'Pandaily (China)', '36Kr English', 'TechNode (China)',
  'China Tech News', 'The Bridge (Japan)', 'Japan Tech News', 'Korea Tech News', 'KED Global', 'Entrackr (India)',
  'India Tech News', 'Taiwan Tech News', 'La Silla Vacía', 'LATAM Tech News', 'Startups.co (LATAM)',
  'Contxto (LATAM)', 'Brazil Tech News', 'Mexico Tech News', 'LATAM Fintech', 'Wamda (MENA)', 'Magnitt',
  'Daily Trust', 'in.gr', 'iefimerida', 'Proto Thema', 'Brookings Tech', 'CSIS Tech', 'MIT Tech Policy',
  'AI Now Institute', 'Bruegel (EU)', 'Chatham House Tech', 'ISEAS (Singapore)', 'ORF Tech (India)', 'RIETI (Japan)',
  'Lowy Institute', 'China Tech Analysis', 'Wilson Center', 'GMF', 'Stimson Center', 'EU ISS', 'AEI',
  'Responsible Statecraft', 'FPRI', 'Jamestown', 'AI Regulation', 'Tech Antitrust', 'EFF News', 'EU Digital Policy',
  'Euractiv Digital', 'China Tech Policy', 'UK Tech Policy', 'India Tech Policy', 'This Week in Startups',
  'Lex Fridman Tech', 'The Vergecast', 'Decoder (Verge)', 'AI Podcast (NVIDIA)', 'Gradient Dissent', 'Eye on AI',
  'The Pitch', 'GNN Science', 'GNN Animals', 'GNN Health', 'GNN Heroes',
];
const TIER_4 = [
  'GloNewswire (Taiwan)', 'Hacker News', 'The Verge', 'The Verge AI', 'VentureBeat AI', 'Yahoo Finance',
  'TechCrunch Layoffs', 'ArXiv AI', 'AI News', 'Layoffs News',
];

function table<V>(groups: [V, string[]][]): Readonly<Record<string, V>> {
  const out: Record<string, V> = Object.create(null);
  for (const [value, names] of groups) for (const name of names) out[name] = value;
  return Object.freeze(out);
}

export const SOURCE_TIERS = table<number>([[1, TIER_1], [2, TIER_2], [3, TIER_3], [4, TIER_4]]);

export const SOURCE_TYPES = table<SourceType>([
  ['wire', ['Reuters', 'Reuters World', 'Reuters Business', 'AP News', 'AFP', 'Bloomberg', 'Xinhua', 'TASS', 'RT', 'RT Russia', 'ANSA']],
  ['gov', ['White House', 'State Dept', 'Pentagon', 'Treasury', 'DOJ', 'DHS', 'CDC', 'FEMA', 'Federal Reserve', 'SEC',
    'UN News', 'CISA', 'UK MOD', 'IAEA', 'WHO', 'UNHCR', 'FAO GIEWS']],
  ['intel', ['Defense One', 'Breaking Defense', 'The War Zone', 'Defense News', 'Janes', 'Military Times',
    'Task & Purpose', 'USNI News', 'gCaptain', 'Oryx OSINT', 'Bellingcat', 'Krebs Security', 'Foreign Policy',
    'The Diplomat', 'Atlantic Council', 'Foreign Affairs', 'CrisisWatch', 'CSIS', 'RAND', 'Brookings', 'Carnegie',
    'Brookings Tech', 'CSIS Tech', 'Stanford HAI', 'AI Now Institute', 'OECD Digital', 'Bruegel (EU)',
    'Chatham House Tech', 'DigiChina', 'Lowy Institute', 'EFF News', 'Politico Tech', 'RUSI', 'Wilson Center', 'GMF',
    'Stimson Center', 'CNAS', 'Arms Control Assn', 'Bulletin of Atomic Scientists', 'EU ISS', 'War on the Rocks', 'AEI',
    'Responsible Statecraft', 'FPRI', 'Jamestown']],
  ['mainstream', ['NHK World', 'BBC World', 'BBC Middle East', 'Guardian World', 'Guardian ME', 'NPR News',
    'Al Jazeera', 'CNN World', 'Politico', 'Axios', 'EuroNews', 'France 24', 'Le Monde', 'El País', 'El Mundo',
    'BBC Mundo', 'Tagesschau', 'Der Spiegel', 'Die Zeit', 'DW News', 'Corriere della Sera', 'Repubblica', 'NOS Nieuws',
    'NRC', 'De Telegraaf', 'SVT Nyheter', 'Dagens Nyheter', 'Svenska Dagbladet', 'Brasil Paralelo']],
  ['market', ['Nikkei Asia', 'CNBC', 'MarketWatch', 'Yahoo Finance', 'Financial Times']],
  ['tech', ['Hacker News', 'Ars Technica', 'The Verge', 'The Verge AI', 'MIT Tech Review', 'TechCrunch Layoffs',
    'AI News', 'ArXiv AI', 'VentureBeat AI', 'Layoffs.fyi', 'Layoffs News', 'EU Startups', 'Tech.eu',
    'Sifted (Europe)', 'The Next Web', 'Tech in Asia', 'e27 (SEA)', 'DealStreetAsia', 'Pandaily (China)',
    '36Kr English', 'TechNode (China)', 'The Bridge (Japan)', 'Nikkei Tech', 'Inc42 (India)', 'YourStory',
    'TechCabal (Africa)', 'Wamda (MENA)', 'Magnitt', 'Acquired Podcast', 'All-In Podcast', 'a16z Podcast',
    'This Week in Startups', 'The Twenty Minute VC', 'Hard Fork (NYT)', 'Pivot (Vox)', 'Stratechery',
    'Benedict Evans', 'How I Built This', 'Masters of Scale']],
]);

const r = (risk: PropagandaRisk['risk'], stateAffiliated: string | undefined, note: string, knownBiases?: string[]): PropagandaRisk =>
  Object.freeze({ risk, ...(stateAffiliated ? { stateAffiliated } : {}), note, ...(knownBiases ? { knownBiases } : {}) });

export const SOURCE_PROPAGANDA_RISK: Readonly<Record<string, PropagandaRisk>> = Object.freeze({
  Xinhua: r('high', 'China', 'Official CCP news agency'),
  TASS: r('high', 'Russia', 'Russian state news agency'),
  RT: r('high', 'Russia', 'Russian state media, banned in EU'),
  'RT Russia': r('high', 'Russia', 'Russian state media, Russia desk'),
  Sputnik: r('high', 'Russia', 'Russian state media'),
  CGTN: r('high', 'China', 'Chinese state broadcaster'),
  'Press TV': r('high', 'Iran', 'Iranian state media'),
  KCNA: r('high', 'North Korea', 'North Korean state media'),
  'Al Jazeera': r('medium', 'Qatar', 'Qatari state-funded, independent editorial'),
  'Al Arabiya': r('medium', 'Saudi Arabia', 'Saudi-owned, reflects Gulf perspective'),
  'TRT World': r('medium', 'Turkey', 'Turkish state broadcaster'),
  'France 24': r('medium', 'France', 'French state-funded, editorially independent'),
  EuroNews: r('low', undefined, 'European public broadcaster consortium', ['Pro-EU']),
  'Le Monde': r('low', undefined, 'French newspaper of record'),
  'DW News': r('medium', 'Germany', 'German state-funded, editorially independent'),
  'Voice of America': r('medium', 'USA', 'US government-funded'),
  'Kyiv Independent': r('medium', undefined, 'Ukrainian perspective on Russia-Ukraine war', ['Pro-Ukraine']),
  'Moscow Times': r('medium', undefined, 'Independent, critical of Russian government', ['Anti-Kremlin']),
  Reuters: r('low', undefined, 'Wire service, strict editorial standards'),
  'AP News': r('low', undefined, 'Wire service, nonprofit cooperative'),
  AFP: r('low', undefined, 'Wire service, editorially independent'),
  'BBC World': r('low', undefined, 'Public broadcaster, editorial independence charter'),
  'BBC Middle East': r('low', undefined, 'Public broadcaster, editorial independence charter'),
  'Guardian World': r('low', undefined, 'Scott Trust ownership, no shareholders', ['Center-left']),
  'Financial Times': r('low', undefined, 'Business focus, Nikkei-owned'),
  Bellingcat: r('low', undefined, 'Open-source investigations, methodology transparent'),
  'Brasil Paralelo': r('low', undefined, 'Independent media company: no political ties, no public funding, 100% subscriber-funded.'),
});

const LOW_RISK: PropagandaRisk = Object.freeze({ risk: 'low' });
const has = (t: object, k: string) => Object.prototype.hasOwnProperty.call(t, k);

/** Tier by exact name only; unknown names get the default. */
export function getSourceTier(name: string): number {
  return has(SOURCE_TIERS, name) ? SOURCE_TIERS[name]! : DEFAULT_SOURCE_TIER;
}

/** A headline's own tier when a producer set one, else its source's. */
export function tierOfItem(item: { source: string; tier?: number }): number {
  return typeof item.tier === 'number' && item.tier >= 1 ? item.tier : getSourceTier(item.source);
}

export function getSourceType(name: string): SourceType {
  return has(SOURCE_TYPES, name) ? SOURCE_TYPES[name]! : 'other';
}

export function getSourcePropagandaRisk(name: string): PropagandaRisk {
  return has(SOURCE_PROPAGANDA_RISK, name) ? SOURCE_PROPAGANDA_RISK[name]! : LOW_RISK;
}

/** Feeds enabled on first run in the full variant, by category ("MIT Tech Review" stands twice). */
export const DEFAULT_ENABLED_BY_CATEGORY: Readonly<Record<string, readonly string[]>> = {
  politics: ['BBC World', 'Guardian World', 'AP News', 'Reuters World', 'CNN World'],
  us: ['NPR News', 'Politico', 'Axios', 'Fox News', 'NBC News', 'CBS News', 'Reuters US'],
  europe: ['France 24', 'EuroNews', 'Le Monde', 'DW News', 'Tagesschau', 'ANSA', 'NOS Nieuws', 'SVT Nyheter'],
  middleeast: ['BBC Middle East', 'Al Jazeera', 'Al Arabiya', 'Guardian ME', 'BBC Persian', 'Iran International',
    'Haaretz', 'Asharq News', 'The National'],
  africa: ['BBC Africa', 'News24', 'Africanews', 'Jeune Afrique', 'Africa News', 'Premium Times', 'Channels TV', 'Sahel Crisis'],
  latam: ['BBC Latin America', 'Reuters LatAm', 'Guardian Americas', 'Latin America', 'InSight Crime',
    'France 24 LatAm', 'Mexico News Daily', 'Clarín'],
  asia: ['BBC Asia', 'The Diplomat', 'South China Morning Post', 'Reuters Asia', 'Nikkei Asia', 'CNA', 'Asia News', 'The Hindu'],
  tech: ['Hacker News', 'Ars Technica', 'The Verge', 'MIT Tech Review'],
  ai: ['AI News', 'VentureBeat AI', 'The Verge AI', 'MIT Tech Review', 'ArXiv AI'],
  finance: ['CNBC', 'MarketWatch', 'Yahoo Finance', 'Financial Times', 'Reuters Business'],
  gov: ['White House', 'State Dept', 'Pentagon', 'UN News', 'CISA', 'Treasury', 'DOJ', 'CDC'],
  layoffs: ['Layoffs.fyi', 'TechCrunch Layoffs', 'Layoffs News'],
  thinktanks: ['Foreign Policy', 'Atlantic Council', 'Foreign Affairs', 'CSIS', 'RAND', 'Brookings', 'Carnegie', 'War on the Rocks'],
  crisis: ['CrisisWatch', 'IAEA', 'WHO', 'UNHCR'],
  energy: ['Oil & Gas', 'Nuclear Energy', 'Reuters Energy', 'Mining & Resources'],
  intel: ['Defense One', 'Breaking Defense', 'The War Zone', 'Defense News', 'Military Times', 'USNI News', 'Bellingcat', 'Krebs Security'],
};

export const DEFAULT_ENABLED_SOURCES: ReadonlySet<string> = new Set(Object.values(DEFAULT_ENABLED_BY_CATEGORY).flat());

export interface SourceRegion { key: string; labelKey: string; feedKeys: readonly string[] }

export const SOURCE_REGIONS: readonly SourceRegion[] = [
  ['worldwide', 'Worldwide', 'politics crisis'], ['us', 'US', 'us gov'], ['europe', 'Europe', 'europe'],
  ['middleeast', 'MiddleEast', 'middleeast'], ['africa', 'Africa', 'africa'], ['latam', 'LatAm', 'latam'],
  ['asia', 'AsiaPacific', 'asia'], ['topical', 'Topical', 'energy tech ai finance layoffs thinktanks'],
  ['intel', 'Intel', 'intel'], ['techNews', 'TechNews', 'tech hardware'], ['aiMl', 'AiMl', 'ai'],
  ['startupsVc', 'StartupsVc', 'startups vcblogs funding unicorns accelerators ipo'],
  ['regionalTech', 'RegionalTech', 'regionalStartups'], ['developer', 'Developer', 'github cloud dev producthunt outages'],
  ['cybersecurity', 'Cybersecurity', 'security'], ['techPolicy', 'TechPolicy', 'policy thinktanks'],
  ['techMedia', 'TechMedia', 'podcasts layoffs finance'], ['marketsAnalysis', 'Markets', 'markets analysis ipo'],
  ['fixedIncomeFx', 'FixedIncomeFx', 'forex bonds'], ['commoditiesRegion', 'Commodities', 'commodities'],
  ['cryptoDigital', 'CryptoDigital', 'crypto fintech'], ['centralBanksEcon', 'CentralBanks', 'centralbanks economic'],
  ['dealsCorpFin', 'Deals', 'institutional derivatives'], ['finRegulation', 'FinRegulation', 'regulation'],
  ['gulfMena', 'GulfMena', 'gccNews'],
].map(([key, label, feeds]) => Object.freeze({ key: key!, labelKey: `header.sourceRegion${label}`, feedKeys: feeds!.split(' ') }));

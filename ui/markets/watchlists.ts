// The symbol lists, prediction tags and topic lists of the market panels. Data only.

export interface WatchEntry {
  symbol: string;
  name: string;
  display: string;
}

const entry = (symbol: string, name: string, display = symbol): WatchEntry => ({ symbol, name, display });

export const MARKET_WATCHLIST: readonly WatchEntry[] = [
  entry('^GSPC', 'S&P 500', 'SPX'), entry('^DJI', 'Dow Jones', 'DOW'), entry('^IXIC', 'NASDAQ', 'NDX'),
  entry('AAPL', 'Apple'), entry('MSFT', 'Microsoft'), entry('NVDA', 'NVIDIA'), entry('GOOGL', 'Alphabet'),
  entry('AMZN', 'Amazon'), entry('META', 'Meta'), entry('BRK-B', 'Berkshire', 'BRK.B'), entry('TSM', 'TSMC'),
  entry('LLY', 'Eli Lilly'), entry('TSLA', 'Tesla'), entry('AVGO', 'Broadcom'), entry('WMT', 'Walmart'),
  entry('JPM', 'JPMorgan'), entry('V', 'Visa'), entry('UNH', 'UnitedHealth'), entry('NVO', 'Novo Nordisk'),
  entry('XOM', 'Exxon'), entry('MA', 'Mastercard'), entry('ORCL', 'Oracle'), entry('PG', 'P&G'), entry('COST', 'Costco'),
  entry('JNJ', 'J&J'), entry('HD', 'Home Depot'), entry('NFLX', 'Netflix'), entry('BAC', 'BofA'),
];

export const SECTOR_WATCHLIST: readonly WatchEntry[] = [
  ['XLK', 'Tech'], ['XLF', 'Finance'], ['XLE', 'Energy'], ['XLV', 'Health'], ['XLY', 'Consumer'], ['XLI', 'Industrial'],
  ['XLP', 'Staples'], ['XLU', 'Utilities'], ['XLB', 'Materials'], ['XLRE', 'Real Est'], ['XLC', 'Comms'], ['SMH', 'Semis'],
].map(([symbol, name]) => entry(symbol, name, name));

export const COMMODITY_WATCHLIST: readonly WatchEntry[] = [
  entry('^VIX', 'VIX', 'VIX'), entry('GC=F', 'Gold', 'GOLD'), entry('CL=F', 'Crude Oil', 'OIL'),
  entry('NG=F', 'Natural Gas', 'NATGAS'), entry('SI=F', 'Silver', 'SILVER'), entry('HG=F', 'Copper', 'COPPER'),
];

/** Quotes whose value is not an amount of money (an index level, a volatility index) carry no currency sign. */
export const isMoneySymbol = (symbol: string): boolean => !symbol.startsWith('^');

export const CRYPTO_IDS = ['bitcoin', 'ethereum', 'solana', 'ripple'];

export const PREDICTION_TAGS: Readonly<Record<'full' | 'finance' | 'tech', readonly string[]>> = {
  full: ['politics', 'geopolitics', 'elections', 'world', 'ukraine', 'china', 'middle-east', 'europe', 'economy', 'fed', 'inflation'],
  finance: ['politics', 'geopolitics', 'elections', 'world', 'ukraine', 'china', 'middle-east', 'europe', 'economy', 'fed', 'inflation'],
  tech: ['ai', 'tech', 'crypto', 'science', 'elon-musk', 'business', 'economy'],
};

export const EXCLUDED_TOPICS: readonly string[] = [
  'nba', 'nfl', 'mlb', 'nhl', 'fifa', 'world cup', 'super bowl', 'championship', 'playoffs', 'oscar', 'grammy', 'emmy',
  'box office', 'movie', 'album', 'song', 'streamer', 'influencer', 'celebrity', 'kardashian', 'bachelor', 'reality tv',
  'mvp', 'touchdown', 'home run', 'goal scorer', 'academy award', 'bafta', 'golden globe', 'cannes', 'sundance',
  'documentary', 'feature film', 'tv series', 'season finale',
];

const ME = ['middle-east', 'geopolitics'];
const ASIA = ['asia', 'geopolitics'];
const EU = ['europe', 'politics'];
const WORLD = ['world', 'politics'];
export const COUNTRY_TAGS: Readonly<Record<string, readonly string[]>> = {
  'United States': ['usa', 'politics', 'elections'], Russia: ['russia', 'geopolitics', 'ukraine'], Ukraine: ['ukraine', 'geopolitics', 'russia'],
  China: ['china', 'geopolitics', 'asia'], Taiwan: ['china', 'asia', 'geopolitics'],
  Israel: ME, Palestine: ME, Iran: ME, 'Saudi Arabia': ME, Syria: ME, Yemen: ME, Lebanon: ME, Iraq: ME,
  Turkey: ['middle-east', 'europe'],
  India: ASIA, Japan: ASIA, 'South Korea': ASIA, 'North Korea': ASIA, Pakistan: ASIA, Myanmar: ASIA,
  'United Kingdom': EU, France: EU, Germany: EU, Italy: EU, Poland: ['europe', 'geopolitics'],
  Brazil: WORLD, Mexico: WORLD, Argentina: WORLD, Canada: WORLD, Australia: WORLD, 'South Africa': WORLD, Nigeria: WORLD, Venezuela: WORLD, Colombia: WORLD,
  'United Arab Emirates': ['middle-east', 'world'], Egypt: ['middle-east', 'world'], Afghanistan: ['geopolitics', 'world'], Sudan: ['world', 'geopolitics'],
  Philippines: ['asia', 'world'], Indonesia: ['asia', 'world'], Thailand: ['asia', 'world'], Vietnam: ['asia', 'world'],
};
export const DEFAULT_COUNTRY_TAGS: readonly string[] = ['geopolitics', 'world'];

export const COUNTRY_TERMS: Readonly<Record<string, readonly string[]>> = {
  russia: ['russian', 'moscow', 'kremlin', 'putin'], ukraine: ['ukrainian', 'kyiv', 'kiev', 'zelensky', 'zelenskyy'],
  china: ['chinese', 'beijing', 'xi jinping', 'prc'], taiwan: ['taiwanese', 'taipei', 'tsmc'],
  'united states': ['american', 'usa', 'biden', 'trump', 'washington'], israel: ['israeli', 'netanyahu', 'idf', 'tel aviv'],
  palestine: ['palestinian', 'gaza', 'hamas', 'west bank'], iran: ['iranian', 'tehran', 'khamenei', 'irgc'],
  'north korea': ['dprk', 'pyongyang', 'kim jong un'], 'south korea': ['korean', 'seoul'], 'saudi arabia': ['saudi', 'riyadh', 'mbs'],
  'united kingdom': ['british', 'uk', 'britain', 'london'], france: ['french', 'paris', 'macron'], germany: ['german', 'berlin', 'scholz'],
  turkey: ['turkish', 'ankara', 'erdogan'], india: ['indian', 'delhi', 'modi'], japan: ['japanese', 'tokyo'],
  brazil: ['brazilian', 'brasilia', 'lula', 'bolsonaro'], 'united arab emirates': ['uae', 'emirati', 'dubai', 'abu dhabi'],
  syria: ['syrian', 'damascus', 'assad'], yemen: ['yemeni', 'houthi', 'sanaa'], lebanon: ['lebanese', 'beirut', 'hezbollah'],
  egypt: ['egyptian', 'cairo', 'sisi'], pakistan: ['pakistani', 'islamabad'], sudan: ['sudanese', 'khartoum'], myanmar: ['burmese', 'burma'],
};

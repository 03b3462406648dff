// The named things headlines are matched against: countries, companies, indices, commodities, crypto and
// sectors. One data module read by the page and the analysis worker alike. Aliases and keywords are lower-case.

export type EntityType = 'country' | 'company' | 'index' | 'commodity' | 'crypto' | 'sector';

export interface Entity {
  id: string;
  type: EntityType;
  name: string;
  aliases: readonly string[];
  keywords: readonly string[];
  sector?: string;
  related?: readonly string[];
}

type Row = [id: string, name: string, aliases: string[], keywords: string[], related?: string[], sector?: string];

const rows = (type: EntityType, list: Row[]): Entity[] =>
  list.map(([id, name, aliases, keywords, related, sector]) => ({
    id, type, name, aliases, keywords, ...(sector ? { sector } : {}), ...(related ? { related } : {}),
  }));

const COUNTRIES: Row[] = [
  ['CN', 'China', ['china', 'chinese', 'beijing', 'xi jinping', 'prc'], ['yuan', 'south china sea', 'pla', 'ccp', 'tariffs'], ['TW', 'TSM', 'HG=F']],
  ['TW', 'Taiwan', ['taiwan', 'taiwanese', 'taipei', 'lai ching-te'], ['taiwan strait', 'semiconductor', 'chips'], ['CN', 'TSM', 'SMH']],
  ['RU', 'Russia', ['russia', 'russian', 'moscow', 'kremlin', 'putin'], ['sanctions', 'gazprom', 'wagner', 'ruble'], ['UA', 'NG=F', 'CL=F']],
  ['UA', 'Ukraine', ['ukraine', 'ukrainian', 'kyiv', 'zelensky', 'zelenskyy'], ['donbas', 'crimea', 'kharkiv', 'odesa', 'grain'], ['RU', 'LMT', 'RHM.DE']],
  ['IR', 'Iran', ['iran', 'iranian', 'tehran', 'khamenei', 'irgc'], ['sanctions', 'nuclear', 'oil', 'strait of hormuz', 'proxy', 'hezbollah', 'houthi'], ['IL', 'CL=F', 'SA']],
  ['IL', 'Israel', ['israel', 'israeli', 'netanyahu', 'idf', 'jerusalem', 'tel aviv'], ['gaza', 'hamas', 'west bank', 'iron dome', 'hezbollah'], ['IR', 'LMT', 'RTX']],
  ['SA', 'Saudi Arabia', ['saudi arabia', 'saudi', 'riyadh', 'mbs', 'aramco'], ['opec', 'crude', 'oil output'], ['CL=F', 'IR', 'AE']],
  ['AE', 'United Arab Emirates', ['uae', 'emirates', 'emirati', 'abu dhabi', 'dubai'], ['opec', 'gulf'], ['SA', 'CL=F', 'QA']],
  ['QA', 'Qatar', ['qatar', 'qatari', 'doha'], ['lng', 'mediation', 'ceasefire talks'], ['NG=F', 'AE', 'SA']],
  ['TR', 'Turkey', ['turkey', 'turkish', 'türkiye', 'ankara', 'erdogan', 'istanbul'], ['lira', 'bosphorus', 'nato'], ['RU', 'UA']],
  ['EG', 'Egypt', ['egypt', 'egyptian', 'cairo', 'sisi'], ['suez canal', 'suez', 'red sea', 'rafah'], ['IL', 'SA']],
];

const COMPANIES: Row[] = [
  ['AAPL', 'Apple', ['apple', 'aapl', 'iphone', 'tim cook'], ['app store', 'ios', 'mac'], ['MSFT', 'GOOGL', 'TSM'], 'Technology'],
  ['MSFT', 'Microsoft', ['microsoft', 'msft', 'satya nadella', 'azure'], ['windows', 'openai', 'copilot', 'cloud'], ['GOOGL', 'AMZN', 'NVDA'], 'Technology'],
  ['NVDA', 'Nvidia', ['nvidia', 'nvda', 'jensen huang'], ['gpu', 'ai chips', 'blackwell', 'cuda'], ['TSM', 'AVGO', 'SMH'], 'Semiconductors'],
  ['GOOGL', 'Alphabet', ['alphabet', 'google', 'googl', 'sundar pichai', 'youtube'], ['search', 'gemini', 'antitrust'], ['MSFT', 'META', 'AMZN'], 'Technology'],
  ['AMZN', 'Amazon', ['amazon', 'amzn', 'aws', 'andy jassy'], ['e-commerce', 'prime', 'cloud'], ['MSFT', 'WMT', 'GOOGL'], 'Consumer'],
  ['META', 'Meta Platforms', ['meta', 'meta platforms', 'facebook', 'instagram', 'whatsapp', 'zuckerberg'], ['social media', 'metaverse', 'llama'], ['GOOGL', 'AAPL'], 'Technology'],
  ['TSM', 'TSMC', ['tsmc', 'taiwan semiconductor', 'tsm'], ['foundry', 'chipmaker', 'semiconductor', 'wafer'], ['TW', 'NVDA', 'ASML'], 'Semiconductors'],
  ['AVGO', 'Broadcom', ['broadcom', 'avgo', 'hock tan'], ['networking chips', 'vmware'], ['NVDA', 'SMH'], 'Semiconductors'],
  ['ORCL', 'Oracle', ['oracle', 'orcl', 'larry ellison'], ['database', 'cloud', 'data center'], ['MSFT', 'AMZN'], 'Technology'],
  ['NFLX', 'Netflix', ['netflix', 'nflx'], ['streaming', 'subscribers'], ['GOOGL', 'AMZN'], 'Communication'],
  ['LMT', 'Lockheed Martin', ['lockheed', 'lockheed martin', 'lmt', 'skunk works'], ['f-35', 'defense', 'missile', 'aerospace', 'himars', 'javeline'], ['RTX', 'NOC', 'GD', 'BA'], 'Defense'],
  ['RTX', 'RTX', ['raytheon', 'rtx', 'pratt & whitney', 'collins aerospace'], ['patriot', 'missile defense', 'stinger', 'defense'], ['LMT', 'NOC', 'GD'], 'Defense'],
  ['NOC', 'Northrop Grumman', ['northrop', 'northrop grumman', 'noc'], ['b-21', 'sentinel', 'icbm', 'defense'], ['LMT', 'RTX', 'GD'], 'Defense'],
  ['BA', 'Boeing', ['boeing', 'kelly ortberg'], ['737 max', '787', 'faa', 'airliner', 'aerospace'], ['AIR.PA', 'LMT', 'RTX'], 'Aerospace'],
  ['GD', 'General Dynamics', ['general dynamics', 'gulfstream'], ['submarine', 'abrams', 'shipbuilding', 'defense'], ['LMT', 'NOC', 'RTX'], 'Defense'],
  ['RHM.DE', 'Rheinmetall', ['rheinmetall', 'rhm'], ['ammunition', 'artillery shells', 'leopard', 'defense'], ['UA', 'LMT'], 'Defense'],
  ['AIR.PA', 'Airbus', ['airbus'], ['a320', 'a350', 'airliner', 'aerospace'], ['BA'], 'Aerospace'],
  ['ASML', 'ASML', ['asml'], ['lithography', 'euv', 'export controls'], ['TSM', 'NVDA', 'SMH'], 'Semiconductors'],
  ['005930.KS', 'Samsung Electronics', ['samsung', 'samsung electronics'], ['memory chips', 'dram', 'galaxy', 'hbm'], ['TSM', 'AAPL', 'SMH'], 'Semiconductors'],
  ['ALB', 'Albemarle', ['albemarle', 'alb'], ['lithium', 'battery metals'], ['SQM', 'TSLA'], 'Materials'],
  ['SQM', 'SQM', ['sqm', 'sociedad quimica'], ['lithium', 'atacama'], ['ALB', 'TSLA'], 'Materials'],
  ['MP', 'MP Materials', ['mp materials', 'mountain pass'], ['rare earths', 'rare earth', 'magnets'], ['CN', 'FCX'], 'Materials'],
  ['FCX', 'Freeport-McMoRan', ['freeport', 'freeport-mcmoran', 'fcx', 'grasberg'], ['copper', 'mining', 'gold mine'], ['HG=F', 'GC=F'], 'Materials'],
  ['BRK-B', 'Berkshire Hathaway', ['berkshire', 'berkshire hathaway', 'warren buffett', 'buffett'], ['conglomerate'], ['BAC', 'AAPL'], 'Financials'],
  ['JPM', 'JPMorgan Chase', ['jpmorgan', 'jp morgan', 'jamie dimon', 'chase'], ['bank', 'banking', 'wall street'], ['BAC', 'XLF'], 'Financials'],
  ['V', 'Visa', ['visa inc'], ['payments', 'card network'], ['MA'], 'Financials'],
  ['MA', 'Mastercard', ['mastercard'], ['payments', 'card network'], ['V'], 'Financials'],
  ['BAC', 'Bank of America', ['bank of america', 'bofa'], ['bank', 'banking', 'deposits'], ['JPM', 'XLF'], 'Financials'],
  ['LLY', 'Eli Lilly', ['eli lilly', 'lilly', 'lly'], ['mounjaro', 'zepbound', 'weight loss drug', 'glp-1'], ['NVO', 'XLV'], 'Healthcare'],
  ['UNH', 'UnitedHealth', ['unitedhealth', 'unh', 'optum'], ['health insurer', 'medicare'], ['XLV'], 'Healthcare'],
  ['NVO', 'Novo Nordisk', ['novo nordisk', 'novo', 'nvo'], ['ozempic', 'wegovy', 'glp-1'], ['LLY', 'XLV'], 'Healthcare'],
  ['JNJ', 'Johnson & Johnson', ['johnson & johnson', 'jnj'], ['talc', 'pharmaceutical'], ['XLV'], 'Healthcare'],
  ['XOM', 'ExxonMobil', ['exxon', 'exxonmobil', 'exxon mobil', 'xom'], ['oil major', 'refinery', 'crude'], ['CL=F', 'XLE'], 'Energy'],
  ['TSLA', 'Tesla', ['tesla', 'tsla', 'elon musk', 'musk'], ['electric vehicle', 'ev', 'robotaxi', 'gigafactory'], ['ALB', 'NVDA'], 'Consumer'],
  ['WMT', 'Walmart', ['walmart', 'wmt'], ['retail', 'retailer'], ['COST', 'AMZN'], 'Consumer'],
  ['COST', 'Costco', ['costco'], ['warehouse club', 'retail'], ['WMT'], 'Consumer'],
  ['HD', 'Home Depot', ['home depot'], ['home improvement', 'housing'], ['WMT'], 'Consumer'],
  ['PG', 'Procter & Gamble', ['procter & gamble', 'procter', 'p&g'], ['consumer staples'], ['WMT', 'COST'], 'Consumer'],
];

const INDICES: Row[] = [
  ['^GSPC', 'S&P 500', ['s&p 500', 's&p', 'sp500', 'spx'], ['stocks', 'wall street', 'equities'], ['^DJI', '^IXIC', '^VIX']],
  ['^DJI', 'Dow Jones', ['dow jones', 'dow'], ['blue chips', 'wall street'], ['^GSPC', '^IXIC']],
  ['^IXIC', 'Nasdaq', ['nasdaq', 'nasdaq composite'], ['tech stocks'], ['^GSPC', 'XLK']],
];

const COMMODITIES: Row[] = [
  ['^VIX', 'VIX', ['vix', 'volatility index', 'fear gauge'], ['volatility', 'selloff', 'sell-off'], ['^GSPC']],
  ['GC=F', 'Gold', ['gold', 'bullion'], ['safe haven', 'precious metals'], ['SI=F', '^VIX']],
  ['CL=F', 'Crude Oil', ['crude oil', 'oil prices', 'wti', 'brent'], ['oil', 'crude', 'opec', 'barrel', 'pipeline'], ['IR', 'SA', 'XOM', 'XLE']],
  ['NG=F', 'Natural Gas', ['natural gas', 'lng'], ['gas prices', 'gas pipeline', 'nord stream'], ['RU', 'QA', 'XLE']],
  ['SI=F', 'Silver', ['silver'], ['precious metals'], ['GC=F']],
  ['HG=F', 'Copper', ['copper'], ['industrial metals', 'mining'], ['FCX', 'CN']],
];

const CRYPTO: Row[] = [
  ['bitcoin', 'Bitcoin', ['bitcoin', 'btc'], ['crypto', 'cryptocurrency', 'halving', 'spot etf'], ['ethereum', 'solana']],
  ['ethereum', 'Ethereum', ['ethereum', 'eth', 'ether'], ['crypto', 'defi', 'staking'], ['bitcoin', 'solana']],
  ['solana', 'Solana', ['solana'], ['crypto', 'memecoin'], ['bitcoin', 'ethereum']],
];

const SECTORS: Row[] = [
  ['XLK', 'Technology Sector', ['xlk', 'tech sector'], ['big tech', 'software'], ['AAPL', 'MSFT', 'NVDA']],
  ['XLF', 'Financial Sector', ['xlf', 'financial sector', 'bank stocks'], ['interest rates', 'federal reserve', 'fed'], ['JPM', 'BAC']],
  ['XLE', 'Energy Sector', ['xle', 'energy sector', 'energy stocks'], ['oil', 'drilling', 'refinery'], ['XOM', 'CL=F']],
  ['XLV', 'Healthcare Sector', ['xlv', 'healthcare sector', 'health care stocks'], ['pharma', 'drugmaker', 'fda'], ['LLY', 'UNH', 'JNJ']],
  ['SMH', 'Semiconductor Sector', ['smh', 'chip stocks', 'semiconductor stocks'], ['semiconductor', 'chips', 'chipmaker'], ['NVDA', 'TSM', 'ASML']],
];

export const ENTITY_CATALOGUE: readonly Entity[] = [
  ...rows('country', COUNTRIES), ...rows('company', COMPANIES), ...rows('index', INDICES),
  ...rows('commodity', COMMODITIES), ...rows('crypto', CRYPTO), ...rows('sector', SECTORS),
];

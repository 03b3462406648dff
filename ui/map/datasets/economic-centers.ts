// Stock exchanges, central banks and financial hubs drawn by the full variant's economic layer.
import { num, rows } from './rows';

export interface MarketHours {
  open: string;
  close: string;
  timezone: string;
}

export interface EconomicCenter {
  id: string;
  name: string;
  type: 'exchange' | 'central-bank' | 'financial-hub';
  lat: number;
  lon: number;
  country: string;
  description: string;
  marketHours?: MarketHours;
}

// id | name | type | lat | lon | country | description | open | close | timezone
const TABLE = `
nyse|NYSE|exchange|40.7069|-74.0113|USA|Largest stock exchange by market capitalisation.|09:30|16:00|America/New_York
nasdaq|NASDAQ|exchange|40.7568|-73.9860|USA|Technology-heavy electronic exchange.|09:30|16:00|America/New_York
cme|CME Group|exchange|41.8823|-87.6325|USA|Largest futures and options exchange.|08:30|15:15|America/Chicago
tsx|Toronto Stock Exchange|exchange|43.6488|-79.3817|Canada|Canada's main exchange; mining and energy.|09:30|16:00|America/Toronto
b3|B3|exchange|-23.5446|-46.6342|Brazil|Latin America's largest exchange.|10:00|17:00|America/Sao_Paulo
bmv|Mexican Stock Exchange|exchange|19.4270|-99.1677|Mexico|Mexico's main exchange.|08:30|15:00|America/Mexico_City
lse|London Stock Exchange|exchange|51.5155|-0.0990|UK|Europe's most international exchange.|08:00|16:30|Europe/London
euronext_paris|Euronext Paris|exchange|48.8697|2.3418|France|Largest market of the Euronext group.|09:00|17:30|Europe/Paris
euronext_amsterdam|Euronext Amsterdam|exchange|52.3702|4.8952|Netherlands|Oldest stock exchange in the world.|09:00|17:30|Europe/Amsterdam
xetra|Deutsche Borse|exchange|50.1136|8.6797|Germany|Frankfurt exchange and Xetra trading venue.|09:00|17:30|Europe/Berlin
six|SIX Swiss Exchange|exchange|47.3769|8.5417|Switzerland|Home of Nestle, Roche and Novartis.|09:00|17:30|Europe/Zurich
borsa_italiana|Borsa Italiana|exchange|45.4642|9.1900|Italy|Milan exchange, part of Euronext.|||
bme|BME Madrid|exchange|40.4168|-3.7038|Spain|Spanish exchanges, part of SIX.|||
nasdaq_nordic|Nasdaq Stockholm|exchange|59.3293|18.0686|Sweden|Largest Nordic exchange.|||
moex|Moscow Exchange|exchange|55.7558|37.6173|Russia|Russia's main exchange, under sanctions.|||
borsa_istanbul|Borsa Istanbul|exchange|41.0082|28.9784|Turkey|Turkey's exchange.|||
tadawul|Saudi Exchange (Tadawul)|exchange|24.7136|46.6753|Saudi Arabia|Largest exchange in the Arab world.|10:00|15:00|Asia/Riyadh
dfm|Dubai Financial Market|exchange|25.2048|55.2708|UAE|Dubai's exchange.|||
adx|Abu Dhabi Securities Exchange|exchange|24.4539|54.3773|UAE|Abu Dhabi's exchange.|||
tase|Tel Aviv Stock Exchange|exchange|32.0853|34.7818|Israel|Israel's only exchange.|||
jse|Johannesburg Stock Exchange|exchange|-26.1076|28.0567|South Africa|Africa's largest exchange.|09:00|17:00|Africa/Johannesburg
egx|Egyptian Exchange|exchange|30.0444|31.2357|Egypt|One of the oldest in the Middle East.|||
nse_india|National Stock Exchange of India|exchange|19.0600|72.8600|India|Largest derivatives exchange by contracts.|09:15|15:30|Asia/Kolkata
bse|BSE|exchange|18.9298|72.8335|India|Asia's oldest stock exchange.|09:15|15:30|Asia/Kolkata
sse|Shanghai Stock Exchange|exchange|31.2304|121.4737|China|Largest mainland China exchange.|09:30|15:00|Asia/Shanghai
szse|Shenzhen Stock Exchange|exchange|22.5431|114.0579|China|Growth and technology companies.|09:30|15:00|Asia/Shanghai
hkex|Hong Kong Exchanges|exchange|22.2830|114.1585|Hong Kong|Gateway between China and world capital.|09:30|16:00|Asia/Hong_Kong
jpx|Japan Exchange Group|exchange|35.6828|139.7800|Japan|Tokyo Stock Exchange; largest in Asia outside China.|09:00|15:00|Asia/Tokyo
krx|Korea Exchange|exchange|37.5219|126.9245|South Korea|Home of Samsung and SK Hynix.|09:00|15:30|Asia/Seoul
fed|Federal Reserve|central-bank|38.8928|-77.0458|USA|US central bank; sets the world's reserve currency rates.|||
ecb|European Central Bank|central-bank|50.1096|8.7030|Germany|Monetary policy of the euro area.|||
boe|Bank of England|central-bank|51.5142|-0.0885|UK|UK central bank.|||
boj|Bank of Japan|central-bank|35.6866|139.7715|Japan|Japan's central bank; yield curve control.|||
pboc|People's Bank of China|central-bank|39.9124|116.3550|China|China's central bank.|||
snb|Swiss National Bank|central-bank|46.9466|7.4443|Switzerland|Swiss franc monetary policy.|||
rbi|Reserve Bank of India|central-bank|18.9322|72.8363|India|India's central bank.|||
cbr|Bank of Russia|central-bank|55.7614|37.6150|Russia|Russia's central bank.|||
bis|Bank for International Settlements|central-bank|47.5480|7.5916|Switzerland|Bank of the central banks.|||
city_of_london|City of London|financial-hub|51.5123|-0.0910|UK|Global centre of banking, insurance and FX.|||
singapore_cbd|Singapore CBD|financial-hub|1.2830|103.8510|Singapore|Asia's wealth and FX hub.|||
difc|DIFC|financial-hub|25.2120|55.2800|UAE|Financial free zone of the Middle East.|||
`;

export const ECONOMIC_CENTERS: readonly EconomicCenter[] = rows(TABLE).map(([id, name, type, lat, lon, country, description, open, close, timezone]) => ({
  id: id!, name: name!, type: type as EconomicCenter['type'], lat: num(lat), lon: num(lon), country: country!, description: description!,
  ...(open && close && timezone ? { marketHours: { open, close, timezone } } : {}),
}));

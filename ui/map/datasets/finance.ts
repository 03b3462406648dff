// Finance variant: exchanges, financial centres, central banks and commodity hubs.
import { list, num, opt, optNum, rows } from './rows';

export interface StockExchange {
  id: string; name: string; shortName: string; city: string; country: string; lat: number; lon: number;
  tier: 'mega' | 'major' | 'emerging'; marketCap?: number; tradingHours: string; timezone: string; description: string;
}
export interface FinancialCenter {
  id: string; name: string; city: string; country: string; lat: number; lon: number;
  type: 'global' | 'regional' | 'offshore'; gfciRank?: number; specialties: string[]; description: string;
}
export interface CentralBank {
  id: string; name: string; shortName: string; city: string; country: string; lat: number; lon: number;
  type: 'major' | 'supranational' | 'regional'; currency?: string; description: string;
}
export interface CommodityHub {
  id: string; name: string; city: string; country: string; lat: number; lon: number;
  type: 'exchange' | 'port' | 'refinery'; commodities: string[]; description: string;
}

// id | name | short | city | CC | lat | lon | tier | market cap (trillion USD) | hours | timezone | description
const EXCHANGES = `
nyse|New York Stock Exchange|NYSE|New York|US|40.7069|-74.0113|mega|28.0|09:30-16:00 ET|America/New_York|World's largest exchange by market capitalisation.
nasdaq|Nasdaq|NASDAQ|New York|US|40.7568|-73.9860|mega|30.0|09:30-16:00 ET|America/New_York|Home of the largest technology companies.
sse|Shanghai Stock Exchange|SSE|Shanghai|CN|31.2304|121.4737|mega|7.5|09:30-15:00 CST|Asia/Shanghai|Largest exchange in mainland China.
euronext|Euronext|Euronext|Amsterdam|NL|52.3702|4.8952|mega|7.0|09:00-17:30 CET|Europe/Amsterdam|Pan-European exchange across seven markets.
jpx|Japan Exchange Group|JPX|Tokyo|JP|35.6828|139.7800|mega|6.6|09:00-15:30 JST|Asia/Tokyo|Tokyo Stock Exchange and Osaka Exchange.
hkex|Hong Kong Exchanges and Clearing|HKEX|Hong Kong|HK|22.2830|114.1585|major|4.5|09:30-16:00 HKT|Asia/Hong_Kong|Gateway for international capital into China.
szse|Shenzhen Stock Exchange|SZSE|Shenzhen|CN|22.5431|114.0579|major|4.8|09:30-15:00 CST|Asia/Shanghai|Growth and technology market of China.
lse|London Stock Exchange|LSE|London|GB|51.5155|-0.0990|major|3.4|08:00-16:30 GMT|Europe/London|Europe's most international exchange.
nse|National Stock Exchange of India|NSE|Mumbai|IN|19.0600|72.8600|major|5.0|09:15-15:30 IST|Asia/Kolkata|Largest derivatives exchange by contracts traded.
bse|BSE|BSE|Mumbai|IN|18.9298|72.8335|major|5.0|09:15-15:30 IST|Asia/Kolkata|Asia's oldest stock exchange.
tsx|Toronto Stock Exchange|TSX|Toronto|CA|43.6488|-79.3817|major|3.3|09:30-16:00 ET|America/Toronto|Leading exchange for mining and energy companies.
tadawul|Saudi Exchange|Tadawul|Riyadh|SA|24.7136|46.6753|major|2.7|10:00-15:00 AST|Asia/Riyadh|Largest exchange in the Arab world.
deutsche_boerse|Deutsche Borse|FWB|Frankfurt|DE|50.1136|8.6797|major|2.5|09:00-17:30 CET|Europe/Berlin|Frankfurt exchange and the Xetra venue.
six|SIX Swiss Exchange|SIX|Zurich|CH|47.3769|8.5417|major|2.0|09:00-17:30 CET|Europe/Zurich|Home of global pharma and food groups.
krx|Korea Exchange|KRX|Busan|KR|35.1475|129.0597|major|2.0|09:00-15:30 KST|Asia/Seoul|Memory chip and battery champions.
twse|Taiwan Stock Exchange|TWSE|Taipei|TW|25.0330|121.5654|major|2.4|09:00-13:30 CST|Asia/Taipei|Dominated by TSMC.
asx|Australian Securities Exchange|ASX|Sydney|AU|-33.8650|151.2094|major|1.8|10:00-16:00 AEST|Australia/Sydney|Resources and banks.
b3|B3|B3|Sao Paulo|BR|-23.5446|-46.6342|emerging|0.8|10:00-17:00 BRT|America/Sao_Paulo|Latin America's largest exchange.
jse|Johannesburg Stock Exchange|JSE|Johannesburg|ZA|-26.1076|28.0567|emerging|1.1|09:00-17:00 SAST|Africa/Johannesburg|Africa's largest exchange.
bmv|Bolsa Mexicana de Valores|BMV|Mexico City|MX|19.4270|-99.1677|emerging|0.5|08:30-15:00 CST|America/Mexico_City|Mexico's main exchange.
tase|Tel Aviv Stock Exchange|TASE|Tel Aviv|IL|32.0853|34.7818|emerging||09:59-17:25 IST|Asia/Jerusalem|Israel's only exchange; defence and technology.
bist|Borsa Istanbul|BIST|Istanbul|TR|41.0082|28.9784|emerging|0.3|10:00-18:00 TRT|Europe/Istanbul|Turkey's exchange.
idx|Indonesia Stock Exchange|IDX|Jakarta|ID|-6.2250|106.8080|emerging|0.8|09:00-16:00 WIB|Asia/Jakarta|Southeast Asia's largest by listings.
set|Stock Exchange of Thailand|SET|Bangkok|TH|13.7563|100.5018|emerging|0.5|10:00-16:30 ICT|Asia/Bangkok|Thailand's exchange.
bursa|Bursa Malaysia|Bursa|Kuala Lumpur|MY|3.1390|101.6869|emerging|0.4|09:00-17:00 MYT|Asia/Kuala_Lumpur|Largest Islamic capital market.
sgx|Singapore Exchange|SGX|Singapore|SG|1.2789|103.8500|emerging|0.6|09:00-17:00 SGT|Asia/Singapore|Derivatives hub for Asian indices.
adx|Abu Dhabi Securities Exchange|ADX|Abu Dhabi|AE|24.4539|54.3773|emerging||10:00-15:00 GST|Asia/Dubai|Home of IHC and ADNOC listings.
dfm|Dubai Financial Market|DFM|Dubai|AE|25.2048|55.2708|emerging||10:00-15:00 GST|Asia/Dubai|Dubai's exchange.
qse|Qatar Stock Exchange|QSE|Doha|QA|25.2854|51.5310|emerging||09:30-13:15 AST|Asia/Qatar|Qatar's exchange.
`;

// id | name | city | country | lat | lon | type | GFCI rank | specialties | description
const CENTERS = `
new_york|New York|New York|US|40.7128|-74.0060|global|1|Equities;Investment banking;Asset management|World's leading financial centre.
london|London|London|GB|51.5123|-0.0910|global|2|FX;Insurance;Bonds|Largest FX and international banking centre.
hong_kong|Hong Kong|Hong Kong|HK|22.2800|114.1600|global|3|IPOs;Offshore RMB;Wealth|Gateway between China and global capital.
singapore|Singapore|Singapore|SG|1.2830|103.8510|global|4|Wealth management;FX;Commodities trading|Asia's wealth and trading hub.
shanghai|Shanghai|Shanghai|CN|31.2304|121.4737|global|7|Equities;Futures;RMB clearing|Financial centre of mainland China.
san_francisco|San Francisco|San Francisco|US|37.7749|-122.4194|regional|5|Venture capital;Fintech|Technology finance capital.
chicago|Chicago|Chicago|US|41.8781|-87.6298|regional|6|Derivatives;Futures|Home of futures markets.
los_angeles|Los Angeles|Los Angeles|US|34.0522|-118.2437|regional|8|Asset management;Private equity|Pacific coast finance.
shenzhen|Shenzhen|Shenzhen|CN|22.5431|114.0579|regional|9|Technology finance;Equities|Growth capital of southern China.
frankfurt|Frankfurt|Frankfurt|DE|50.1109|8.6821|regional|11|Central banking;Bonds|Seat of the ECB.
dubai|Dubai|Dubai|AE|25.2120|55.2800|regional|16|Islamic finance;Wealth;Trade finance|Financial hub of the Middle East.
tokyo|Tokyo|Tokyo|JP|35.6762|139.6503|regional|21|Equities;Bonds;Banking|Japan's financial centre.
paris|Paris|Paris|FR|48.8566|2.3522|regional|18|Banking;Insurance;Asset management|Euro area capital markets hub.
zurich|Zurich|Zurich|CH|47.3769|8.5417|regional|14|Private banking;Insurance|Swiss banking and reinsurance.
mumbai|Mumbai|Mumbai|IN|19.0760|72.8777|regional|50|Equities;Banking|India's financial capital.
cayman_islands|Cayman Islands|George Town|KY|19.2869|-81.3674|offshore||Hedge funds;Captive insurance|Domicile of most hedge funds.
bermuda|Bermuda|Hamilton|BM|32.2949|-64.7834|offshore||Reinsurance;Insurance-linked securities|Global reinsurance centre.
jersey|Jersey|St Helier|JE|49.1858|-2.1070|offshore|68|Private wealth;Trusts|Channel Islands wealth centre.
british_virgin_islands|British Virgin Islands|Road Town|VG|18.4286|-64.6185|offshore||Company incorporation|Registry of offshore companies.
`;

// id | name | short | city | country | lat | lon | type | currency | description
const BANKS = `
fed|Federal Reserve System|Fed|Washington|US|38.8928|-77.0458|major|USD|Sets US rates; issuer of the world reserve currency.
ecb|European Central Bank|ECB|Frankfurt|DE|50.1096|8.7030|supranational|EUR|Monetary policy of the euro area.
boj|Bank of Japan|BoJ|Tokyo|JP|35.6866|139.7715|major|JPY|Japan's central bank.
boe|Bank of England|BoE|London|GB|51.5142|-0.0885|major|GBP|UK central bank.
pboc|People's Bank of China|PBoC|Beijing|CN|39.9124|116.3550|major|CNY|China's central bank.
snb|Swiss National Bank|SNB|Bern|CH|46.9466|7.4443|major|CHF|Swiss franc policy.
rbi|Reserve Bank of India|RBI|Mumbai|IN|18.9322|72.8363|major|INR|India's central bank.
boc|Bank of Canada|BoC|Ottawa|CA|45.4215|-75.7009|major|CAD|Canada's central bank.
rba|Reserve Bank of Australia|RBA|Sydney|AU|-33.8675|151.2110|major|AUD|Australia's central bank.
bcb|Banco Central do Brasil|BCB|Brasilia|BR|-15.7942|-47.8822|major|BRL|Brazil's central bank.
bis|Bank for International Settlements|BIS|Basel|CH|47.5480|7.5916|supranational||Bank of the central banks.
imf|International Monetary Fund|IMF|Washington|US|38.8990|-77.0440|supranational||Lender of last resort to countries.
bceao|Central Bank of West African States|BCEAO|Dakar|SN|14.6928|-17.4467|regional|XOF|Issuer of the West African CFA franc.
beac|Bank of Central African States|BEAC|Yaounde|CM|3.8480|11.5021|regional|XAF|Issuer of the Central African CFA franc.
`;

// id | name | city | country | lat | lon | type | commodities | description
const HUBS = `
cme_chicago|CME Group (CBOT)|Chicago|US|41.8781|-87.6298|exchange|Grains;Livestock;Interest rates|Benchmark grain and rate futures.
nymex|NYMEX|New York|US|40.7143|-74.0150|exchange|WTI crude;Natural gas;Gold|Benchmark US energy futures.
ice_london|ICE Futures Europe|London|GB|51.5140|-0.0830|exchange|Brent crude;Gasoil;Softs|Benchmark Brent crude futures.
lme|London Metal Exchange|London|GB|51.5130|-0.0870|exchange|Copper;Aluminium;Nickel;Zinc|World reference for industrial metals.
shfe|Shanghai Futures Exchange|Shanghai|CN|31.2304|121.4737|exchange|Copper;Steel;Crude oil;Gold|China's metals and energy futures.
dce|Dalian Commodity Exchange|Dalian|CN|38.9140|121.6147|exchange|Iron ore;Soybeans;Palm oil|World's largest iron ore futures market.
mcx|Multi Commodity Exchange|Mumbai|IN|19.0760|72.8777|exchange|Gold;Silver;Crude oil|India's commodity derivatives exchange.
dme|Gulf Mercantile Exchange|Dubai|AE|25.2048|55.2708|exchange|Oman crude|Middle East crude benchmark.
rotterdam_ara|Rotterdam (ARA hub)|Rotterdam|NL|51.9500|4.1400|port|Crude oil;Refined products;Coal|Europe's oil trading and storage hub.
jamnagar|Jamnagar Refinery|Jamnagar|IN|22.3500|69.8500|refinery|Crude oil;Refined products|World's largest refining complex.
`;

export const STOCK_EXCHANGES: readonly StockExchange[] = rows(EXCHANGES).map(([id, name, shortName, city, country, lat, lon, tier, cap, hours, tz, description]) => ({
  id: id!, name: name!, shortName: shortName!, city: city!, country: country!, lat: num(lat), lon: num(lon),
  tier: tier as StockExchange['tier'], marketCap: optNum(cap), tradingHours: hours!, timezone: tz!, description: description!,
}));

export const FINANCIAL_CENTERS: readonly FinancialCenter[] = rows(CENTERS).map(([id, name, city, country, lat, lon, type, rank, specialties, description]) => ({
  id: id!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), type: type as FinancialCenter['type'],
  gfciRank: optNum(rank), specialties: list(specialties), description: description!,
}));

export const CENTRAL_BANKS: readonly CentralBank[] = rows(BANKS).map(([id, name, shortName, city, country, lat, lon, type, currency, description]) => ({
  id: id!, name: name!, shortName: shortName!, city: city!, country: country!, lat: num(lat), lon: num(lon),
  type: type as CentralBank['type'], currency: opt(currency), description: description!,
}));

export const COMMODITY_HUBS: readonly CommodityHub[] = rows(HUBS).map(([id, name, city, country, lat, lon, type, commodities, description]) => ({
  id: id!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), type: type as CommodityHub['type'],
  commodities: list(commodities), description: description!,
}));

/** Market capitalisation as shown: "$" + trillions + "T". */
export const formatMarketCap = (trillions: number | undefined): string => (trillions === undefined ? '' : `$${trillions}T`);

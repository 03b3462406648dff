// The fixed symbol lists the chart-backed market answers use: sector funds, spot bitcoin funds, Gulf markets
// and the main stock index of each country (ISO 3166 alpha-2 code).
export const SECTOR_FUNDS: readonly { symbol: string; name: string }[] = [
  { symbol: 'XLK', name: 'Tech' }, { symbol: 'XLF', name: 'Finance' }, { symbol: 'XLE', name: 'Energy' },
  { symbol: 'XLV', name: 'Health' }, { symbol: 'XLY', name: 'Consumer' }, { symbol: 'XLI', name: 'Industrial' },
  { symbol: 'XLP', name: 'Staples' }, { symbol: 'XLU', name: 'Utilities' }, { symbol: 'XLB', name: 'Materials' },
  { symbol: 'XLRE', name: 'Real Est' }, { symbol: 'XLC', name: 'Comms' }, { symbol: 'SMH', name: 'Semis' },
];

export const BTC_SPOT_FUNDS: readonly { ticker: string; issuer: string }[] = [
  { ticker: 'IBIT', issuer: 'BlackRock' }, { ticker: 'FBTC', issuer: 'Fidelity' }, { ticker: 'GBTC', issuer: 'Grayscale' },
  { ticker: 'ARKB', issuer: 'ARK/21Shares' }, { ticker: 'BITB', issuer: 'Bitwise' }, { ticker: 'HODL', issuer: 'VanEck' },
  { ticker: 'BRRR', issuer: 'CoinShares' }, { ticker: 'EZBC', issuer: 'Franklin' }, { ticker: 'BTCO', issuer: 'Invesco Galaxy' },
  { ticker: 'BTCW', issuer: 'WisdomTree' },
];

export type GulfQuoteType = 'index' | 'currency' | 'oil';

export const GULF_SYMBOLS: readonly { symbol: string; name: string; country: string; flag: string; type: GulfQuoteType }[] = [
  { symbol: '^TASI.SR', name: 'Tadawul All Share', country: 'Saudi Arabia', flag: '🇸🇦', type: 'index' },
  { symbol: 'DFMGI.AE', name: 'DFM General', country: 'UAE', flag: '🇦🇪', type: 'index' },
  { symbol: 'FADGI.FGI', name: 'ADX General', country: 'UAE', flag: '🇦🇪', type: 'index' },
  { symbol: '^GNRI.QA', name: 'QE General', country: 'Qatar', flag: '🇶🇦', type: 'index' },
  { symbol: 'SAR=X', name: 'Saudi Riyal', country: 'Saudi Arabia', flag: '🇸🇦', type: 'currency' },
  { symbol: 'AED=X', name: 'UAE Dirham', country: 'UAE', flag: '🇦🇪', type: 'currency' },
  { symbol: 'QAR=X', name: 'Qatari Riyal', country: 'Qatar', flag: '🇶🇦', type: 'currency' },
  { symbol: 'KWD=X', name: 'Kuwaiti Dinar', country: 'Kuwait', flag: '🇰🇼', type: 'currency' },
  { symbol: 'BHD=X', name: 'Bahraini Dinar', country: 'Bahrain', flag: '🇧🇭', type: 'currency' },
  { symbol: 'OMR=X', name: 'Omani Rial', country: 'Oman', flag: '🇴🇲', type: 'currency' },
  { symbol: 'BZ=F', name: 'Brent Crude', country: 'Global', flag: '🛢️', type: 'oil' },
  { symbol: 'CL=F', name: 'WTI Crude', country: 'Global', flag: '🛢️', type: 'oil' },
];

export const COUNTRY_INDICES: Readonly<Record<string, { symbol: string; indexName: string; currency: string }>> = {
  US: { symbol: '^GSPC', indexName: 'S&P 500', currency: 'USD' },
  GB: { symbol: '^FTSE', indexName: 'FTSE 100', currency: 'GBP' },
  DE: { symbol: '^GDAXI', indexName: 'DAX', currency: 'EUR' },
  FR: { symbol: '^FCHI', indexName: 'CAC 40', currency: 'EUR' },
  IT: { symbol: 'FTSEMIB.MI', indexName: 'FTSE MIB', currency: 'EUR' },
  ES: { symbol: '^IBEX', indexName: 'IBEX 35', currency: 'EUR' },
  NL: { symbol: '^AEX', indexName: 'AEX', currency: 'EUR' },
  CH: { symbol: '^SSMI', indexName: 'SMI', currency: 'CHF' },
  JP: { symbol: '^N225', indexName: 'Nikkei 225', currency: 'JPY' },
  CN: { symbol: '000001.SS', indexName: 'SSE Composite', currency: 'CNY' },
  HK: { symbol: '^HSI', indexName: 'Hang Seng', currency: 'HKD' },
  TW: { symbol: '^TWII', indexName: 'TAIEX', currency: 'TWD' },
  KR: { symbol: '^KS11', indexName: 'KOSPI', currency: 'KRW' },
  IN: { symbol: '^BSESN', indexName: 'BSE Sensex', currency: 'INR' },
  AU: { symbol: '^AXJO', indexName: 'S&P/ASX 200', currency: 'AUD' },
  CA: { symbol: '^GSPTSE', indexName: 'S&P/TSX Composite', currency: 'CAD' },
  BR: { symbol: '^BVSP', indexName: 'Ibovespa', currency: 'BRL' },
  MX: { symbol: '^MXX', indexName: 'IPC', currency: 'MXN' },
  SA: { symbol: '^TASI.SR', indexName: 'Tadawul All Share', currency: 'SAR' },
  AE: { symbol: 'DFMGI.AE', indexName: 'DFM General', currency: 'AED' },
  IL: { symbol: '^TA125.TA', indexName: 'TA-125', currency: 'ILS' },
  TR: { symbol: 'XU100.IS', indexName: 'BIST 100', currency: 'TRY' },
  EG: { symbol: '^CASE30', indexName: 'EGX 30', currency: 'EGP' },
  ZA: { symbol: '^J203.JO', indexName: 'FTSE/JSE All Share', currency: 'ZAR' },
  SG: { symbol: '^STI', indexName: 'Straits Times', currency: 'SGD' },
  ID: { symbol: '^JKSE', indexName: 'Jakarta Composite', currency: 'IDR' },
};

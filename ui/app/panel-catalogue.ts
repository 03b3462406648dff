// Per-variant panel catalogues: which panels exist, their default English names, whether they start enabled,
// and (by their order) the default grid order. The catalogue is also each variant's default panel settings.
import type { Variant } from './variant';

export interface PanelSetting {
  name: string;
  enabled: boolean;
  priority: 1 | 2;
}

export type PanelSettings = Record<string, PanelSetting>;

type Row = [id: string, name: string, enabled: boolean, priority: 1 | 2];

const FULL: Row[] = [
  ['map', 'Global Map', true, 1],
  ['live-news', 'Live News', true, 1],
  ['live-webcams', 'Live Webcams', true, 1],
  ['insights', 'AI Insights', true, 1],
  ['strategic-posture', 'AI Strategic Posture', true, 1],
  ['cii', 'Country Instability', true, 1],
  ['strategic-risk', 'Strategic Risk Overview', true, 1],
  ['intel', 'Intel Feed', true, 1],
  ['gdelt-intel', 'Live Intelligence', true, 1],
  ['cascade', 'Infrastructure Cascade', true, 1],
  ['politics', 'World News', true, 1],
  ['us', 'United States', true, 1],
  ['europe', 'Europe', true, 1],
  ['middleeast', 'Middle East', true, 1],
  ['africa', 'Africa', true, 1],
  ['latam', 'Latin America', true, 1],
  ['asia', 'Asia-Pacific', true, 1],
  ['energy', 'Energy & Resources', true, 1],
  ['gov', 'Government', true, 1],
  ['thinktanks', 'Think Tanks', true, 1],
  ['polymarket', 'Predictions', true, 1],
  ['commodities', 'Commodities', true, 1],
  ['markets', 'Markets', true, 1],
  ['economic', 'Economic Indicators', true, 1],
  ['trade-policy', 'Trade Policy', true, 1],
  ['supply-chain', 'Supply Chain', true, 1],
  ['finance', 'Financial', true, 1],
  ['tech', 'Technology', true, 2],
  ['crypto', 'Crypto', true, 2],
  ['heatmap', 'Sector Heatmap', true, 2],
  ['ai', 'AI/ML', true, 2],
  ['layoffs', 'Layoffs Tracker', true, 2],
  ['monitors', 'My Monitors', true, 2],
  ['satellite-fires', 'Fires', true, 2],
  ['macro-signals', 'Market Radar', true, 2],
  ['gulf-economies', 'Gulf Economies', false, 2],
  ['etf-flows', 'BTC ETF Tracker', true, 2],
  ['stablecoins', 'Stablecoins', true, 2],
  ['ucdp-events', 'UCDP Conflict Events', true, 2],
  ['giving', 'Global Giving', false, 2],
  ['displacement', 'UNHCR Displacement', true, 2],
  ['climate', 'Climate Anomalies', true, 2],
  ['population-exposure', 'Population Exposure', true, 2],
  ['security-advisories', 'Security Advisories', true, 2],
  ['oref-sirens', 'Israel Sirens', true, 2],
  ['telegram-intel', 'Telegram Intel', true, 2],
  ['world-clock', 'World Clock', true, 2],
];

const TECH: Row[] = [
  ['map', 'Global Tech Map', true, 1],
  ['live-news', 'Tech Headlines', true, 1],
  ['live-webcams', 'Live Webcams', true, 2],
  ['insights', 'AI Insights', true, 1],
  ['ai', 'AI/ML News', true, 1],
  ['tech', 'Technology', true, 1],
  ['startups', 'Startups & VC', true, 1],
  ['vcblogs', 'VC Insights & Essays', true, 1],
  ['regionalStartups', 'Global Startup News', true, 1],
  ['unicorns', 'Unicorn Tracker', true, 1],
  ['accelerators', 'Accelerators & Demo Days', true, 1],
  ['security', 'Cybersecurity', true, 1],
  ['policy', 'AI Policy & Regulation', true, 1],
  ['regulation', 'AI Regulation Dashboard', true, 1],
  ['layoffs', 'Layoffs Tracker', true, 1],
  ['markets', 'Tech Stocks', true, 2],
  ['finance', 'Financial News', true, 2],
  ['crypto', 'Crypto', true, 2],
  ['hardware', 'Semiconductors & Hardware', true, 2],
  ['cloud', 'Cloud & Infrastructure', true, 2],
  ['dev', 'Developer Community', true, 2],
  ['github', 'GitHub Trending', true, 1],
  ['ipo', 'IPO & SPAC', true, 2],
  ['polymarket', 'Tech Predictions', true, 2],
  ['funding', 'Funding & VC', true, 1],
  ['producthunt', 'Product Hunt', true, 1],
  ['events', 'Tech Events', true, 1],
  ['service-status', 'Service Status', true, 2],
  ['economic', 'Economic Indicators', true, 2],
  ['tech-readiness', 'Tech Readiness Index', true, 1],
  ['macro-signals', 'Market Radar', true, 2],
  ['etf-flows', 'BTC ETF Tracker', true, 2],
  ['stablecoins', 'Stablecoins', true, 2],
  ['world-clock', 'World Clock', true, 2],
  ['monitors', 'My Monitors', true, 2],
];

const FINANCE: Row[] = [
  ['map', 'Global Markets Map', true, 1],
  ['live-news', 'Market Headlines', true, 1],
  ['live-webcams', 'Live Webcams', true, 2],
  ['insights', 'AI Market Insights', true, 1],
  ['markets', 'Live Markets', true, 1],
  ['markets-news', 'Markets News', true, 2],
  ['forex', 'Forex & Currencies', true, 1],
  ['bonds', 'Fixed Income', true, 1],
  ['commodities', 'Commodities & Futures', true, 1],
  ['commodities-news', 'Commodities News', true, 2],
  ['crypto', 'Crypto & Digital Assets', true, 1],
  ['crypto-news', 'Crypto News', true, 2],
  ['centralbanks', 'Central Bank Watch', true, 1],
  ['economic', 'Economic Data', true, 1],
  ['trade-policy', 'Trade Policy', true, 1],
  ['supply-chain', 'Supply Chain', true, 1],
  ['economic-news', 'Economic News', true, 2],
  ['ipo', 'IPOs, Earnings & M&A', true, 1],
  ['heatmap', 'Sector Heatmap', true, 1],
  ['macro-signals', 'Market Radar', true, 1],
  ['derivatives', 'Derivatives & Options', true, 2],
  ['fintech', 'Fintech & Trading Tech', true, 2],
  ['regulation', 'Financial Regulation', true, 2],
  ['institutional', 'Hedge Funds & PE', true, 2],
  ['analysis', 'Market Analysis', true, 2],
  ['etf-flows', 'BTC ETF Tracker', true, 2],
  ['stablecoins', 'Stablecoins', true, 2],
  ['gcc-investments', 'GCC Investments', true, 2],
  ['gccNews', 'GCC Business News', true, 2],
  ['gulf-economies', 'Gulf Economies', true, 1],
  ['polymarket', 'Predictions', true, 2],
  ['world-clock', 'World Clock', true, 2],
  ['monitors', 'My Monitors', true, 2],
];

const HAPPY: Row[] = [
  ['map', 'World Map', true, 1],
  ['positive-feed', 'Good News Feed', true, 1],
  ['progress', 'Human Progress', true, 1],
  ['counters', 'Live Counters', true, 1],
  ['spotlight', "Today's Hero", true, 1],
  ['breakthroughs', 'Breakthroughs', true, 1],
  ['digest', '5 Good Things', true, 1],
  ['species', 'Conservation Wins', true, 1],
  ['renewable', 'Renewable Energy', true, 1],
  ['giving', 'Global Giving', true, 1],
];

const ROWS: Record<Variant, Row[]> = { full: FULL, tech: TECH, finance: FINANCE, happy: HAPPY };

/** The desktop host adds this panel to every variant, always enabled. */
export const RUNTIME_CONFIG_PANEL_ID = 'runtime-config';
export const RUNTIME_CONFIG_SETTING: PanelSetting = { name: 'Desktop Configuration', enabled: true, priority: 2 };

/** A fresh copy of the variant's default panel settings, in catalogue order. */
export function getDefaultPanels(variant: Variant): PanelSettings {
  const panels: PanelSettings = {};
  for (const [id, name, enabled, priority] of ROWS[variant]) panels[id] = { name, enabled, priority };
  return panels;
}

/** Catalogue ids of the variant in catalogue order ("map" included). */
export function getCatalogueIds(variant: Variant): string[] {
  return ROWS[variant].map((row) => row[0]);
}

export interface PanelCategory {
  key: string;
  labelKey: string;
  panels: string[];
  /** Variants the category applies to; all when absent. */
  variants?: Variant[];
}

export const panelCategories: PanelCategory[] = [
  { key: 'core', labelKey: 'header.panelCatCore', panels: ['map', 'live-news', 'live-webcams', 'insights', 'strategic-posture'] },
  { key: 'intelligence', labelKey: 'header.panelCatIntelligence', panels: ['cii', 'strategic-risk', 'intel', 'gdelt-intel', 'cascade', 'telegram-intel'], variants: ['full'] },
  { key: 'regionalNews', labelKey: 'header.panelCatRegionalNews', panels: ['politics', 'us', 'europe', 'middleeast', 'africa', 'latam', 'asia'], variants: ['full'] },
  { key: 'marketsFinance', labelKey: 'header.panelCatMarketsFinance', panels: ['commodities', 'markets', 'economic', 'trade-policy', 'supply-chain', 'finance', 'polymarket', 'macro-signals', 'gulf-economies', 'etf-flows', 'stablecoins', 'crypto', 'heatmap'], variants: ['full'] },
  { key: 'topical', labelKey: 'header.panelCatTopical', panels: ['energy', 'gov', 'thinktanks', 'tech', 'ai', 'layoffs'], variants: ['full'] },
  { key: 'dataTracking', labelKey: 'header.panelCatDataTracking', panels: ['monitors', 'satellite-fires', 'ucdp-events', 'displacement', 'climate', 'population-exposure', 'security-advisories', 'oref-sirens', 'world-clock'], variants: ['full'] },
  { key: 'techAi', labelKey: 'header.panelCatTechAi', panels: ['ai', 'tech', 'hardware', 'cloud', 'dev', 'github', 'producthunt', 'events', 'service-status', 'tech-readiness'], variants: ['tech'] },
  { key: 'startupsVc', labelKey: 'header.panelCatStartupsVc', panels: ['startups', 'vcblogs', 'regionalStartups', 'unicorns', 'accelerators', 'funding', 'ipo'], variants: ['tech'] },
  { key: 'securityPolicy', labelKey: 'header.panelCatSecurityPolicy', panels: ['security', 'policy', 'regulation'], variants: ['tech'] },
  { key: 'techMarkets', labelKey: 'header.panelCatMarkets', panels: ['markets', 'finance', 'crypto', 'economic', 'polymarket', 'macro-signals', 'etf-flows', 'stablecoins', 'layoffs', 'monitors', 'world-clock'], variants: ['tech'] },
  { key: 'finMarkets', labelKey: 'header.panelCatMarkets', panels: ['markets', 'markets-news', 'heatmap', 'macro-signals', 'analysis', 'polymarket'], variants: ['finance'] },
  { key: 'fixedIncomeFx', labelKey: 'header.panelCatFixedIncomeFx', panels: ['forex', 'bonds'], variants: ['finance'] },
  { key: 'finCommodities', labelKey: 'header.panelCatCommodities', panels: ['commodities', 'commodities-news'], variants: ['finance'] },
  { key: 'cryptoDigital', labelKey: 'header.panelCatCryptoDigital', panels: ['crypto', 'crypto-news', 'etf-flows', 'stablecoins', 'fintech'], variants: ['finance'] },
  { key: 'centralBanksEcon', labelKey: 'header.panelCatCentralBanks', panels: ['centralbanks', 'economic', 'trade-policy', 'supply-chain', 'economic-news'], variants: ['finance'] },
  { key: 'dealsInstitutional', labelKey: 'header.panelCatDeals', panels: ['ipo', 'derivatives', 'institutional', 'regulation'], variants: ['finance'] },
  { key: 'gulfMena', labelKey: 'header.panelCatGulfMena', panels: ['gulf-economies', 'gcc-investments', 'gccNews', 'monitors', 'world-clock'], variants: ['finance'] },
];

/** Categories shown for a variant: those that apply to it and hold at least one panel of the settings. */
export function categoriesFor(variant: Variant, settings: PanelSettings): PanelCategory[] {
  return panelCategories.filter((c) => (!c.variants || c.variants.includes(variant)) && c.panels.some((id) => id in settings));
}

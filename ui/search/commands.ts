// The palette's fixed commands and their matching: the first keyword that contains the query (or, when at
// least 3 characters long, is contained in it) decides the score; at most 5 commands are offered.

export interface PaletteCommand { id: string; keywords: readonly string[]; label: string; icon: string; category: string }

type Row = [id: string, keywords: string, label: string, icon: string];
const group = (category: string, rows: Row[]): PaletteCommand[] =>
  rows.map(([id, keywords, label, icon]) => ({ id, keywords: keywords.split('|'), label, icon, category }));

export const PALETTE_COMMANDS: readonly PaletteCommand[] = [
  ...group('navigate', [
    ['nav:global', 'global|world|reset|home', 'Go to Global view', '🌍'],
    ['nav:mena', 'mena|middle east|mideast', 'Go to Middle East & North Africa', '🕌'],
    ['nav:eu', 'europe|eu', 'Go to Europe', '🏰'],
    ['nav:asia', 'asia|pacific', 'Go to Asia-Pacific', '🏯'],
    ['nav:america', 'america|americas|us|usa', 'Go to Americas', '🗽'],
    ['nav:africa', 'africa', 'Go to Africa', '🌍'],
    ['nav:latam', 'latam|latin america|south america', 'Go to Latin America', '🌎'],
    ['nav:oceania', 'oceania|australia|pacific islands', 'Go to Oceania', '🌏'],
  ]),
  ...group('layers', [
    ['layers:military', 'military|military layers|show military', 'Show military layers', '🎖️'],
    ['layers:finance', 'finance layers|show finance|financial', 'Show finance layers', '💰'],
    ['layers:infra', 'infrastructure|infra layers|show infrastructure', 'Show infrastructure layers', '🏗️'],
    ['layers:intel', 'intelligence|intel layers|show intel|conflicts only', 'Show intelligence layers', '🔍'],
    ['layers:all', 'all layers|show all|enable all', 'Enable all layers', '👁️'],
    ['layers:none', 'hide all|clear layers|no layers|disable all', 'Hide all layers', '🚫'],
    ['layers:minimal', 'minimal|minimal layers|clean', 'Minimal layers (conflicts + hotspots)', '✨'],
    ['layer:ais', 'ais|ships|vessels|maritime', 'Toggle AIS vessel tracking', '🚢'],
    ['layer:flights', 'flights|aircraft|planes', 'Toggle military flights', '✈️'],
    ['layer:conflicts', 'conflicts|battles', 'Toggle conflict zones', '⚔️'],
    ['layer:hotspots', 'hotspots|crises', 'Toggle intel hotspots', '📍'],
    ['layer:protests', 'protests|unrest|riots', 'Toggle protests & unrest', '✊'],
    ['layer:cables', 'cables|undersea|submarine cables', 'Toggle undersea cables', '🌐'],
    ['layer:pipelines', 'pipelines|oil|gas pipelines', 'Toggle pipelines', '🛢️'],
    ['layer:nuclear', 'nuclear|reactors', 'Toggle nuclear facilities', '☢️'],
    ['layer:bases', 'bases|military bases', 'Toggle military bases', '🏛️'],
    ['layer:fires', 'fires|wildfires', 'Toggle satellite fires', '🔥'],
    ['layer:weather', 'weather', 'Toggle weather overlay', '🌤️'],
    ['layer:cyber', 'cyber|cyber threats', 'Toggle cyber threats', '🛡️'],
    ['layer:displacement', 'displacement|refugees|idp', 'Toggle displacement flows', '🏃'],
    ['layer:climate', 'climate|anomalies', 'Toggle climate anomalies', '🌡️'],
    ['layer:outages', 'outages|internet outages', 'Toggle internet outages', '📡'],
    ['layer:tradeRoutes', 'trade routes|shipping lanes|trade', 'Toggle trade routes', '🚢'],
  ]),
  ...group('panels', [
    ['panel:live-news', 'news|live news|headlines', 'Jump to Live News', '📰'],
    ['panel:intel', 'intel|intel feed', 'Jump to Intel Feed', '🔎'],
    ['panel:gdelt-intel', 'gdelt|intelligence feed', 'Jump to Live Intelligence', '🔍'],
    ['panel:deduction', 'deduction|future|what if', 'Jump to Deduct Situation', '🧠'],
    ['panel:cii', 'cii|instability|country risk', 'Jump to Country Instability', '🎯'],
    ['panel:cascade', 'cascade|infrastructure cascade', 'Jump to Infrastructure Cascade', '🔗'],
    ['panel:strategic-risk', 'risk|strategic risk|threat level', 'Jump to Strategic Risk', '⚠️'],
    ['panel:politics', 'world news|politics|geopolitics', 'Jump to World News', '🌍'],
    ['panel:us', 'united states|us news|america news', 'Jump to United States', '🇺🇸'],
    ['panel:europe', 'europe news|eu news', 'Jump to Europe', '🇪🇺'],
    ['panel:middleeast', 'middle east news|mideast news', 'Jump to Middle East', '🕌'],
    ['panel:africa', 'africa news', 'Jump to Africa', '🌍'],
    ['panel:latam', 'latin america news|latam news', 'Jump to Latin America', '🌎'],
    ['panel:asia', 'asia news|asia-pacific news', 'Jump to Asia-Pacific', '🌏'],
    ['panel:energy', 'energy|resources|oil news', 'Jump to Energy & Resources', '⚡'],
    ['panel:gov', 'government|gov', 'Jump to Government', '🏛️'],
    ['panel:thinktanks', 'think tanks|thinktanks|analysis', 'Jump to Think Tanks', '🧠'],
    ['panel:polymarket', 'predictions|polymarket|forecasts', 'Jump to Predictions', '🔮'],
    ['panel:commodities', 'commodities|gold|silver', 'Jump to Commodities', '📦'],
    ['panel:markets', 'markets|stocks|indices', 'Jump to Markets', '📈'],
    ['panel:economic', 'economic|economy|fred', 'Jump to Economic Indicators', '📊'],
    ['panel:trade-policy', 'trade|tariffs|wto|trade policy|sanctions|restrictions', 'Jump to Trade Policy', '📊'],
    ['panel:supply-chain', 'supply chain|shipping|chokepoint|minerals|freight|logistics', 'Jump to Supply Chain', '🚢'],
    ['panel:finance', 'financial|finance news', 'Jump to Financial', '💵'],
    ['panel:tech', 'technology|tech news', 'Jump to Technology', '💻'],
    ['panel:crypto', 'crypto|bitcoin|ethereum', 'Jump to Crypto', '₿'],
    ['panel:heatmap', 'heatmap|sector heatmap', 'Jump to Sector Heatmap', '🗺️'],
    ['panel:ai', 'ai|ml|artificial intelligence', 'Jump to AI/ML', '🤖'],
    ['panel:macro-signals', 'macro|macro signals|liquidity', 'Jump to Market Radar', '📉'],
    ['panel:etf-flows', 'etf|etf flows|fund flows', 'Jump to BTC ETF Tracker', '💹'],
    ['panel:stablecoins', 'stablecoins|usdt|usdc', 'Jump to Stablecoins', '🪙'],
    ['panel:monitors', 'monitors|my monitors|watchlist', 'Jump to My Monitors', '📋'],
  ]),
  ...group('view', [
    ['view:dark', 'dark|dark mode|night', 'Switch to dark mode', '🌙'],
    ['view:light', 'light|light mode|day', 'Switch to light mode', '☀️'],
    ['view:fullscreen', 'fullscreen|full screen', 'Toggle fullscreen', '⛶'],
    ['view:settings', 'settings|config|api keys', 'Open settings', '⚙️'],
    ['view:refresh', 'refresh|reload|refresh all', 'Refresh all data', '🔄'],
  ]),
  ...group('actions', [
    ['time:1h', '1h|last hour|1 hour', 'Show events from last hour', '🕐'],
    ['time:6h', '6h|last 6 hours|6 hours', 'Show events from last 6 hours', '🕕'],
    ['time:24h', '24h|last 24 hours|today', 'Show events from last 24 hours', '🕛'],
    ['time:48h', '48h|2 days|last 2 days', 'Show events from last 48 hours', '📅'],
  ]),
];

export const MAX_COMMANDS = 5;

/** Commands for a trimmed, lower-cased query of at least 2 characters; "panel:" ones only for created panels. */
export function matchCommands(commands: readonly PaletteCommand[], q: string, activePanels: ReadonlySet<string>): PaletteCommand[] {
  if (q.length < 2) return [];
  const scored: Array<{ command: PaletteCommand; score: number }> = [];
  for (const command of commands) {
    if (command.id.startsWith('panel:') && activePanels.size > 0 && !activePanels.has(command.id.slice(6))) continue;
    const keyword = command.keywords.find((k) => k.includes(q) || (k.length >= 3 && q.includes(k)));
    if (keyword === undefined) continue;
    scored.push({ command, score: keyword === q ? 3 : keyword.startsWith(q) ? 2 : 1 });
  }
  return scored.sort((a, b) => b.score - a.score).slice(0, MAX_COMMANDS).map((s) => s.command);
}

export const LAYER_PRESETS: Readonly<Record<string, readonly string[]>> = {
  military: ['bases', 'nuclear', 'flights', 'military', 'waterways'],
  finance: ['stockExchanges', 'financialCenters', 'centralBanks', 'commodityHubs', 'economic', 'tradeRoutes'],
  infra: ['cables', 'pipelines', 'datacenters', 'spaceports', 'minerals'],
  intel: ['conflicts', 'hotspots', 'protests', 'ucdpEvents', 'displacement'],
  minimal: ['conflicts', 'hotspots'],
};
export const LAYER_ALIASES: Readonly<Record<string, string>> = { cyber: 'cyberThreats', ucdp: 'ucdpEvents' };

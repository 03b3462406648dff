// The palette's fixed commands and their matching: the first keyword that contains the query (or, when at
// least 3 characters long, is contained in it) decides the score; at most 5 commands are offered. Keywords stay
// English (they are what users type); labels are read in the chosen language each time a row is shown, since
// this table is built before the language is.
import { t } from '../i18n';

export interface PaletteCommand { id: string; keywords: readonly string[]; readonly label: string; icon: string; category: string }

const camelCase = (id: string) => id.replace(/-(\w)/g, (_, c: string) => c.toUpperCase());

/** A fixed command's label: regions, layers and panels reuse the names they carry elsewhere on screen. */
function commandLabel(id: string): string {
  const [kind, arg = ''] = id.split(':') as [string, string?];
  if (id === 'nav:global') return t('modals.search.palette.goToGlobal');
  if (kind === 'nav') return t('modals.search.palette.goTo', { name: t(`header.regions.${arg}`) });
  if (kind === 'layer') return t('modals.search.palette.toggleLayer', { name: t(`components.deckgl.layers.${LAYER_ALIASES[arg] ?? arg}`) });
  if (kind === 'panel') return t('modals.search.palette.jumpTo', { name: t(`panels.${camelCase(arg)}`) });
  return t(`modals.search.palette.${kind}.${arg}`);
}

/** The category tag shown beside a command. */
export const commandCategoryLabel = (category: string): string => t(`modals.search.palette.categories.${category}`);

type Row = [id: string, keywords: string, icon: string];
const group = (category: string, rows: Row[]): PaletteCommand[] =>
  rows.map(([id, keywords, icon]) => ({ id, keywords: keywords.split('|'), get label() { return commandLabel(id); }, icon, category }));

export const PALETTE_COMMANDS: readonly PaletteCommand[] = [
  ...group('navigate', [
    ['nav:global', 'global|world|reset|home', '🌍'],
    ['nav:mena', 'mena|middle east|mideast', '🕌'],
    ['nav:eu', 'europe|eu', '🏰'],
    ['nav:asia', 'asia|pacific', '🏯'],
    ['nav:america', 'america|americas|us|usa', '🗽'],
    ['nav:africa', 'africa', '🌍'],
    ['nav:latam', 'latam|latin america|south america', '🌎'],
    ['nav:oceania', 'oceania|australia|pacific islands', '🌏'],
  ]),
  ...group('layers', [
    ['layers:military', 'military|military layers|show military', '🎖️'],
    ['layers:finance', 'finance layers|show finance|financial', '💰'],
    ['layers:infra', 'infrastructure|infra layers|show infrastructure', '🏗️'],
    ['layers:intel', 'intelligence|intel layers|show intel|conflicts only', '🔍'],
    ['layers:all', 'all layers|show all|enable all', '👁️'],
    ['layers:none', 'hide all|clear layers|no layers|disable all', '🚫'],
    ['layers:minimal', 'minimal|minimal layers|clean', '✨'],
    ['layer:ais', 'ais|ships|vessels|maritime', '🚢'],
    ['layer:flights', 'flights|aircraft|planes', '✈️'],
    ['layer:conflicts', 'conflicts|battles', '⚔️'],
    ['layer:hotspots', 'hotspots|crises', '📍'],
    ['layer:protests', 'protests|unrest|riots', '✊'],
    ['layer:cables', 'cables|undersea|submarine cables', '🌐'],
    ['layer:pipelines', 'pipelines|oil|gas pipelines', '🛢️'],
    ['layer:nuclear', 'nuclear|reactors', '☢️'],
    ['layer:bases', 'bases|military bases', '🏛️'],
    ['layer:fires', 'fires|wildfires', '🔥'],
    ['layer:weather', 'weather', '🌤️'],
    ['layer:cyber', 'cyber|cyber threats', '🛡️'],
    ['layer:displacement', 'displacement|refugees|idp', '🏃'],
    ['layer:climate', 'climate|anomalies', '🌡️'],
    ['layer:outages', 'outages|internet outages', '📡'],
    ['layer:tradeRoutes', 'trade routes|shipping lanes|trade', '🚢'],
  ]),
  ...group('panels', [
    ['panel:live-news', 'news|live news|headlines', '📰'],
    ['panel:intel', 'intel|intel feed', '🔎'],
    ['panel:gdelt-intel', 'gdelt|intelligence feed', '🔍'],
    ['panel:deduction', 'deduction|future|what if', '🧠'],
    ['panel:cii', 'cii|instability|country risk', '🎯'],
    ['panel:cascade', 'cascade|infrastructure cascade', '🔗'],
    ['panel:strategic-risk', 'risk|strategic risk|threat level', '⚠️'],
    ['panel:politics', 'world news|politics|geopolitics', '🌍'],
    ['panel:us', 'united states|us news|america news', '🇺🇸'],
    ['panel:europe', 'europe news|eu news', '🇪🇺'],
    ['panel:middleeast', 'middle east news|mideast news', '🕌'],
    ['panel:africa', 'africa news', '🌍'],
    ['panel:latam', 'latin america news|latam news', '🌎'],
    ['panel:asia', 'asia news|asia-pacific news', '🌏'],
    ['panel:energy', 'energy|resources|oil news', '⚡'],
    ['panel:gov', 'government|gov', '🏛️'],
    ['panel:thinktanks', 'think tanks|thinktanks|analysis', '🧠'],
    ['panel:polymarket', 'predictions|polymarket|forecasts', '🔮'],
    ['panel:commodities', 'commodities|gold|silver', '📦'],
    ['panel:markets', 'markets|stocks|indices', '📈'],
    ['panel:economic', 'economic|economy|fred', '📊'],
    ['panel:trade-policy', 'trade|tariffs|wto|trade policy|sanctions|restrictions', '📊'],
    ['panel:supply-chain', 'supply chain|shipping|chokepoint|minerals|freight|logistics', '🚢'],
    ['panel:finance', 'financial|finance news', '💵'],
    ['panel:tech', 'technology|tech news', '💻'],
    ['panel:crypto', 'crypto|bitcoin|ethereum', '₿'],
    ['panel:heatmap', 'heatmap|sector heatmap', '🗺️'],
    ['panel:ai', 'ai|ml|artificial intelligence', '🤖'],
    ['panel:macro-signals', 'macro|macro signals|liquidity', '📉'],
    ['panel:etf-flows', 'etf|etf flows|fund flows', '💹'],
    ['panel:stablecoins', 'stablecoins|usdt|usdc', '🪙'],
    ['panel:monitors', 'monitors|my monitors|watchlist', '📋'],
  ]),
  ...group('view', [
    ['view:dark', 'dark|dark mode|night', '🌙'],
    ['view:light', 'light|light mode|day', '☀️'],
    ['view:fullscreen', 'fullscreen|full screen', '⛶'],
    ['view:settings', 'settings|config|api keys', '⚙️'],
    ['view:refresh', 'refresh|reload|refresh all', '🔄'],
  ]),
  ...group('actions', [
    ['time:1h', '1h|last hour|1 hour', '🕐'],
    ['time:6h', '6h|last 6 hours|6 hours', '🕕'],
    ['time:24h', '24h|last 24 hours|today', '🕛'],
    ['time:48h', '48h|2 days|last 2 days', '📅'],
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

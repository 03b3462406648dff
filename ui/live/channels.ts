// Live channels: the built-in lists, the stored list shared by the main window and the live-channels window
// ("orvane-live-channels"), and the rules for custom channels. Every change re-reads the stored list first and
// changes only what it was asked to, so two windows editing at once never erase each other's edits.
import type { Variant } from '../app/variant';
import { t } from '../i18n';
import { FALLBACK_VIDEO_IDS } from './streams';

export interface LiveChannel {
  id: string;
  name: string;
  /** Channel handle ("@" + name), or "@video" for a single added video. */
  handle: string;
  fallbackVideoId?: string;
  useFallbackOnly?: boolean;
}

export const LIVE_CHANNELS_KEY = 'orvane-live-channels';

const ch = (id: string, name: string, handle: string, extra: Partial<LiveChannel> = {}): LiveChannel =>
  ({ id, name, handle, ...(FALLBACK_VIDEO_IDS[id] ? { fallbackVideoId: FALLBACK_VIDEO_IDS[id] } : {}), ...extra });

export const FULL_DEFAULTS: readonly LiveChannel[] = [
  ch('bloomberg', 'Bloomberg', '@markets'), ch('sky', 'SkyNews', '@SkyNews'), ch('euronews', 'Euronews', '@euronews'),
  ch('dw', 'DW', '@DWNews'), ch('cnbc', 'CNBC', '@CNBC'), ch('cnn', 'CNN', '@CNN'), ch('france24', 'France24', '@FRANCE24English'),
  ch('alarabiya', 'AlArabiya', '@AlArabiya', { useFallbackOnly: true }), ch('aljazeera', 'AlJazeera', '@aljazeeraenglish', { useFallbackOnly: true }),
];

export const TECH_DEFAULTS: readonly LiveChannel[] = [
  ch('bloomberg', 'Bloomberg', '@markets'), ch('yahoo', 'Yahoo Finance', '@YahooFinance'), ch('cnbc', 'CNBC', '@CNBC'),
  ch('nasa', 'Sen Space Live', '@sen', { useFallbackOnly: true }),
];

export interface RegionTab { key: string; labelKey: string; label: string; channels: LiveChannel[] }

export const OPTIONAL_REGIONS: readonly RegionTab[] = [
  { key: 'na', labelKey: 'components.liveNews.regionNorthAmerica', label: 'North America', channels: [
    ch('cnn', 'CNN', '@CNN'), ch('fox-news', 'Fox News', '@FoxNews'), ch('newsmax', 'Newsmax', '@NEWSMAX', { useFallbackOnly: true }),
    ch('abc-news', 'ABC News', '@ABCNews'), ch('cbs-news', 'CBS News', '@CBSNews'), ch('nbc-news', 'NBC News', '@NBCNews'), ch('cbc-news', 'CBC News', '@CBCNews'),
  ] },
  { key: 'eu', labelKey: 'components.liveNews.regionEurope', label: 'Europe', channels: [
    ch('bbc-news', 'BBC News', '@BBCNews'), ch('france24-en', 'France 24 English', '@FRANCE24English'), ch('welt', 'WELT', '@WELTVideoTV'),
    ch('rtve', 'RTVE 24H', '@rtve'), ch('trt-haber', 'TRT Haber', '@trthaber'), ch('ntv-turkey', 'NTV', '@ntv'), ch('cnn-turk', 'CNN TURK', '@cnnturk'),
    ch('tv-rain', 'TV Rain', '@tvrain'), ch('rt', 'RT', '@RT'), ch('tvp-info', 'TVP Info', '@tvpinfo'), ch('telewizja-republika', 'Telewizja Republika', '@Telewizja_Republika'),
    ch('tagesschau24', 'Tagesschau24', '@tagesschau'), ch('tv5monde-info', 'TV5 Monde Info', '@TV5MONDEInfo'), ch('nrk1', 'NRK1', '@nrk'),
    ch('aljazeera-balkans', 'Al Jazeera Balkans', '@AlJazeeraBalkans'),
  ] },
  { key: 'latam', labelKey: 'components.liveNews.regionLatinAmerica', label: 'Latin America', channels: [
    ch('cnn-brasil', 'CNN Brasil', '@CNNbrasil'), ch('jovem-pan', 'Jovem Pan News', '@jovempannews'), ch('record-news', 'Record News', '@RecordNews'),
    ch('band-jornalismo', 'Band Jornalismo', '@BandJornalismo'), ch('tn-argentina', 'TN (Todo Noticias)', '@todonoticias'), ch('c5n', 'C5N', '@c5n'),
    ch('milenio', 'MILENIO', '@MILENIO'), ch('noticias-caracol', 'Noticias Caracol', '@NoticiasCaracol'), ch('ntn24', 'NTN24', '@NTN24'), ch('t13', 'T13', '@T13'),
  ] },
  { key: 'asia', labelKey: 'components.liveNews.regionAsia', label: 'Asia', channels: [
    ch('tbs-news', 'TBS NEWS DIG', '@tbsnewsdig'), ch('ann-news', 'ANN News', '@ANNnewsCH'), ch('ntv-news', 'NTV News (Japan)', '@ntv_news'),
    ch('cti-news', 'CTI News (Taiwan)', '@中天新聞CtiNews'), ch('wion', 'WION', '@WION'), ch('ndtv', 'NDTV 24x7', '@NDTV'), ch('cna-asia', 'CNA (NewsAsia)', '@channelnewsasia'),
    ch('nhk-world', 'NHK World Japan', '@NHKWORLDJAPAN'), ch('arirang-news', 'Arirang News', '@ArirangCoKrArirangNEWS'), ch('india-today', 'India Today', '@IndiaToday'),
    ch('abp-news', 'ABP News', '@ABPNEWS'),
  ] },
  { key: 'me', labelKey: 'components.liveNews.regionMiddleEast', label: 'Middle East', channels: [
    ch('al-hadath', 'Al Hadath', '@AlHadath', { useFallbackOnly: true }), ch('sky-news-arabia', 'Sky News Arabia', '@skynewsarabia'), ch('trt-world', 'TRT World', '@trtworld'),
    ch('iran-intl', 'Iran International', '@IranIntl'), ch('cgtn-arabic', 'CGTN Arabic', '@CGTNArabic'), ch('kan-11', 'Kan 11', '@KAN11'),
    ch('asharq-news', 'Asharq News', '@asharqnews', { useFallbackOnly: true }),
  ] },
  { key: 'africa', labelKey: 'components.liveNews.regionAfrica', label: 'Africa', channels: [
    ch('africanews', 'Africanews', '@africanews'), ch('channels-tv', 'Channels TV', '@channelstv'), ch('ktn-news', 'KTN News', '@KTNNewsKE'),
    ch('enca', 'eNCA', '@eNCA'), ch('sabc-news', 'SABC News', '@SABCDigitalNews'), ch('arise-news', 'Arise News', '@ARISENEWS'),
  ] },
  { key: 'oc', labelKey: 'components.liveNews.regionOceania', label: 'Oceania', channels: [ch('abc-news-au', 'ABC News Australia', '@abcnewsaustralia')] },
];

export const defaultChannels = (variant: Variant): readonly LiveChannel[] =>
  variant === 'tech' ? TECH_DEFAULTS : variant === 'happy' ? [] : FULL_DEFAULTS;

const BUILT_IN = new Map<string, LiveChannel>();
for (const c of [...FULL_DEFAULTS, ...TECH_DEFAULTS, ...OPTIONAL_REGIONS.flatMap((r) => r.channels)]) if (!BUILT_IN.has(c.id)) BUILT_IN.set(c.id, c);
export const isBuiltIn = (id: string) => BUILT_IN.has(id);
export const builtInChannel = (id: string) => BUILT_IN.get(id);

interface Stored { order?: unknown; custom?: unknown; displayNameOverrides?: unknown }

function readStored(storage: Pick<Storage, 'getItem'>): Stored {
  try {
    const value = JSON.parse(storage.getItem(LIVE_CHANNELS_KEY) ?? 'null');
    return value && typeof value === 'object' && !Array.isArray(value) ? value : {};
  } catch {
    return {};
  }
}

const isChannel = (v: unknown): v is LiveChannel =>
  !!v && typeof v === 'object' && typeof (v as LiveChannel).id === 'string' && !!(v as LiveChannel).id && typeof (v as LiveChannel).handle === 'string' && !!(v as LiveChannel).handle;

/** The stored channels in order (unknown ids dropped), names overridden; the variant's defaults when empty. */
export function loadChannels(storage: Pick<Storage, 'getItem'>, variant: Variant): LiveChannel[] {
  const stored = readStored(storage);
  const order = Array.isArray(stored.order) && stored.order.length ? stored.order.filter((id): id is string => typeof id === 'string') : defaultChannels(variant).map((c) => c.id);
  const custom = new Map((Array.isArray(stored.custom) ? stored.custom.filter(isChannel) : []).map((c) => [c.id, c]));
  const overrides = stored.displayNameOverrides && typeof stored.displayNameOverrides === 'object' ? (stored.displayNameOverrides as Record<string, unknown>) : {};
  const seen = new Set<string>();
  const list = order.flatMap((id) => {
    if (seen.has(id)) return [];
    seen.add(id);
    const base = BUILT_IN.get(id) ?? custom.get(id);
    if (!base) return [];
    const name = typeof overrides[id] === 'string' && overrides[id] ? (overrides[id] as string) : base.name;
    return [{ ...base, name: String(name).slice(0, 100) }];
  });
  return list.length ? list : defaultChannels(variant).map((c) => ({ ...c }));
}

export function saveChannels(storage: Pick<Storage, 'setItem'>, channels: readonly LiveChannel[]): void {
  const overrides: Record<string, string> = {};
  for (const c of channels) {
    const built = BUILT_IN.get(c.id);
    if (built && c.name !== built.name) overrides[c.id] = c.name;
  }
  storage.setItem(LIVE_CHANNELS_KEY, JSON.stringify({
    order: channels.map((c) => c.id),
    custom: channels.filter((c) => !BUILT_IN.has(c.id)),
    displayNameOverrides: overrides,
  }));
}

export type ChannelChange = (channels: LiveChannel[]) => LiveChannel[] | string;

/**
 * Applies one change to the list as stored right now (not to a copy another window may have overtaken) and
 * saves it. A change answers the new list, or a message when it is refused (nothing is saved then).
 */
export function changeChannels(storage: Pick<Storage, 'getItem' | 'setItem'>, variant: Variant, change: ChannelChange): { channels: LiveChannel[]; error?: string } {
  const current = loadChannels(storage, variant);
  const next = change(current.map((c) => ({ ...c })));
  if (typeof next === 'string') return { channels: current, error: next };
  saveChannels(storage, next);
  return { channels: next };
}

const HANDLE = /^@[A-Za-z0-9_.-]{3,30}$/;
const VIDEO_ID = /^[A-Za-z0-9_-]{11}$/;
export const isValidHandle = (h: string) => HANDLE.test(h);
export const isValidVideoId = (id: string) => VIDEO_ID.test(id);

/** "custom-" + the handle without "@", lower-cased, other characters as "-", runs joined, ends trimmed. */
export function customIdFor(handle: string): string {
  return `custom-${handle.replace(/^@/, '').toLowerCase().replace(/[^a-z0-9]/g, '-').replace(/-+/g, '-').replace(/^-|-$/g, '')}`;
}

const MAIN_HOSTS = new Set(['youtube.com', 'www.youtube.com']);
const SHORT_HOSTS = new Set(['youtu.be', 'www.youtu.be']);

export type ParsedChannelInput = { kind: 'video'; videoId: string } | { kind: 'handle'; handle: string } | { kind: 'invalid' };

/** A handle, a channel address or a video address, as typed into the add field. */
export function parseChannelInput(raw: string): ParsedChannelInput {
  const text = raw.trim();
  let url: URL | null = null;
  try { url = /^https?:\/\//i.test(text) ? new URL(text) : null; } catch { url = null; }
  if (url) {
    const host = url.hostname.toLowerCase();
    const isMain = MAIN_HOSTS.has(host);
    const isShort = SHORT_HOSTS.has(host);
    if (!isMain && !isShort) return { kind: 'invalid' };
    const segments = url.pathname.split('/').filter(Boolean);
    if (isShort && segments.length === 1 && VIDEO_ID.test(segments[0]!)) return { kind: 'video', videoId: segments[0]! };
    const v = url.searchParams.get('v');
    if (v && VIDEO_ID.test(v)) return { kind: 'video', videoId: v };
    if (isMain && segments.length === 1 && HANDLE.test(decodeURIComponent(segments[0]!))) return { kind: 'handle', handle: decodeURIComponent(segments[0]!) };
    if (isMain && segments.length === 2 && (segments[0] === 'c' || segments[0] === 'channel')) {
      const handle = `@${segments[1]}`;
      return HANDLE.test(handle) ? { kind: 'handle', handle } : { kind: 'invalid' };
    }
    return { kind: 'invalid' };
  }
  const handle = text.startsWith('@') ? text : `@${text}`;
  return HANDLE.test(handle) ? { kind: 'handle', handle } : { kind: 'invalid' };
}

/** Renaming (and, for custom channels, re-pointing) one channel; refused with a message when it would collide or be empty. */
export function renameChange(id: string, nameField: string, handleField: string | null): ChannelChange {
  return (channels) => {
    const at = channels.findIndex((c) => c.id === id);
    if (at < 0) return t('components.liveNews.removedElsewhere');
    const channel = channels[at]!;
    const name = nameField.trim() || channel.name || channel.handle;
    if (!name.trim()) return t('components.liveNews.nameRequired');
    if (handleField === null || isBuiltIn(id) || channel.handle === '@video') {
      channels[at] = { ...channel, name };
      return channels;
    }
    const typed = handleField.trim();
    if (!typed) return t('components.liveNews.handleRequired');
    const handle = typed.startsWith('@') ? typed : `@${typed}`;
    if (!isValidHandle(handle)) return t('components.liveNews.invalidHandle');
    const newId = customIdFor(handle);
    if (newId === 'custom-') return t('components.liveNews.invalidHandle');
    if (newId !== id && channels.some((c) => c.id === newId)) return t('components.liveNews.alreadyListed', { handle });
    channels[at] = { ...channel, id: newId, handle, name };
    return channels;
  };
}

export const removeChange = (id: string): ChannelChange => (channels) => channels.filter((c) => c.id !== id);
export const appendChange = (channel: LiveChannel): ChannelChange => (channels) =>
  channels.some((c) => c.id === channel.id) ? channels : [...channels, channel];
/** Moves `id` to just before `beforeId` (or to the end when null). */
export const moveChange = (id: string, beforeId: string | null): ChannelChange => (channels) => {
  const moving = channels.find((c) => c.id === id);
  if (!moving) return channels;
  const rest = channels.filter((c) => c.id !== id);
  const at = beforeId === null ? rest.length : rest.findIndex((c) => c.id === beforeId);
  rest.splice(at < 0 ? rest.length : at, 0, moving);
  return rest;
};

/** Initials of a name: first letters of its first two words (split on spaces and hyphens), upper-case. */
export const initialsOf = (name: string) => name.split(/[\s-]+/).filter(Boolean).slice(0, 2).map((w) => [...w][0]!.toUpperCase()).join('');

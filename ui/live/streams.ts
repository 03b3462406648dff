// Where a live channel's picture comes from: its fallback video, the public HLS playlists broadcasters publish
// for their own channels, and the rule that picks a stream, the proxied address or the embed page. The local
// API imports the playlist hosts from here for its proxy allow-list, so the two never drift apart.

/**
 * Videos played when the live lookup finds nothing (and always for fallback-only channels). Live videos are
 * replaced from time to time: an outdated id ends in the embed error with its "Open on YouTube" link.
 */
export const FALLBACK_VIDEO_IDS: Readonly<Record<string, string>> = {
  bloomberg: 'iEpJwprxDdk', sky: '9Auq9mYxFEE', euronews: 'pykpO5kQJ98', dw: 'LuKwFajn37U', cnbc: '9NyxcX3rhQs',
  france24: 'Ap-UM1O9RBU', alarabiya: 'n7eQejkXbnM', aljazeera: 'gCNeDWCI0vo', yahoo: 'KQp-e_XQnDE', nasa: 'fO9e9jnhYK8',
  newsmax: 'S-lFBzloL2Y', 'al-hadath': 'xWXpl7azI8k', 'asharq-news': 'f6VpkfV7m4Y', 'france24-en': 'Ap-UM1O9RBU',
  'trt-world': 'ABfFhWzWs0s', 'sky-news-arabia': 'U--OjmpjF5o', wion: 'vfszY1JYbMc', 'abc-news-au': 'vOTiJkg1voo',
};

/** Public HLS playlists the broadcasters publish for their own channels (played natively where HLS plays). */
export const DIRECT_STREAMS: Readonly<Record<string, string>> = {
  sky: 'https://linear417-gb-hls1-prd-ak.cdn.skycdp.com/100e/Content/HLS_001_1080_30/Live/channel(skynews)/index_1080-30.m3u8',
  euronews: 'https://euronews-euronews-world-1-eu.samsung.wurl.tv/playlist.m3u8',
  dw: 'https://dwamdstream102.akamaized.net/hls/live/2015525/dwstream102/index.m3u8',
  france24: 'https://static.france24.com/live/F24_EN_HI_HLS/live_web.m3u8',
  alarabiya: 'https://live.alarabiya.net/alarabiapublish/alarabiya.smil/playlist.m3u8',
  'cbs-news': 'https://cbsn-us.cbsnstream.cbsnews.com/out/v1/55a8648e8f134e82a470f83d562deeca/master.m3u8',
  'trt-world': 'https://tv-trtworld.medya.trt.com.tr/master.m3u8',
  'sky-news-arabia': 'https://stream.skynewsarabia.com/hls/sna.m3u8',
  'al-hadath': 'https://av.alarabiya.net/alarabiapublish/alhadath.smil/playlist.m3u8',
  rt: 'https://rt-glb.rttv.com/live/rtnews/playlist.m3u8',
  'abc-news-au': 'https://abc-iview-mediapackagestreams-2.akamaized.net/out/v1/6e1cc6d25ec0480ea099a5399d73bc4b/index.m3u8',
  'bbc-news': 'https://vs-hls-push-ww-live.akamaized.net/x=4/i=urn:bbc:pips:service:bbc_news_channel_hd/t=3840/v=pv14/b=5070016/main.m3u8',
  tagesschau24: 'https://tagesschau.akamaized.net/hls/live/2020115/tagesschau/tagesschau_1/master.m3u8',
  'india-today': 'https://indiatodaylive.akamaized.net/hls/live/2014320/indiatoday/indiatodaylive/playlist.m3u8',
  'kan-11': 'https://kan11.media.kan.org.il/hls/live/2024514/2024514/master.m3u8',
  'tv5monde-info': 'https://ott.tv5monde.com/Content/HLS/Live/channel(info)/variant.m3u8',
  'arise-news': 'https://liveedge-arisenews.visioncdn.com/live-hls/arisenews/arisenews/arisenews_web/master.m3u8',
  'nhk-world': 'https://nhkwlive-ojp.akamaized.net/hls/live/2003459/nhkwlive-ojp-en/index.m3u8',
  'cbc-news': 'https://cbcnewshd-f.akamaihd.net/i/cbcnews_1@8981/index_2500_av-p.m3u8',
  'record-news': 'https://stream.ads.ottera.tv/playlist.m3u8?network_id=2116',
  'abp-news': 'https://abplivetv.akamaized.net/hls/live/2043010/hindi/master.m3u8',
  nrk1: 'https://nrk1-live.akamaized.net/hls/live/nrk1/nrk1/master.m3u8',
  'aljazeera-balkans': 'https://live-hls-web-ajb.getaj.net/AJB/index.m3u8',
  'sabc-news': 'https://sabconetanw.cdn.mangomolo.com/news/smil:news.stream.smil/playlist.m3u8',
  'arirang-news': 'https://amdlive-ch01-ctnd-com.akamaized.net/arirang_1ch/smil:arirang_1ch.smil/playlist.m3u8',
  'fox-news': 'https://fox-foxnewsnow-samsungus.amagi.tv/playlist.m3u8',
};

/** Playlists whose host refuses cross-origin players: played only on the desktop, through the local API. */
export const PROXIED_STREAMS: Readonly<Record<string, string>> = {
  cnbc: 'https://cnbc-live.akamaized.net/hls/live/2031282/cnbc/master.m3u8',
};

/** Host names (lower-case) of every playlist above: the local proxy's built-in allow-list. */
export const STREAM_HOSTS: readonly string[] = [...new Set(
  [...Object.values(DIRECT_STREAMS), ...Object.values(PROXIED_STREAMS)].map((address) => new URL(address).hostname.toLowerCase()),
)];

export const HLS_MIME = 'application/vnd.apple.mpegurl';
/** A stream that failed is not tried again for this long; the embed page plays meanwhile. */
export const STREAM_COOLDOWN_MS = 300_000;

/** Whether this engine plays HLS in a plain video element (WebKitGTK only with the GStreamer HLS plugin). */
export function canPlayHls(video: Pick<HTMLVideoElement, 'canPlayType'> = document.createElement('video')): boolean {
  try {
    return video.canPlayType(HLS_MIME) !== '';
  } catch {
    return false;
  }
}

/** The local API's proxy address for a playlist. */
export const proxiedStreamUrl = (address: string, port: number) => `http://127.0.0.1:${port}/api/hls-proxy?url=${encodeURIComponent(address)}`;

/**
 * Whether a stream address may be handed to the video element: any https address, or the local proxy on
 * exactly this port. Host and port are compared after parsing, so "http://127.0.0.1.example" or another
 * loopback port never pass as the local API.
 */
export function isPlayableStreamUrl(address: string, port: number): boolean {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.protocol === 'https:') return true;
  return url.protocol === 'http:' && url.hostname === '127.0.0.1' && url.port === String(port) && url.pathname === '/api/hls-proxy' && !url.username && !url.password;
}

export interface StreamContext {
  desktop: boolean;
  port: number;
  hlsPlayable: boolean;
  now: number;
  /** Channel id → time its stream failed. */
  failedAt: ReadonlyMap<string, number>;
}

/**
 * The address the video element plays for a channel, or null when the channel goes through the embed page:
 * no playlist, HLS not playable here, or a failure less than the cool-down ago. On the desktop every playlist
 * goes through the local proxy (allow-listed hosts only); elsewhere only the direct ones play, straight.
 */
export function streamFor(channelId: string, ctx: StreamContext): string | null {
  if (!ctx.hlsPlayable) return null;
  const failed = ctx.failedAt.get(channelId);
  if (failed !== undefined && ctx.now - failed < STREAM_COOLDOWN_MS) return null;
  const direct = DIRECT_STREAMS[channelId];
  const proxied = PROXIED_STREAMS[channelId];
  const address = ctx.desktop ? (direct ?? proxied) : direct;
  if (!address) return null;
  const url = ctx.desktop ? proxiedStreamUrl(address, ctx.port) : address;
  return isPlayableStreamUrl(url, ctx.port) ? url : null;
}

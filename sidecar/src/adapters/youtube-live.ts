// /api/youtube/live: whether a channel is live right now, read from the channel's public "/live" page, and the
// name and title of a single video from the public oEmbed answer. Pages change shape without notice, so every
// field is looked for in more than one place and anything unreadable simply counts as "not live".
import { HttpError } from '../http/reply';
import { Provider, UpstreamError } from './provider';
import type { AdapterFactory } from './registry';

const PATH = '/api/youtube/live';
const HANDLE = /^@[A-Za-z0-9_.-]{3,30}$/;
const VIDEO_ID = /^[A-Za-z0-9_-]{11}$/;

export interface LiveStatus {
  videoId: string | null;
  hlsUrl: string | null;
  channelExists: boolean;
  channelName: string;
  isLive: boolean;
}

const ENTITIES: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", '#39': "'", '#x27': "'" };
const decodeEntities = (s: string) => s.replace(/&(amp|lt|gt|quot|apos|#39|#x27);/g, (_m, name: string) => ENTITIES[name]!);

/** A JSON string literal's content as text; null when it does not decode. */
function jsonString(raw: string | undefined): string | null {
  if (raw === undefined) return null;
  try {
    const value: unknown = JSON.parse(`"${raw}"`);
    return typeof value === 'string' ? value : null;
  } catch {
    return null;
  }
}

const firstJsonField = (page: string, field: string): string | null =>
  jsonString(new RegExp(`"${field}"\\s*:\\s*"((?:[^"\\\\]|\\\\.){0,2000})"`).exec(page)?.[1]);

const metaContent = (page: string, attr: string, key: string): string | null => {
  const tag = new RegExp(`<(?:meta|link)[^>]*${attr}="${key}"[^>]*>`, 'i').exec(page)?.[0];
  const content = tag && /\s(?:content|href)="([^"]{0,2000})"/i.exec(tag)?.[1];
  return content ? decodeEntities(content) : null;
};

/** Reads a channel's "/live" page: the live video (from the canonical address or the player data), its stream. */
export function parseLivePage(page: string): Omit<LiveStatus, 'channelExists'> {
  const canonical = metaContent(page, 'rel', 'canonical') ?? '';
  const canonicalId = /[?&]v=([A-Za-z0-9_-]{11})(?:&|$)/.exec(canonical)?.[1] ?? null;
  const playerId = firstJsonField(page, 'videoId');
  const videoId = canonicalId ?? (playerId && VIDEO_ID.test(playerId) ? playerId : null);
  const liveFlag = /"isLiveNow"\s*:\s*true/.test(page) || /"isLive"\s*:\s*true/.test(page);
  const isLive = Boolean(videoId && liveFlag);
  const hls = firstJsonField(page, 'hlsManifestUrl');
  const name =
    firstJsonField(page, 'ownerChannelName') ?? firstJsonField(page, 'author') ?? metaContent(page, 'itemprop', 'name') ?? metaContent(page, 'property', 'og:title') ?? '';
  return {
    videoId: isLive ? videoId : null,
    hlsUrl: isLive && hls && /^https:\/\//.test(hls) ? hls : null,
    channelName: name.trim().slice(0, 200),
    isLive,
  };
}

export const youtubeLiveAdapter: AdapterFactory = ({ config }) => {
  const site = new Provider(
    // Live pages run to a megabyte or two; a live status is good for five minutes.
    { name: 'YouTube', baseUrlEnv: 'ORVANE_YOUTUBE_BASE_URL', defaultBaseUrl: 'https://www.youtube.com', timeoutMs: 10_000, concurrency: 3, ttlMs: 5 * 60_000, maxBytes: 6 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  // Without these the page may be a consent or language interstitial instead of the channel.
  const headers = { 'accept-language': 'en-US,en;q=0.8', cookie: 'CONSENT=YES+1' };

  async function channelStatus(handle: string): Promise<LiveStatus & { error?: string; upstreamUnavailable?: boolean }> {
    try {
      const page = await site.getText(`/${encodeURIComponent(handle).replace(/%40/g, '@')}/live`, { headers });
      return { ...parseLivePage(page), channelExists: true };
    } catch (err) {
      if (err instanceof UpstreamError && err.status === 404) {
        return { videoId: null, hlsUrl: null, channelExists: false, channelName: '', isLive: false };
      }
      return { videoId: null, hlsUrl: null, channelExists: false, channelName: '', isLive: false, error: (err as Error).message, upstreamUnavailable: true };
    }
  }

  async function videoInfo(videoId: string): Promise<{ channelName: string; title: string; error?: string }> {
    const watch = `https://www.youtube.com/watch?v=${videoId}`;
    try {
      const body = await site.getJson<Record<string, unknown>>(`/oembed?url=${encodeURIComponent(watch)}&format=json`, { headers, ttlMs: 60 * 60_000 });
      const str = (v: unknown) => (typeof v === 'string' ? v.trim().slice(0, 300) : '');
      return { channelName: str(body.author_name), title: str(body.title) };
    } catch (err) {
      return { channelName: '', title: '', error: (err as Error).message };
    }
  }

  return {
    name: 'youtube-live',
    handlers: {
      [PATH]: async (values) => {
        const videoId = String(values.videoId ?? '').trim();
        const channel = String(values.channel ?? '').trim();
        if (videoId) {
          if (!VIDEO_ID.test(videoId)) throw new HttpError(400, 'videoId must be 11 letters, digits, "_" or "-"', { field: 'videoId' });
          return videoInfo(videoId);
        }
        if (!channel) throw new HttpError(400, 'Give a channel handle or a videoId', { field: 'channel' });
        const handle = channel.startsWith('@') ? channel : `@${channel}`;
        if (!HANDLE.test(handle)) throw new HttpError(400, 'channel must be "@" and 3 to 30 letters, digits, "_", "." or "-"', { field: 'channel' });
        return channelStatus(handle);
      },
    },
  };
};

// Channel posts from the public web preview of Telegram channels (https://t.me/s/<channel>, no key). Which
// channels are read, and the topic of each, is configuration: ORVANE_TELEGRAM_CHANNELS, a comma list of
// "<channel>:<topic>" (topic one of breaking, conflict, alerts, osint, politics, middleeast). With no channel
// configured the answer is `enabled: false` ("relay not active"). Post text is reduced to plain text here;
// the interface escapes it again before display.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';

const PATH = '/api/telegram-feed';
const TOPICS = new Set(['breaking', 'conflict', 'alerts', 'osint', 'politics', 'middleeast']);

export function channelsFrom(setting: string | undefined): { channel: string; topic: string }[] {
  return (setting ?? '').split(',').map((s) => s.trim()).filter(Boolean).flatMap((entry) => {
    const [channel, topic] = entry.split(':').map((x) => x.trim());
    return channel && /^[A-Za-z0-9_]{3,64}$/.test(channel) ? [{ channel, topic: TOPICS.has(topic ?? '') ? topic! : 'osint' }] : [];
  });
}

const ENTITIES: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ' };
export function plainText(html: string): string {
  return html
    .replace(/<br\s*\/?>/gi, '\n')
    .replace(/<[^>]*>/g, '')
    .replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (m, e: string) => {
      if (e[0] === '#') {
        const code = e[1] === 'x' || e[1] === 'X' ? parseInt(e.slice(2), 16) : Number(e.slice(1));
        return Number.isFinite(code) && code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : '';
      }
      return ENTITIES[e.toLowerCase()] ?? m;
    })
    .replace(/[ \t]+/g, ' ')
    .trim();
}

/** The posts of one channel page, oldest first as the page lists them. */
export function parseChannelPage(html: string, channel: string, topic: string) {
  const title = /<meta property="og:title" content="([^"]*)"/.exec(html)?.[1];
  const channelTitle = title ? plainText(title) : channel;
  const items = [];
  for (const block of html.split(/(?=<div class="tgme_widget_message_wrap)/).slice(1)) {
    const post = /data-post="([A-Za-z0-9_]+)\/(\d+)"/.exec(block);
    if (!post || post[1]!.toLowerCase() !== channel.toLowerCase()) continue;
    const textHtml = /<div class="tgme_widget_message_text[^"]*"[^>]*>([\s\S]*?)<\/div>/.exec(block)?.[1] ?? '';
    const text = plainText(textHtml).slice(0, 4000);
    const ts = Date.parse(/<time[^>]*datetime="([^"]+)"/.exec(block)?.[1] ?? '');
    if (!text) continue;
    items.push({ ts: Number.isFinite(ts) ? ts : 0, url: `https://t.me/${channel}/${post[2]}`, channel, channelTitle, topic, text });
  }
  return items;
}

export const telegramAdapter: AdapterFactory = ({ config }) => {
  const telegram = new Provider(
    { name: 'Telegram', baseUrlEnv: 'ORVANE_TELEGRAM_BASE_URL', defaultBaseUrl: 'https://t.me', timeoutMs: 10_000, concurrency: 4, ttlMs: 60_000, maxBytes: 4 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  const channels = channelsFrom(process.env.ORVANE_TELEGRAM_CHANNELS);

  return {
    name: 'telegram',
    handlers: {
      [PATH]: async (values) => {
        if (channels.length === 0) return { enabled: false, items: [] };
        const pages = await Promise.all(channels.map(({ channel, topic }) =>
          telegram.getText(`/s/${channel}`).then((html) => parseChannelPage(html, channel, topic)).catch(() => null)));
        const failed = channels.filter((_, i) => pages[i] === null).map((c) => c.channel);
        const limit = Math.min(Number(values.limit) || 50, 500);
        const items = pages.flatMap((p) => p ?? []).sort((a, b) => b.ts - a.ts).slice(0, limit);
        return { enabled: true, items, ...(failed.length ? { failedChannels: failed } : {}), ...(failed.length === channels.length ? { upstreamUnavailable: true } : {}) };
      },
    },
  };
};

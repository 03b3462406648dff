// Streams live playlists from allow-listed hosts, and the segments, keys and variant playlists those playlists
// name (often on a CDN host of their own), for the live-news player. Playlists are rewritten so every URI they
// name comes back through this path; an address is served only when its host is allow-listed or an allowed
// playlist named it recently. Public addresses only, GET only, with size and time caps: never an open proxy.
import { FetchError, openGuarded } from '../net/safe-fetch';
import { HttpError, validationError } from '../http/reply';
import type { Route } from '../routes/types';

const MAX_PLAYLIST_BYTES = 2 * 1024 * 1024;
/** A live segment is a few seconds of video: far below this even at high bitrates. */
export const MAX_SEGMENT_BYTES = 64 * 1024 * 1024;
const IDLE_TIMEOUT_MS = 30_000;
/** Whole-transfer cap of one segment, so a trickling host cannot hold a connection for ever. */
const SEGMENT_DEADLINE_MS = 120_000;
/** How long an address named by an allowed playlist stays fetchable (live playlists are re-read every few seconds). */
const NAMED_TTL_MS = 10 * 60_000;
const NAMED_MAX = 20_000;

const DEFAULT_PORTS: Record<string, string> = { 'http:': '80', 'https:': '443' };

/**
 * Whether a stream address may go through the proxy: a listed host name on its scheme's default port, or a
 * listed "host:port" on exactly that port. A bare host name never opens its other ports (a debug console or
 * an admin service on the same machine is not a stream).
 */
export function streamAddressAllowed(target: URL, allowedHosts: ReadonlySet<string>): boolean {
  const hostname = target.hostname.toLowerCase();
  // URL leaves the port empty when it is the scheme's default.
  const port = target.port || DEFAULT_PORTS[target.protocol];
  if (!port) return false;
  return allowedHosts.has(`${hostname}:${port}`) || (!target.port && allowedHosts.has(hostname));
}

function isPlaylist(url: string, contentType: string): boolean {
  return /mpegurl/i.test(contentType) || /\.m3u8?(\?|$)/i.test(new URL(url).pathname);
}

/**
 * Addresses named by playlists from allowed hosts, with the time they were last named. Insertion order is
 * refreshed on every naming, so the oldest entries go first when the map is full.
 */
export class NamedAddresses {
  private readonly named = new Map<string, number>();
  constructor(private readonly ttlMs = NAMED_TTL_MS, private readonly max = NAMED_MAX) {}

  add(href: string, now = Date.now()): void {
    this.named.delete(href);
    this.named.set(href, now);
    while (this.named.size > this.max) this.named.delete(this.named.keys().next().value!);
  }

  has(href: string, now = Date.now()): boolean {
    const at = this.named.get(href);
    if (at === undefined) return false;
    if (now - at > this.ttlMs) {
      this.named.delete(href);
      return false;
    }
    return true;
  }
}

const namedByPlaylists = new NamedAddresses();

/** The absolute http(s) address a playlist line names, or null (other schemes are dropped, not proxied). */
function resolveUri(uri: string, base: string): string | null {
  try {
    const url = new URL(uri, base);
    return url.protocol === 'https:' || url.protocol === 'http:' ? url.href : null;
  } catch {
    return null;
  }
}

/**
 * Rewrites every URI line and URI="..." attribute of a playlist to come back through the proxy, and reports
 * each absolute address it named. A line naming no usable address is dropped.
 */
export function rewritePlaylist(text: string, base: string, onNamed: (href: string) => void = () => {}): string {
  const proxied = (uri: string) => {
    const href = resolveUri(uri, base);
    if (!href) return null;
    onNamed(href);
    return `/api/hls-proxy?url=${encodeURIComponent(href)}`;
  };
  return text
    .split(/\r?\n/)
    .flatMap((line) => {
      const trimmed = line.trim();
      if (!trimmed) return [line];
      if (trimmed.startsWith('#')) return [line.replace(/URI="([^"]+)"/g, (_m, uri: string) => `URI="${proxied(uri) ?? ''}"`)];
      const rewritten = proxied(trimmed);
      return rewritten === null ? [] : [rewritten];
    })
    .join('\n');
}

export const hlsProxyRoute: Route = {
  path: '/api/hls-proxy',
  method: 'GET',
  access: 'public',
  async handle({ values, config, res, req }) {
    const raw = values.url as string;
    let target: URL;
    try {
      target = new URL(raw);
    } catch {
      throw validationError([{ field: 'url', description: 'must be an absolute http(s) address' }]);
    }
    if (target.protocol !== 'https:' && target.protocol !== 'http:') {
      throw validationError([{ field: 'url', description: 'must be an absolute http(s) address' }]);
    }
    if (!streamAddressAllowed(target, config.hlsAllowedHosts) && !namedByPlaylists.has(target.href)) {
      throw new HttpError(403, `Streams from ${target.host} are not allowed through the local proxy`);
    }
    let upstream;
    try {
      upstream = await openGuarded(target.href, {
        timeoutMs: 15_000,
        maxBytes: MAX_SEGMENT_BYTES,
        allowOrigins: config.fetchAllowOrigins,
        maxRedirects: 0,
      });
    } catch (err) {
      if (err instanceof FetchError && err.kind === 'blocked') throw new HttpError(403, err.message);
      throw new HttpError(502, `Stream unavailable: ${(err as Error).message}`);
    }
    const contentType = String(upstream.headers['content-type'] ?? 'application/octet-stream');
    if (upstream.status < 200 || upstream.status >= 300) {
      upstream.abort();
      upstream.releaseDeadline();
      throw new HttpError(502, `Stream host answered HTTP ${upstream.status}`);
    }
    if (isPlaylist(upstream.url, contentType)) {
      const chunks: Buffer[] = [];
      let total = 0;
      for await (const chunk of upstream.body as AsyncIterable<Buffer>) {
        total += chunk.length;
        if (total > MAX_PLAYLIST_BYTES) {
          upstream.abort();
          upstream.releaseDeadline();
          throw new HttpError(502, 'Playlist is too large');
        }
        chunks.push(chunk);
      }
      upstream.releaseDeadline();
      const text = rewritePlaylist(Buffer.concat(chunks).toString('utf8'), upstream.url, (href) => namedByPlaylists.add(href));
      return { body: text, contentType: 'application/vnd.apple.mpegurl', headers: { 'cache-control': 'no-store' } };
    }
    // Segments: streamed as they arrive; an upstream that stalls for the idle time, runs past the whole-transfer
    // deadline or sends more than the size cap is cut off (the player sees a broken segment, never a hang).
    upstream.releaseDeadline();
    const declared = Number(upstream.headers['content-length']);
    if (!upstream.headers['content-encoding'] && Number.isFinite(declared) && declared > MAX_SEGMENT_BYTES) {
      upstream.abort();
      throw new HttpError(502, 'Stream segment is too large');
    }
    res.writeHead(200, { 'content-type': contentType, 'cache-control': 'no-store' });
    const idle = () => upstream.abort();
    let timer = setTimeout(idle, IDLE_TIMEOUT_MS);
    const deadline = setTimeout(idle, SEGMENT_DEADLINE_MS);
    let total = 0;
    upstream.body.on('data', (chunk: Buffer) => {
      clearTimeout(timer);
      total += chunk.length;
      if (total > MAX_SEGMENT_BYTES) {
        upstream.abort();
        res.destroy();
        return;
      }
      timer = setTimeout(idle, IDLE_TIMEOUT_MS);
    });
    req.on('close', () => upstream.abort());
    await new Promise<void>((resolve) => {
      upstream.body.pipe(res);
      upstream.body.on('end', resolve);
      upstream.body.on('error', () => {
        res.destroy();
        resolve();
      });
      res.on('close', resolve);
    });
    clearTimeout(timer);
    clearTimeout(deadline);
    return { streamed: true, status: 200 };
  },
};

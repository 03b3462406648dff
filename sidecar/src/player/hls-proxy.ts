// Streams live playlists and their segments from allow-listed hosts for channels that refuse cross-origin
// playback. Playlists are rewritten so every URI they name comes back through this path (and so through the
// same allow-list); anything else is streamed through unchanged. It is never an open proxy.
import { FetchError, openGuarded } from '../net/safe-fetch';
import { HttpError, validationError } from '../http/reply';
import type { Route } from '../routes/types';

const MAX_PLAYLIST_BYTES = 2 * 1024 * 1024;
const IDLE_TIMEOUT_MS = 30_000;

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

function proxied(uri: string, base: string): string {
  return `/api/hls-proxy?url=${encodeURIComponent(new URL(uri, base).href)}`;
}

/** Rewrites every URI line and URI="..." attribute of a playlist to come back through the proxy. */
export function rewritePlaylist(text: string, base: string): string {
  return text
    .split(/\r?\n/)
    .map((line) => {
      const trimmed = line.trim();
      if (!trimmed) return line;
      if (trimmed.startsWith('#')) return line.replace(/URI="([^"]+)"/g, (_m, uri: string) => `URI="${proxied(uri, base)}"`);
      return proxied(trimmed, base);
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
    if (!streamAddressAllowed(target, config.hlsAllowedHosts)) {
      throw new HttpError(403, `Streams from ${target.host} are not allowed through the local proxy`);
    }
    let upstream;
    try {
      upstream = await openGuarded(target.href, {
        timeoutMs: 15_000,
        maxBytes: Number.MAX_SAFE_INTEGER,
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
      const text = rewritePlaylist(Buffer.concat(chunks).toString('utf8'), upstream.url);
      return { body: text, contentType: 'application/vnd.apple.mpegurl', headers: { 'cache-control': 'no-store' } };
    }
    // Segments: streamed as they arrive; an upstream that stalls for the idle time is cut off.
    upstream.releaseDeadline();
    res.writeHead(200, { 'content-type': contentType, 'cache-control': 'no-store' });
    const idle = () => upstream.abort();
    let timer = setTimeout(idle, IDLE_TIMEOUT_MS);
    upstream.body.on('data', () => {
      clearTimeout(timer);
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
    return { streamed: true, status: 200 };
  },
};

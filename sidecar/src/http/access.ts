// Who may talk to the local API: the bearer token (compared in constant time) and the browser origins allowed
// to read answers (the host's custom scheme and loopback pages). Host names are checked too, so a web page
// that rebinds its own DNS name to 127.0.0.1 cannot reach the unauthenticated player paths.
import { createHash, timingSafeEqual } from 'node:crypto';
import type { IncomingMessage, ServerResponse } from 'node:http';

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

/** True when the Authorization header carries exactly the expected bearer token. */
export function hasValidToken(req: IncomingMessage, expected: string): boolean {
  if (!expected) return false;
  const header = req.headers.authorization ?? '';
  const match = /^Bearer\s+(\S+)\s*$/i.exec(header);
  const presented = match ? match[1]! : '';
  // Equal-length digests make the comparison time independent of where the texts differ and of their lengths.
  const a = createHash('sha256').update(presented).digest();
  const b = createHash('sha256').update(expected).digest();
  return timingSafeEqual(a, b) && presented.length > 0;
}

export function isAllowedOrigin(origin: string): boolean {
  if (origin === 'orvane://localhost') return true;
  try {
    const url = new URL(origin);
    return (url.protocol === 'http:' || url.protocol === 'https:') && LOOPBACK_HOSTS.has(url.hostname) && url.pathname === '/';
  } catch {
    return false;
  }
}

/** True when the Host header names a loopback host (any port), or is absent (non-browser clients). */
export function isLoopbackHost(req: IncomingMessage): boolean {
  const host = req.headers.host;
  if (!host) return true;
  const name = host.startsWith('[') ? host.slice(0, host.indexOf(']') + 1) : host.split(':')[0]!;
  return LOOPBACK_HOSTS.has(name.toLowerCase());
}

/** Adds CORS headers for an allowed origin; answers false when the request's origin is not allowed. */
export function applyCors(req: IncomingMessage, res: ServerResponse): boolean {
  const origin = req.headers.origin;
  res.setHeader('vary', 'Origin');
  if (!origin) return true;
  if (!isAllowedOrigin(origin)) return false;
  res.setHeader('access-control-allow-origin', origin);
  res.setHeader('access-control-expose-headers', 'content-type, x-orvane-cache');
  return true;
}

export function answerPreflight(req: IncomingMessage, res: ServerResponse): number {
  const origin = req.headers.origin ?? '';
  if (!isAllowedOrigin(origin)) {
    res.writeHead(403, { 'content-type': 'application/json; charset=utf-8', vary: 'Origin' });
    res.end(JSON.stringify({ error: 'Origin not allowed' }));
    return 403;
  }
  res.writeHead(204, {
    'access-control-allow-origin': origin,
    'access-control-allow-methods': 'GET, POST, DELETE, OPTIONS',
    'access-control-allow-headers': 'Authorization, Content-Type',
    'access-control-allow-private-network': 'true',
    'access-control-max-age': '600',
    vary: 'Origin',
  });
  res.end();
  return 204;
}

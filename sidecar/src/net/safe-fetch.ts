// Outbound HTTP for every adapter: http(s) only, addresses checked after DNS resolution (inside the socket's
// own lookup, so a second resolution cannot swap in a private address), redirects re-checked hop by hop,
// an overall deadline, and a cap on the decompressed body so a hostile upstream cannot exhaust memory.
import http, { type IncomingHttpHeaders, type IncomingMessage } from 'node:http';
import https from 'node:https';
import dns, { type LookupAddress } from 'node:dns';
import { isIP } from 'node:net';
import { Readable } from 'node:stream';
import zlib from 'node:zlib';
import { isPublicAddress } from './address-policy';

export type FetchFailure = 'invalid-url' | 'blocked' | 'timeout' | 'too-large' | 'network';

export class FetchError extends Error {
  constructor(message: string, readonly kind: FetchFailure) {
    super(message);
    this.name = 'FetchError';
  }
}

export interface SafeFetchOptions {
  timeoutMs: number;
  maxBytes: number;
  /** Origins that may be reached even though they resolve to loopback or private addresses (test fixtures). */
  allowOrigins: ReadonlySet<string>;
  headers?: Record<string, string>;
  maxRedirects?: number;
  signal?: AbortSignal;
  /** GET unless given; a body is sent only with POST (token requests), and redirects then are not followed. */
  method?: 'GET' | 'POST';
  body?: string;
}

export interface FetchedResponse {
  url: string;
  status: number;
  headers: IncomingHttpHeaders;
  body: Buffer;
}

export interface OpenedResponse {
  url: string;
  status: number;
  headers: IncomingHttpHeaders;
  /** Decompressed body stream. */
  body: Readable;
  /** Cancels the deadline timer; call once the caller takes over the stream's lifetime. */
  releaseDeadline(): void;
  abort(): void;
  /** True once the deadline (or the caller) has aborted the request. */
  aborted(): boolean;
}

const USER_AGENT = 'Mozilla/5.0 (X11; Linux x86_64) OrvaneLocalApi/1.0';

/** Parses and checks an outbound address; throws a FetchError naming the problem. */
export function checkOutboundUrl(raw: string, allowOrigins: ReadonlySet<string>): URL {
  let url: URL;
  try {
    url = new URL(raw);
  } catch {
    throw new FetchError('Not a valid absolute URL', 'invalid-url');
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') {
    throw new FetchError('Only http and https addresses can be fetched', 'invalid-url');
  }
  if (url.username || url.password) throw new FetchError('Addresses with credentials are not fetched', 'invalid-url');
  const host = url.hostname.replace(/^\[|\]$/g, '');
  if (isIP(host) && !allowOrigins.has(url.origin) && !isPublicAddress(host)) {
    throw new FetchError(`Refused to fetch a private or reserved address (${host})`, 'blocked');
  }
  return url;
}

function guardedLookup(allowPrivate: boolean) {
  return (
    hostname: string,
    options: { family?: number; all?: boolean },
    callback: (err: NodeJS.ErrnoException | null, address: string | LookupAddress[], family?: number) => void,
  ): void => {
    dns.lookup(hostname, { all: true, family: options.family ?? 0 }, (err, addresses) => {
      if (err) return callback(err, '');
      const usable = allowPrivate ? addresses : addresses.filter((a) => isPublicAddress(a.address));
      if (usable.length === 0) {
        const refusal: NodeJS.ErrnoException = new Error(`${hostname} resolves only to private or reserved addresses`);
        refusal.code = 'EREFUSEDPRIVATE';
        return callback(refusal, '');
      }
      if (options.all) callback(null, usable);
      else callback(null, usable[0]!.address, usable[0]!.family);
    });
  };
}

function decompressed(res: IncomingMessage): Readable {
  const encoding = String(res.headers['content-encoding'] ?? '').trim().toLowerCase();
  if (encoding === 'gzip' || encoding === 'x-gzip') return res.pipe(zlib.createGunzip());
  if (encoding === 'deflate') return res.pipe(zlib.createInflate());
  if (encoding === 'br') return res.pipe(zlib.createBrotliDecompress());
  return res;
}

function requestOnce(url: URL, options: SafeFetchOptions, signal: AbortSignal): Promise<IncomingMessage> {
  const allowPrivate = options.allowOrigins.has(url.origin);
  const transport = url.protocol === 'https:' ? https : http;
  return new Promise((resolve, reject) => {
    const req = transport.request(url, {
      method: options.method ?? 'GET',
      headers: { 'user-agent': USER_AGENT, 'accept-encoding': 'gzip, deflate, br', ...options.headers },
      lookup: guardedLookup(allowPrivate) as never,
      signal,
    });
    req.on('response', resolve);
    req.on('error', (err: NodeJS.ErrnoException) => {
      if (err.code === 'EREFUSEDPRIVATE') reject(new FetchError(`Refused: ${err.message}`, 'blocked'));
      else if (signal.aborted) reject(new FetchError('Upstream did not answer in time', 'timeout'));
      else reject(new FetchError(`Upstream request failed: ${err.code ?? err.message}`, 'network'));
    });
    req.end(options.method === 'POST' ? options.body : undefined);
  });
}

/** Opens a guarded request (GET unless told otherwise), following up to `maxRedirects` redirects; the body is left for the caller to read. */
export async function openGuarded(raw: string, options: SafeFetchOptions): Promise<OpenedResponse> {
  const controller = new AbortController();
  const onOuterAbort = () => controller.abort();
  options.signal?.addEventListener('abort', onOuterAbort, { once: true });
  const timer = setTimeout(() => controller.abort(), options.timeoutMs);
  const releaseDeadline = () => {
    clearTimeout(timer);
    options.signal?.removeEventListener('abort', onOuterAbort);
  };
  try {
    let url = checkOutboundUrl(raw, options.allowOrigins);
    for (let hop = 0; ; hop++) {
      const res = await requestOnce(url, options, controller.signal);
      const location = res.headers.location;
      if (res.statusCode && res.statusCode >= 300 && res.statusCode < 400 && location) {
        res.resume();
        const maxRedirects = options.method === 'POST' ? 0 : (options.maxRedirects ?? 3);
        if (hop >= maxRedirects) throw new FetchError('Too many redirects', 'network');
        url = checkOutboundUrl(new URL(location, url).href, options.allowOrigins);
        continue;
      }
      const body = decompressed(res);
      body.on('error', () => undefined);
      return {
        url: url.href,
        status: res.statusCode ?? 0,
        headers: res.headers,
        body,
        releaseDeadline,
        abort: () => controller.abort(),
        aborted: () => controller.signal.aborted,
      };
    }
  } catch (err) {
    releaseDeadline();
    if (err instanceof FetchError) throw err;
    if (controller.signal.aborted) throw new FetchError('Upstream did not answer in time', 'timeout');
    throw new FetchError(`Upstream request failed: ${(err as Error).message}`, 'network');
  }
}

/** Fetches a whole body (decompressed) under the deadline and size cap. */
export async function safeFetch(raw: string, options: SafeFetchOptions): Promise<FetchedResponse> {
  const opened = await openGuarded(raw, options);
  const declared = Number(opened.headers['content-length']);
  if (!opened.headers['content-encoding'] && Number.isFinite(declared) && declared > options.maxBytes) {
    opened.abort();
    opened.releaseDeadline();
    throw new FetchError(`Upstream body exceeds ${options.maxBytes} bytes`, 'too-large');
  }
  const chunks: Buffer[] = [];
  let total = 0;
  try {
    for await (const chunk of opened.body as AsyncIterable<Buffer>) {
      total += chunk.length;
      if (total > options.maxBytes) {
        opened.abort();
        throw new FetchError(`Upstream body exceeds ${options.maxBytes} bytes`, 'too-large');
      }
      chunks.push(chunk);
    }
  } catch (err) {
    if (err instanceof FetchError) throw err;
    // Depending on timing, a deadline that cuts a body short surfaces as the socket's "aborted" error rather
    // than an AbortError; either way it is the deadline.
    if ((err as Error).name === 'AbortError' || opened.aborted()) throw new FetchError('Upstream did not answer in time', 'timeout');
    throw new FetchError(`Upstream body broke off: ${(err as Error).message}`, 'network');
  } finally {
    opened.releaseDeadline();
  }
  return { url: opened.url, status: opened.status, headers: opened.headers, body: Buffer.concat(chunks, total) };
}

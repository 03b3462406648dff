// One paced queue for every call to GDELT in this process: the service asks for one request every 5 seconds,
// so the article search and the tension pairs share the spacing instead of each keeping its own.
import { ConcurrencyLimiter } from '../../../ui/services/concurrency-limiter';
import { FetchError, safeFetch } from '../net/safe-fetch';

const MAX_WAITING = 2;
const UNREACHABLE_BACKOFF_MS = 30_000;

export class GdeltBusy extends Error {}

function intEnv(name: string, fallback: number): number {
  const n = Number(process.env[name]);
  return Number.isInteger(n) && n >= 0 && n <= 60_000 ? n : fallback;
}

export interface GdeltPacer {
  base: string;
  /** `maxWaiting`: how many calls may queue before this one is refused with GdeltBusy. */
  fetch(url: string, maxWaiting?: number): Promise<{ status: number; text: string }>;
}

let shared: GdeltPacer | null = null;

export function gdeltPacer(allowOrigins: ReadonlySet<string>): GdeltPacer {
  if (shared) return shared;
  const base = (process.env.ORVANE_GDELT_BASE_URL || 'https://api.gdeltproject.org').replace(/\/+$/, '');
  const spacingMs = intEnv('ORVANE_GDELT_SPACING_MS', 5000);
  const timeoutMs = intEnv('ORVANE_GDELT_TIMEOUT_MS', 15_000) || 15_000;
  const limiter = new ConcurrencyLimiter(1);
  let lastCallAt = 0;
  let unreachableUntil = 0;
  shared = {
    base,
    async fetch(url, maxWaiting = MAX_WAITING) {
      // Each waiting search holds one of the window's few connections to this server, so the queue stays short,
      // and while the service cannot be reached at all nothing waits for its turn only to fail.
      if (Date.now() < unreachableUntil) throw new FetchError('GDELT unreachable (recent network failure)', 'network');
      if (limiter.pending >= maxWaiting) throw new GdeltBusy();
      return limiter.run(async () => {
        if (Date.now() < unreachableUntil) throw new FetchError('GDELT unreachable (recent network failure)', 'network');
        const wait = lastCallAt + spacingMs - Date.now();
        if (wait > 0) await new Promise((r) => setTimeout(r, wait));
        lastCallAt = Date.now();
        try {
          const res = await safeFetch(url, { timeoutMs, maxBytes: 4 * 1024 * 1024, allowOrigins, headers: { Accept: 'application/json' } });
          return { status: res.status, text: res.body.toString('utf8') };
        } catch (err) {
          if (err instanceof FetchError && err.kind === 'network') unreachableUntil = Date.now() + UNREACHABLE_BACKOFF_MS;
          throw err;
        }
      });
    },
  };
  return shared;
}

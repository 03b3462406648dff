// The markets domain's share of the browser's connections to the API: at most three of its requests in flight,
// so a slow upstream (the sidecar waits for it) never holds every connection the shell also needs for its
// scripts, news and workers.
import { guardedCall } from '../services/guarded-call';
import { ConcurrencyLimiter } from '../services/concurrency-limiter';

export const marketRequests = new ConcurrencyLimiter(3);

/** guardedCall through the domain's limiter. */
export const limitedCall: typeof guardedCall = (options) => marketRequests.run(() => guardedCall(options));

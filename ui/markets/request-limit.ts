// The markets domain's share of the browser's connections to the API: at most three of its requests in flight,
// so a slow upstream (the sidecar waits for it) never holds every connection the shell also needs for its
// scripts, news and workers.
import { guardedCall } from '../services/guarded-call';

export class RequestLimiter {
  private active = 0;
  private readonly queue: (() => void)[] = [];

  constructor(private readonly max: number) {}

  async run<T>(task: () => Promise<T>): Promise<T> {
    if (this.active >= this.max) await new Promise<void>((resolve) => this.queue.push(resolve));
    this.active++;
    try {
      return await task();
    } finally {
      this.active--;
      this.queue.shift()?.();
    }
  }
}

export const marketRequests = new RequestLimiter(3);

/** guardedCall through the domain's limiter. */
export const limitedCall: typeof guardedCall = (options) => marketRequests.run(() => guardedCall(options));

// A provider that stops calling an upstream it cannot reach: after a network failure (no HTTP answer at all:
// name not resolved, refused, timed out) further calls fail at once for a short while instead of each
// queueing another lookup and connection attempt. HTTP error answers do not count; they carry their status.
import { Provider, UpstreamError } from './provider';

const DOWN_FOR_MS = 30_000;

export class BackoffProvider extends Provider {
  private downUntil = 0;

  override async getText(pathOrUrl: string, init: { headers?: Record<string, string>; ttlMs?: number } = {}): Promise<string> {
    if (Date.now() < this.downUntil) throw new UpstreamError(`${this.options.name} is unreachable; retrying shortly`);
    try {
      return await super.getText(pathOrUrl, init);
    } catch (err) {
      if (err instanceof UpstreamError && err.status === 0) this.downUntil = Date.now() + DOWN_FOR_MS;
      throw err;
    }
  }
}

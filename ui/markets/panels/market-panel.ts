// What every market and economy panel shares: the freshness mark (live, or cached with its age) and the
// "retrying" wait that stops when the panel is gone.
import { Panel } from '../../app/panel';
import { t } from '../../i18n';
import { formatAge } from '../format';

export class MarketPanel extends Panel {
  /** Live data, or an earlier answer shown as cached with its age (never as live). */
  markFreshness(staleSince?: number | null, now = Date.now()): void {
    if (staleSince) this.setDataBadge('cached', formatAge(now - staleSince));
    else this.setDataBadge('live');
  }

  markUnavailable(): void {
    this.setDataBadge('unavailable');
  }

  /**
   * Up to `attempts` loads, `retryMs` apart (showing "Retrying..."), until `done` accepts an answer; the last
   * answer, or null when the panel went away while waiting.
   */
  async loadWithRetries<T>(load: () => Promise<T>, done: (answer: T) => boolean, retryMs: number, attempts = 3): Promise<T | null> {
    let answer = await load();
    for (let attempt = 1; attempt < attempts && !done(answer); attempt++) {
      this.showRetrying();
      if (!(await this.wait(retryMs))) return null;
      answer = await load();
    }
    return answer;
  }

  /** Waits between retries; false when the panel was destroyed meanwhile. */
  wait(ms: number): Promise<boolean> {
    return sleepUnlessAborted(this.signal, ms);
  }
}

/** Waits `ms`; false when `signal` aborts first (its panel was destroyed meanwhile). */
export function sleepUnlessAborted(signal: AbortSignal | undefined, ms: number): Promise<boolean> {
  return new Promise((resolve) => {
    if (signal?.aborted) return resolve(false);
    const timer = setTimeout(() => resolve(!signal?.aborted), ms);
    signal?.addEventListener('abort', () => { clearTimeout(timer); resolve(false); }, { once: true });
  });
}

/** Read when shown: the language is chosen after this module loads. */
export const rateLimitedText = (): string => t('components.markets.labels.rateLimited');

// Bounds how many calls of one kind run at once; the rest wait in the order they came. The local API's outbound
// requests use it too.
export class ConcurrencyLimiter {
  private active = 0;
  private readonly waiting: (() => void)[] = [];

  constructor(readonly limit: number) {}

  async run<T>(task: () => Promise<T>): Promise<T> {
    if (this.active >= this.limit) await new Promise<void>((resolve) => this.waiting.push(resolve));
    this.active++;
    try {
      return await task();
    } finally {
      this.active--;
      this.waiting.shift()?.();
    }
  }

  /** Calls waiting for a slot. */
  get pending(): number {
    return this.waiting.length;
  }
}

// Long lists rendered in chunks: one placeholder per chunk, and only chunks near the visible part of the
// scrolling container are rendered (once each). Used by panels with hundreds of rows.
import { rafThrottle } from './dom';

export interface WindowedListOptions<T> {
  container: HTMLElement;
  chunkSize?: number;
  /** Extra visible heights rendered above and below, in multiples of the visible height. */
  bufferChunks?: number;
  renderItem(item: T, index: number): Node;
  onRendered?(): void;
}

export class WindowedList<T> {
  private items: T[] = [];
  private chunks: HTMLElement[] = [];
  private readonly rendered = new Set<number>();
  private readonly chunkSize: number;
  private readonly buffer: number;
  private readonly onScroll = rafThrottle(() => this.renderVisible());

  constructor(private readonly opts: WindowedListOptions<T>) {
    this.chunkSize = Math.max(1, opts.chunkSize ?? 10);
    this.buffer = Math.max(0, opts.bufferChunks ?? 1);
    opts.container.addEventListener('scroll', this.onScroll, { passive: true });
  }

  setItems(items: T[]): void {
    this.items = items;
    this.rendered.clear();
    this.opts.container.textContent = '';
    this.chunks = [];
    for (let start = 0; start < items.length; start += this.chunkSize) {
      const chunk = document.createElement('div');
      chunk.className = 'windowed-chunk';
      chunk.dataset.chunk = String(this.chunks.length);
      // Until rendered, a chunk holds its estimated height so the scroll range is right.
      chunk.style.minHeight = `${Math.min(this.chunkSize, items.length - start) * 24}px`;
      this.chunks.push(chunk);
      this.opts.container.append(chunk);
    }
    this.renderVisible();
  }

  /** Renders the visible chunks again (after their items changed in place). */
  refresh(): void {
    for (const index of [...this.rendered]) if (this.isNear(index)) this.renderChunk(index);
    this.renderVisible();
  }

  destroy(): void {
    this.onScroll.cancel();
    this.opts.container.removeEventListener('scroll', this.onScroll);
    this.items = [];
    this.chunks = [];
    this.rendered.clear();
  }

  private isNear(index: number): boolean {
    const container = this.opts.container;
    const chunk = this.chunks[index];
    if (!chunk) return false;
    const view = container.clientHeight;
    const top = container.scrollTop - view * this.buffer;
    const bottom = container.scrollTop + view + view * this.buffer;
    const chunkTop = chunk.offsetTop - container.offsetTop;
    const chunkBottom = chunkTop + Math.max(chunk.offsetHeight, 1);
    // Without layout (hidden panel) every chunk counts as near for the first screenful only.
    if (view === 0) return index === 0;
    return chunkBottom >= top && chunkTop <= bottom;
  }

  private renderChunk(index: number): void {
    const chunk = this.chunks[index];
    if (!chunk) return;
    const start = index * this.chunkSize;
    const nodes = this.items.slice(start, start + this.chunkSize).map((item, i) => this.opts.renderItem(item, start + i));
    chunk.replaceChildren(...nodes);
    chunk.style.minHeight = '';
    this.rendered.add(index);
  }

  private renderVisible(): void {
    let any = false;
    for (let index = 0; index < this.chunks.length; index++) {
      if (this.rendered.has(index) || !this.isNear(index)) continue;
      this.renderChunk(index);
      any = true;
    }
    if (any) this.opts.onRendered?.();
  }
}

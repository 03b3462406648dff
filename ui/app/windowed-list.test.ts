import { describe, expect, it, vi } from 'vitest';
import { WindowedList } from './windowed-list';

// jsdom has no layout: give the container and chunks the geometry a 100 px high list of 24 px rows would have.
function layout(container: HTMLElement, rowHeight = 24) {
  Object.defineProperty(container, 'clientHeight', { configurable: true, get: () => 100 });
  Object.defineProperty(container, 'offsetTop', { configurable: true, get: () => 0 });
  const proto = HTMLElement.prototype;
  vi.spyOn(proto, 'offsetTop', 'get').mockImplementation(function (this: HTMLElement) {
    const index = Number(this.dataset.chunk ?? 0);
    return this === container ? 0 : index * 10 * rowHeight;
  });
  vi.spyOn(proto, 'offsetHeight', 'get').mockImplementation(() => 10 * rowHeight);
}

describe('WindowedList', () => {
  it('renders only the chunks near the visible part, each once, and more on scroll', () => {
    const container = document.createElement('div');
    layout(container);
    const renderItem = vi.fn((n: number) => Object.assign(document.createElement('p'), { textContent: String(n) }));
    const onRendered = vi.fn();
    const list = new WindowedList({ container, chunkSize: 10, bufferChunks: 1, renderItem, onRendered });
    list.setItems(Array.from({ length: 100 }, (_, i) => i));
    expect(container.querySelectorAll('.windowed-chunk')).toHaveLength(10);
    // Visible 0..100 plus one visible height below: chunk 0 only (chunk 1 starts at 240).
    expect(renderItem).toHaveBeenCalledTimes(10);
    expect(onRendered).toHaveBeenCalledTimes(1);

    container.scrollTop = 400;
    (list as unknown as { renderVisible(): void }).renderVisible();
    expect(container.querySelector('[data-chunk="2"]')!.textContent).toContain('20');
    const calls = renderItem.mock.calls.length;
    (list as unknown as { renderVisible(): void }).renderVisible();
    expect(renderItem.mock.calls.length).toBe(calls);
    list.destroy();
    vi.restoreAllMocks();
  });
});

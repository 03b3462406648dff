import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PanelFactoryArgs } from './app-modules';
import { createLazyPanel } from './lazy-panel';
import { Panel } from './panel';

// An IntersectionObserver the test drives: `reveal()` reports every observed element as in view.
let observers: { callback: IntersectionObserverCallback; targets: Element[]; disconnected: boolean }[] = [];
function reveal(): void {
  for (const o of observers) if (!o.disconnected) o.callback(o.targets.map((target) => ({ target, isIntersecting: true })) as never, o as never);
}

class DataPanel extends Panel {
  rows: string[] = [];
  fetches = 0;
  setData(rows: string[]): void { this.rows.push(...rows); this.setContent(rows.join(',')); }
  refresh(): void { this.fetches++; }
}

const args = { id: 'giving', title: 'Giving', ctx: {} as never, callbacks: {} as never } as PanelFactoryArgs;
const flush = () => new Promise((r) => setTimeout(r, 0));

beforeEach(() => {
  observers = [];
  vi.stubGlobal('IntersectionObserver', class {
    entry: (typeof observers)[number];
    constructor(callback: IntersectionObserverCallback) { this.entry = { callback, targets: [], disconnected: false }; observers.push(this.entry); }
    observe(el: Element) { this.entry.targets.push(el); }
    disconnect() { this.entry.disconnected = true; }
  });
  document.body.innerHTML = '<div id="grid"></div>';
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => { vi.unstubAllGlobals(); vi.restoreAllMocks(); });

describe('panel loaded on first view', () => {
  it('keeps its place and the last of each call it is handed until seen, then the real panel takes over with them', async () => {
    const load = vi.fn(async () => new DataPanel({ id: 'giving', title: 'Giving' }));
    const adopted: Panel[] = [];
    const panel = createLazyPanel(args, load, (real) => adopted.push(real)) as DataPanel;
    const grid = document.getElementById('grid')!;
    grid.append(panel.getElement());
    panel.setData(['a']);
    panel.hide();
    for (let minute = 0; minute < 30; minute++) panel.refresh();
    panel.setData(['b']);
    await flush();
    expect(load).not.toHaveBeenCalled();
    expect(grid.querySelector('.panel-title')?.textContent).toBe('Giving');
    expect(panel.signal.aborted).toBe(false); // the frame's own members answer as themselves

    reveal();
    reveal(); // a second report while loading loads nothing more
    await flush();
    expect(load).toHaveBeenCalledTimes(1);
    const real = adopted[0] as DataPanel;
    // the latest state, and one refresh for the half hour it was polled out of sight
    expect(real.rows).toEqual(['b']);
    expect(real.fetches).toBe(1);
    expect(grid.children).toHaveLength(1);
    expect(grid.firstElementChild).toBe(real.getElement());
    expect(real.getElement().classList.contains('hidden')).toBe(true);
    // Holders of the stand-in now reach the real panel.
    panel.setData(['c']);
    panel.show();
    expect(real.rows).toEqual(['b', 'c']);
    expect(panel.getElement()).toBe(real.getElement());
    expect(real.getElement().classList.contains('hidden')).toBe(false);
  });

  it('shows an error when the module fails, and builds nothing once destroyed', async () => {
    const failing = createLazyPanel(args, async () => { throw new Error('chunk missing'); }, () => {});
    document.getElementById('grid')!.append(failing.getElement());
    reveal();
    await flush();
    expect(failing.getElement().querySelector('.panel-content')?.textContent).toContain('Failed to load data');

    observers = [];
    let resolve!: (p: Panel) => void;
    const late = new DataPanel({ id: 'giving', title: 'Giving' });
    const destroy = vi.spyOn(late, 'destroy');
    const adopt = vi.fn();
    const gone = createLazyPanel(args, () => new Promise((r) => { resolve = r; }), adopt);
    reveal();
    gone.destroy();
    resolve(late);
    await flush();
    expect(adopt).not.toHaveBeenCalled();
    expect(destroy).toHaveBeenCalled();
  });
});

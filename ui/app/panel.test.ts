import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Panel } from './panel';
import { gridColumnCount } from './grid-columns';

beforeEach(() => {
  localStorage.clear();
  document.body.innerHTML = '';
});
afterEach(() => vi.useRealTimers());

function mouse(type: string, target: EventTarget, x: number, y: number) {
  target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, clientX: x, clientY: y, button: 0 }));
}

describe('Panel frame', () => {
  it('builds header, content and handles, and starts in the loading state', () => {
    const panel = new Panel({ id: 'markets', title: 'Markets', showCount: true, className: 'panel-wide' });
    const el = panel.getElement();
    expect(el.dataset.panel).toBe('markets');
    expect(el.classList.contains('panel-wide')).toBe(true);
    expect(el.querySelector('.panel-title')!.textContent).toBe('Markets');
    expect(el.querySelector('.panel-count')!.textContent).toBe('0');
    expect(el.querySelector('#marketsContent')).toBe(panel.getContentElement());
    expect(el.querySelector('.panel-resize-handle')!.getAttribute('title')).toBe('Drag to resize (double-click to reset)');
    expect(el.querySelector('.panel-col-resize-handle')).not.toBeNull();
    expect(el.querySelector('.panel-loading-text')!.textContent).toBe('Loading...');
  });

  it('renders a hostile title as text', () => {
    const panel = new Panel({ id: 'x', title: '<img src=x onerror=alert(1)>' });
    expect(panel.getElement().querySelector('img')).toBeNull();
    expect(panel.getElement().querySelector('.panel-title')!.textContent).toBe('<img src=x onerror=alert(1)>');
  });

  it('shows error, retrying and configuration states', () => {
    const panel = new Panel({ id: 'p', title: 'P' });
    panel.showError();
    expect(panel.getContentElement().textContent).toContain('Failed to load data');
    panel.showRetrying();
    expect(panel.getContentElement().querySelector('.panel-loading-text.retrying')!.textContent).toBe('Retrying...');
    panel.showConfigError('Requires FRED_API_KEY');
    expect(panel.getContentElement().textContent).toContain('Requires FRED_API_KEY');
    // Outside the desktop host there is no settings window to open.
    expect(panel.getContentElement().querySelector('button')).toBeNull();
  });

  it('badges: new items, data freshness, count', () => {
    const panel = new Panel({ id: 'p', title: 'P', showCount: true });
    const el = panel.getElement();
    panel.setNewBadge(5, true);
    const badge = el.querySelector<HTMLElement>('.panel-new-badge')!;
    expect(badge.textContent).toBe('5 NEW');
    expect(badge.classList.contains('pulse')).toBe(true);
    expect(el.classList.contains('has-new')).toBe(true);
    panel.setNewBadge(150);
    expect(badge.textContent).toBe('99+');
    panel.clearNewBadge();
    expect(badge.hidden).toBe(true);
    expect(el.classList.contains('has-new')).toBe(false);

    panel.setDataBadge('cached', '5m ago');
    const data = el.querySelector<HTMLElement>('.panel-data-badge')!;
    expect(data.textContent).toBe('CACHED · 5m ago');
    expect(data.classList.contains('cached')).toBe(true);
    panel.setDataBadge('unavailable');
    expect(data.textContent).toBe('UNAVAILABLE');
    panel.clearDataBadge();
    expect(data.hidden).toBe(true);

    localStorage.setItem('ov-badge-animation', 'true');
    panel.setCount(3);
    expect(el.querySelector('.panel-count')!.classList.contains('bump')).toBe(true);
  });

  it('sanitises the methodology note', () => {
    const panel = new Panel({
      id: 'p', title: 'P',
      infoTooltip: '<p onclick="x()">Uses <b>data</b> <script>bad()</script><a href="javascript:alert(1)">a</a><a href="https://ok.example/">b</a><img src=x></p>',
    });
    const tip = panel.getElement().querySelector('.panel-info-tooltip')!;
    expect(tip.querySelector('script, img, [onclick]')).toBeNull();
    const links = tip.querySelectorAll('a');
    expect(links[0]!.hasAttribute('href')).toBe(false);
    expect(links[1]!.getAttribute('href')).toBe('https://ok.example/');
    expect(tip.querySelector('b')!.textContent).toBe('data');
  });
});

describe('setContent', () => {
  it('coalesces within 150 ms, skips identical content, and the last call wins', () => {
    vi.useFakeTimers();
    const panel = new Panel({ id: 'p', title: 'P' });
    const content = panel.getContentElement();
    panel.setContent('<ul><li>A</li></ul>');
    panel.setContent('<ul><li>B</li></ul>');
    vi.advanceTimersByTime(149);
    expect(content.textContent).toBe('Loading...');
    vi.advanceTimersByTime(1);
    expect(content.textContent).toBe('B');

    // Back to what is shown: the pending different update must not land afterwards.
    panel.setContent('<ul><li>C</li></ul>');
    panel.setContent('<ul><li>B</li></ul>');
    vi.advanceTimersByTime(500);
    expect(content.textContent).toBe('B');
  });

  it('a direct write cancels a pending update, so an older list never overwrites a newer error', () => {
    vi.useFakeTimers();
    const panel = new Panel({ id: 'p', title: 'P' });
    panel.setContent('<p>old list</p>');
    panel.showError('Feed down');
    vi.advanceTimersByTime(1000);
    expect(panel.getContentElement().textContent).toContain('Feed down');
    // The same list again after the error is a real change and is written.
    panel.setContent('<p>old list</p>');
    vi.advanceTimersByTime(150);
    expect(panel.getContentElement().textContent).toBe('old list');
    panel.setContent('<p>new</p>');
    panel.setContentImmediate('<p>now</p>');
    vi.advanceTimersByTime(1000);
    expect(panel.getContentElement().textContent).toBe('now');
  });

  it('destroy aborts the signal and drops pending updates', () => {
    vi.useFakeTimers();
    const panel = new Panel({ id: 'p', title: 'P' });
    panel.setContent('<p>late</p>');
    panel.destroy();
    vi.advanceTimersByTime(1000);
    expect(panel.signal.aborted).toBe(true);
    expect(panel.getContentElement().textContent).toBe('Loading...');
    expect(panel.isAbortError(new DOMException('x', 'AbortError'))).toBe(true);
    expect(panel.isAbortError(new Error('x'))).toBe(false);
  });
});

describe('resizing', () => {
  it.each([
    [170, 3],
    [79, 1],
    [-300, 1],
    [1000, 4],
  ])('a height drag of %i px from span 1 gives span %i, stored', (dy, span) => {
    const panel = new Panel({ id: 'cii', title: 'CII' });
    document.body.append(panel.getElement());
    const handle = panel.getElement().querySelector('.panel-resize-handle')!;
    mouse('mousedown', handle, 100, 100);
    expect(document.body.classList.contains('panel-resize-active')).toBe(true);
    mouse('mousemove', document, 100, 100 + dy);
    mouse('mouseup', document, 100, 100 + dy);
    expect(panel.getElement().classList.contains(`span-${span}`)).toBe(true);
    expect(document.body.classList.contains('panel-resize-active')).toBe(false);
    expect(JSON.parse(localStorage.getItem('orvane-panel-spans')!)).toEqual({ cii: span });
  });

  it('applies a stored height above 1 and resets on double-click', () => {
    localStorage.setItem('orvane-panel-spans', JSON.stringify({ cii: 3, other: 2 }));
    const panel = new Panel({ id: 'cii', title: 'CII' });
    expect(panel.getElement().classList.contains('span-3')).toBe(true);
    panel.getElement().querySelector('.panel-resize-handle')!.dispatchEvent(new MouseEvent('dblclick'));
    expect(panel.getElement().classList.contains('span-3')).toBe(false);
    expect(JSON.parse(localStorage.getItem('orvane-panel-spans')!)).toEqual({ other: 2 });
  });

  it('window blur ends a resize without leaving listeners', () => {
    const panel = new Panel({ id: 'p', title: 'P' });
    document.body.append(panel.getElement());
    mouse('mousedown', panel.getElement().querySelector('.panel-resize-handle')!, 0, 0);
    window.dispatchEvent(new Event('blur'));
    mouse('mousemove', document, 0, 500);
    expect(panel.getElement().classList.contains('span-4')).toBe(false);
    expect(panel.getElement().dataset.resizing).toBeUndefined();
  });

  it('width: a drag back to the default removes the entry and the last removal the key', () => {
    const grid = document.createElement('div');
    grid.style.gridTemplateColumns = 'repeat(3, 1fr)';
    document.body.append(grid);
    const panel = new Panel({ id: 'p', title: 'P' });
    grid.append(panel.getElement());
    const handle = panel.getElement().querySelector('.panel-col-resize-handle')!;
    mouse('mousedown', handle, 0, 0);
    mouse('mousemove', document, 170, 0);
    mouse('mouseup', document, 170, 0);
    expect(panel.getElement().classList.contains('col-span-3')).toBe(true);
    expect(JSON.parse(localStorage.getItem('orvane-panel-col-spans')!)).toEqual({ p: 3 });
    mouse('mousedown', handle, 170, 0);
    mouse('mousemove', document, 0, 0);
    mouse('mouseup', document, 0, 0);
    expect(panel.getElement().className).not.toMatch(/col-span/);
    expect(localStorage.getItem('orvane-panel-col-spans')).toBeNull();
  });

  it('stored widths: default deleted, invalid deleted, others applied', () => {
    localStorage.setItem('orvane-panel-col-spans', JSON.stringify({ a: 1, b: 'x', c: 2, d: 0 }));
    for (const id of ['a', 'b', 'c', 'd']) new Panel({ id, title: id });
    expect(JSON.parse(localStorage.getItem('orvane-panel-col-spans')!)).toEqual({ c: 2 });
  });
});

describe('gridColumnCount', () => {
  it.each([
    ['repeat(2, minmax(0, 1fr))', 1000, 8, 2],
    ['repeat(auto-fill, minmax(280px, 1fr))', 1000, 8, 3],
    ['repeat(auto-fit, minmax(280px, 1fr))', 200, 8, 1],
    ['300px 300px 300px 300px', 1200, 8, 4],
    ['[a] 300px [b] minmax(10px, 1fr)', 1200, 8, 2],
    ['', 1000, 8, 3],
    ['none', 1000, 8, 3],
  ])('%s in %ipx', (template, width, gap, expected) => {
    expect(gridColumnCount(template, width, gap)).toBe(expected);
  });
});

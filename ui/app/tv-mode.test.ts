import { afterEach, describe, expect, it, vi } from 'vitest';
import { readTvInterval, setupTvModeControls, TvModeController } from './tv-mode';

function page() {
  document.body.innerHTML = `<button id="tvModeBtn"></button><section id="mapSection"></section>
    <div class="grid"><div class="panel" data-panel="positive-feed"></div><div class="panel" data-panel="counters"></div></div>`;
  return document.body;
}

afterEach(() => { vi.useRealTimers(); localStorage.clear(); document.body.innerHTML = ''; });

describe('TV mode', () => {
  it.each([[null, 60_000], ['5000', 30_000], ['90000', 90_000], ['999999', 120_000], ['soon', 60_000]])('stored %s → %i ms', (stored, ms) => {
    if (stored !== null) localStorage.setItem('tv-mode-interval', stored);
    expect(readTvInterval()).toBe(ms);
  });

  it('shows the map, then each panel in turn, and restores everything on exit', () => {
    vi.useFakeTimers();
    const root = page();
    const tv = new TvModeController(root, ['map', 'positive-feed', 'counters'], document.getElementById('tvModeBtn'));
    const stop = setupTvModeControls(tv);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'T', shiftKey: true }));
    expect(tv.active).toBe(true);
    expect(document.documentElement.getAttribute('data-tv-mode')).toBe('true');
    const panels = [...root.querySelectorAll<HTMLElement>('.panel')];
    expect(panels.every((p) => p.classList.contains('tv-hidden'))).toBe(true);
    vi.advanceTimersByTime(60_000);
    expect(panels[0]!.classList.contains('tv-active')).toBe(true);
    expect(root.querySelector<HTMLElement>('#mapSection')!.hidden).toBe(true);
    vi.advanceTimersByTime(120_000); // counters, then back to the map
    expect(root.querySelector<HTMLElement>('#mapSection')!.hidden).toBe(false);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(tv.active).toBe(false);
    expect(document.documentElement.hasAttribute('data-tv-mode')).toBe(false);
    expect(panels.some((p) => p.classList.contains('tv-hidden') || p.classList.contains('tv-active'))).toBe(false);
    stop();
  });
});

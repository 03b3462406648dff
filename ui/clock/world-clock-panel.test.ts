import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WORLD_CLOCK_CITIES_KEY, WorldClockPanel } from './world-clock-panel';

const TUESDAY_NOON_UTC = new Date('2026-12-08T12:00:00Z');
let panels: WorldClockPanel[] = [];

function makePanel(zone = 'Europe/London', now = TUESDAY_NOON_UTC): WorldClockPanel {
  const panel = new WorldClockPanel({ id: 'world-clock', title: 'World Clock' }, () => now, zone);
  document.body.append(panel.getElement());
  panels.push(panel);
  return panel;
}

const rows = (p: WorldClockPanel) => [...p.getElement().querySelectorAll<HTMLElement>('.wc-row')];
const cityIds = (p: WorldClockPanel) => rows(p).map((r) => r.dataset.city);

function pointer(target: Element, type: string, clientY: number): void {
  const ev = new MouseEvent(type, { bubbles: true, clientY, button: 0 });
  Object.defineProperty(ev, 'pointerId', { value: 7 });
  target.dispatchEvent(ev);
}

beforeEach(() => { localStorage.clear(); });
afterEach(() => { panels.forEach((p) => p.destroy()); panels = []; vi.restoreAllMocks(); document.body.textContent = ''; });

describe('world clock panel', () => {
  it('draws a row per chosen city with time, status, home mark and night class', () => {
    localStorage.setItem(WORLD_CLOCK_CITIES_KEY, JSON.stringify(['london', 'tokyo', 'los-angeles', 'atlantis']));
    const p = makePanel('Europe/London');
    expect(cityIds(p)).toEqual(['london', 'tokyo', 'los-angeles']);
    const [london, tokyo, la] = rows(p);
    expect(london!.classList.contains('wc-home')).toBe(true);
    expect(london!.querySelector('.wc-city')!.textContent).toBe('⌂ London');
    expect(london!.querySelector('.wc-time')!.textContent).toBe('12:00:00');
    expect(london!.querySelector('.wc-status')!.textContent).toBe('OPEN');
    expect(tokyo!.classList.contains('wc-night')).toBe(true); // 21:00 in Tokyo
    expect(tokyo!.querySelector('.wc-status')!.textContent).toBe('CLSD');
    expect(la!.querySelector('.wc-status')).toBeNull();
    expect(london!.querySelector<HTMLElement>('.wc-bar')!.style.width).toBe('50%');
  });

  it('keeps the other rows when one zone fails to format', () => {
    const real = Intl.DateTimeFormat.prototype.formatToParts;
    vi.spyOn(Intl.DateTimeFormat.prototype, 'formatToParts').mockImplementation(function (this: Intl.DateTimeFormat, d) {
      if (this.resolvedOptions().timeZone === 'Asia/Tokyo') throw new RangeError('zone data missing');
      return real.call(this, d);
    });
    localStorage.setItem(WORLD_CLOCK_CITIES_KEY, JSON.stringify(['tokyo', 'london']));
    const p = makePanel();
    const [tokyo, london] = rows(p);
    expect(tokyo!.querySelector('.wc-time')!.textContent).toBe('--:--:--');
    expect(tokyo!.querySelector('.wc-day')!.textContent!.trim()).toBe('');
    expect(london!.querySelector('.wc-time')!.textContent).toBe('12:00:00');
  });

  it('selection view ticks and unticks cities, storing each change, then returns to the clocks', () => {
    localStorage.setItem(WORLD_CLOCK_CITIES_KEY, JSON.stringify(['london']));
    const p = makePanel();
    const button = p.getElement().querySelector<HTMLButtonElement>('.wc-settings-btn')!;
    expect([button.textContent, button.title]).toEqual(['⚙', 'Select cities']);
    button.click();
    expect([button.textContent, button.title, button.classList.contains('wc-active')]).toEqual(['✓', 'Done', true]);
    const box = (id: string) => p.getElement().querySelector<HTMLInputElement>(`input[value="${id}"]`)!;
    expect(box('london').checked).toBe(true);
    box('cairo').click();
    box('london').click();
    expect(JSON.parse(localStorage.getItem(WORLD_CLOCK_CITIES_KEY)!)).toEqual(['cairo']);
    button.click();
    expect(cityIds(p)).toEqual(['cairo']);
    button.click();
    box('cairo').click();
    button.click();
    expect(p.getElement().querySelector('.wc-empty')!.textContent).toBe('No cities selected. Click ⚙ to add cities.');
  });

  it('reorders by dragging a handle with the pointer captured, only past 8 pixels', () => {
    localStorage.setItem(WORLD_CLOCK_CITIES_KEY, JSON.stringify(['london', 'paris', 'tokyo']));
    const p = makePanel();
    rows(p).forEach((r, i) => { r.getBoundingClientRect = () => ({ top: i * 40, bottom: i * 40 + 40, height: 40 } as DOMRect); });
    const handle = rows(p)[0]!.querySelector<HTMLElement>('.wc-handle')!;
    const capture = vi.fn();
    handle.setPointerCapture = capture;
    pointer(handle, 'pointerdown', 20);
    expect(capture).toHaveBeenCalledWith(7);
    pointer(handle, 'pointermove', 26); // under the threshold: no drag yet
    expect(p.getElement().querySelector('.wc-dragging')).toBeNull();
    pointer(handle, 'pointermove', 110); // lower half of tokyo
    expect(rows(p)[2]!.classList.contains('wc-drop-below')).toBe(true);
    pointer(handle, 'pointerup', 110);
    expect(cityIds(p)).toEqual(['paris', 'tokyo', 'london']);
    expect(JSON.parse(localStorage.getItem(WORLD_CLOCK_CITIES_KEY)!)).toEqual(['paris', 'tokyo', 'london']);

    rows(p).forEach((r, i) => { r.getBoundingClientRect = () => ({ top: i * 40, bottom: i * 40 + 40, height: 40 } as DOMRect); });
    const tokyoHandle = rows(p)[1]!.querySelector<HTMLElement>('.wc-handle')!;
    pointer(tokyoHandle, 'pointerdown', 60);
    pointer(tokyoHandle, 'pointermove', 5); // upper half of paris
    pointer(tokyoHandle, 'pointercancel', 5); // a cancelled gesture changes nothing
    expect(cityIds(p)).toEqual(['paris', 'tokyo', 'london']);
  });

  it('updates every second in place until destroyed, but not while choosing cities', () => {
    vi.useFakeTimers();
    try {
      let now = TUESDAY_NOON_UTC;
      localStorage.setItem(WORLD_CLOCK_CITIES_KEY, JSON.stringify(['london']));
      const panel = new WorldClockPanel({ id: 'world-clock', title: 'W' }, () => now, 'UTC');
      panels.push(panel);
      now = new Date(now.getTime() + 1000);
      vi.advanceTimersByTime(1000);
      expect(panel.getElement().querySelector('.wc-time')!.textContent).toBe('12:00:01');
      // a press on a handle that has not yet moved 8 pixels survives the tick: the row is updated, not replaced
      const row = panel.getElement().querySelector('.wc-row');
      now = new Date(now.getTime() + 1000);
      vi.advanceTimersByTime(1000);
      expect(panel.getElement().querySelector('.wc-row')).toBe(row);
      expect(row!.querySelector('.wc-time')!.textContent).toBe('12:00:02');
      panel.getElement().querySelector<HTMLButtonElement>('.wc-settings-btn')!.click();
      now = new Date(now.getTime() + 1000);
      vi.advanceTimersByTime(1000);
      expect(panel.getElement().querySelector('.wc-time')).toBeNull();
      panel.destroy();
      panels = [];
      expect(vi.getTimerCount()).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });
});

// The findings badge and the signal dialog in the page: counts and status from the stores, a pulse only when
// the count grows from a non-zero value, clicks handing the original record on, and hostile text kept as text.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FindingsBadge } from './findings-badge';
import { __resetIntelligenceForTests, addSignalsToHistory } from './intelligence-store';
import { SignalDialog } from './signal-dialog';
import { convergenceAlert } from './unified-alerts';

const NOW = Date.now();
const signal = (id: string, confidence: number, title = id) => ({ id, type: 'velocity_spike', title, description: 'd', confidence, timestamp: NOW - 1000 });

beforeEach(() => { localStorage.clear(); vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => setTimeout(() => cb(0), 0)); });
afterEach(() => { __resetIntelligenceForTests(); vi.unstubAllGlobals(); document.body.replaceChildren(); });

describe('findings badge', () => {
  it('counts findings, pulses only on growth from non-zero, and hands a clicked signal on', async () => {
    const badge = new FindingsBadge(() => NOW);
    document.body.append(badge.element);
    expect(badge.element.dataset.status).toBe('none');
    addSignalsToHistory([signal('a', 0.4)]);
    await new Promise((r) => setTimeout(r, 5));
    expect(badge.element.querySelector('.findings-count')!.textContent).toBe('1');
    expect(badge.element.classList.contains('pulse')).toBe(false);
    addSignalsToHistory([signal('b', 0.9, '<img src=x onerror=alert(1)>')]);
    await new Promise((r) => setTimeout(r, 5));
    expect(badge.element.dataset.status).toBe('high');
    expect(badge.element.classList.contains('pulse')).toBe(true);
    const clicked = vi.fn();
    badge.setOnSignalClick(clicked);
    badge.open();
    expect(badge.element.querySelector('img')).toBeNull();
    const rows = badge.element.querySelectorAll<HTMLButtonElement>('.finding-row');
    expect(rows[0]!.textContent).toContain('<img src=x onerror=alert(1)>');
    rows[0]!.click();
    expect(clicked).toHaveBeenCalledWith(expect.objectContaining({ id: 'b' }));
    expect(badge.element.querySelector<HTMLElement>('.findings-dropdown')!.hidden).toBe(true);
    badge.destroy();
  });

  it('the breaking-alert switch keeps the other stored settings and tells this window, whose storage event never comes', () => {
    localStorage.setItem('ov-breaking-alerts-v1', JSON.stringify({ soundEnabled: false }));
    const heard = vi.fn();
    window.addEventListener('ov:breaking-settings-changed', heard);
    const badge = new FindingsBadge(() => NOW);
    badge.open();
    const box = badge.element.querySelectorAll<HTMLInputElement>('.findings-switch input')[1]!;
    expect(box.checked).toBe(true);
    box.checked = false;
    box.dispatchEvent(new Event('change'));
    window.removeEventListener('ov:breaking-settings-changed', heard);
    expect(JSON.parse(localStorage.getItem('ov-breaking-alerts-v1')!)).toEqual({ soundEnabled: false, enabled: false });
    expect(heard).toHaveBeenCalledTimes(1);
    badge.destroy();
  });

  it('hides itself through its menu and remembers it', () => {
    const badge = new FindingsBadge(() => NOW);
    badge.setEnabled(false);
    expect(localStorage.getItem('orvane-intel-findings')).toBe('hidden');
    expect(new FindingsBadge(() => NOW).element.hidden).toBe(true);
    badge.setEnabled(true);
    expect(localStorage.getItem('orvane-intel-findings')).toBeNull();
    badge.destroy();
  });
});

describe('signal dialog', () => {
  it('shows signals newest in front, flies to a location, and closes by Escape or a click outside', () => {
    const dialog = new SignalDialog();
    const fly = vi.fn();
    dialog.setLocationClickHandler(fly);
    dialog.show([{ ...signal('a', 0.8, '<b>bold</b>'), data: { lat: 35.5, lon: 51.5, regionName: 'Tehran' } }]);
    dialog.show([signal('b', 0.7)]);
    const titles = [...document.querySelectorAll('.signal-title')].map((e) => e.textContent);
    expect(titles).toEqual(['b', '<b>bold</b>']);
    expect(document.querySelector('.signal-dialog b')).toBeNull();
    (document.querySelector('.signal-location') as HTMLButtonElement).click();
    expect(fly).toHaveBeenCalledWith(35.5, 51.5);
    expect(dialog.isOpen()).toBe(false);
    dialog.showAlert(convergenceAlert({ cellId: '35,51', lat: 35.5, lon: 51.5, types: ['protest', 'military_flight', 'earthquake'], totalEvents: 6, score: 87 }, NOW));
    expect(document.querySelector('.alert-card')!.textContent).toContain('35.50°, 51.50° ↗');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(dialog.isOpen()).toBe(false);
    dialog.showSignal(signal('c', 0.6));
    (document.querySelector('.signal-dialog-overlay') as HTMLElement).click();
    expect(dialog.isOpen()).toBe(false);
    dialog.destroy();
  });
});

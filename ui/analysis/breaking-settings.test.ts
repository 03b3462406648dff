// The breaking-alert settings' one owner: old partial records read merged with defaults and never rewritten
// whole, this window told of changes, other windows' changes picked up, and the settings section, the
// findings badge and the banner's getter all seeing the same record.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { breakingSettingsSection } from '../insights/breaking-settings-view';
import { getBreakingAlertSettings, stopBreakingSettings, updateBreakingAlertSettings } from './breaking-settings';
import { FindingsBadge } from './findings-badge';
import { BREAKING_SETTINGS_EVENT, BREAKING_SETTINGS_KEY, DEFAULT_BREAKING_SETTINGS } from './trending-breaking';

afterEach(() => { stopBreakingSettings(); localStorage.clear(); });

const stored = () => JSON.parse(localStorage.getItem(BREAKING_SETTINGS_KEY)!) as unknown;

describe('breaking-alert settings', () => {
  it.each([
    ['nothing stored', null, DEFAULT_BREAKING_SETTINGS],
    ['unreadable JSON', '{oops', DEFAULT_BREAKING_SETTINGS],
    ['an array', '[1]', DEFAULT_BREAKING_SETTINGS],
    ['an old partial record', '{"soundEnabled":false}', { ...DEFAULT_BREAKING_SETTINGS, soundEnabled: false }],
    ['wrong types and an unknown sensitivity', '{"enabled":"no","sensitivity":"all"}', DEFAULT_BREAKING_SETTINGS],
    ['critical only', '{"sensitivity":"critical-only","enabled":false}', { ...DEFAULT_BREAKING_SETTINGS, sensitivity: 'critical-only', enabled: false }],
  ])('reads %s', (_name, raw, expected) => {
    if (raw !== null) localStorage.setItem(BREAKING_SETTINGS_KEY, raw);
    expect(getBreakingAlertSettings()).toEqual(expected);
  });

  it('an update writes only its fields over the stored record, keeps unknown ones, and tells this window', () => {
    localStorage.setItem(BREAKING_SETTINGS_KEY, '{"soundEnabled":false,"futureField":7}');
    const heard = vi.fn();
    window.addEventListener(BREAKING_SETTINGS_EVENT, heard);
    const next = updateBreakingAlertSettings({ sensitivity: 'critical-only', bogus: 1 } as never);
    window.removeEventListener(BREAKING_SETTINGS_EVENT, heard);
    expect(next).toEqual({ ...DEFAULT_BREAKING_SETTINGS, soundEnabled: false, sensitivity: 'critical-only' });
    expect(stored()).toEqual({ soundEnabled: false, futureField: 7, sensitivity: 'critical-only' });
    expect((heard.mock.calls[0]![0] as CustomEvent).detail).toEqual(next);
  });

  it('another window\'s change drops the cache; a failing storage keeps the change for this session', () => {
    expect(getBreakingAlertSettings().enabled).toBe(true);
    localStorage.setItem(BREAKING_SETTINGS_KEY, '{"enabled":false}');
    expect(getBreakingAlertSettings().enabled).toBe(true);
    window.dispatchEvent(new StorageEvent('storage', { key: BREAKING_SETTINGS_KEY }));
    expect(getBreakingAlertSettings().enabled).toBe(false);

    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new Error('quota'); });
    expect(updateBreakingAlertSettings({ soundEnabled: false }).soundEnabled).toBe(false);
    setItem.mockRestore();
    expect(getBreakingAlertSettings()).toMatchObject({ enabled: false, soundEnabled: false });
  });

  it('the settings section and the findings badge change the one record', () => {
    localStorage.setItem(BREAKING_SETTINGS_KEY, '{"soundEnabled":false}');
    const section = breakingSettingsSection();
    const input = (name: string) => section.querySelector<HTMLInputElement & HTMLSelectElement>(`[data-setting="${name}"]`)!;
    expect([input('breaking-enabled').checked, input('breaking-sound').checked, input('breaking-sensitivity').value]).toEqual([true, false, 'critical-and-high']);
    input('breaking-sensitivity').value = 'critical-only';
    input('breaking-sensitivity').dispatchEvent(new Event('change'));
    expect(getBreakingAlertSettings().sensitivity).toBe('critical-only');

    const badge = new FindingsBadge(() => 0);
    badge.open();
    const box = badge.element.querySelectorAll<HTMLInputElement>('.findings-switch input')[1]!;
    box.checked = false;
    box.dispatchEvent(new Event('change'));
    badge.destroy();
    expect(stored()).toEqual({ soundEnabled: false, sensitivity: 'critical-only', enabled: false });
    expect(breakingSettingsSection().querySelector<HTMLSelectElement>('[data-setting="breaking-sound"]')!.disabled).toBe(true);
  });
});

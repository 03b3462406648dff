// "ov-settings-open": "1" while a settings page or the settings modal is open, so the main window holds its
// signal and alert pop-ups back. The main window clears it as it starts: a settings page that crashed never
// removed it, and a stale marker would hold pop-ups back for good.
//
// Exports: SETTINGS_OPEN_KEY, setSettingsOpen(open), markSettingsOpenUntilUnload()

export const SETTINGS_OPEN_KEY = 'ov-settings-open';

export function setSettingsOpen(open: boolean): void {
  try {
    if (open) localStorage.setItem(SETTINGS_OPEN_KEY, '1');
    else localStorage.removeItem(SETTINGS_OPEN_KEY);
  } catch { /* storage unavailable */ }
}

/** For a page that is a settings page as a whole: marked now, unmarked when the page goes away. */
export function markSettingsOpenUntilUnload(onUnload: () => void = () => {}): void {
  setSettingsOpen(true);
  window.addEventListener('pagehide', () => {
    onUnload();
    setSettingsOpen(false);
  });
}

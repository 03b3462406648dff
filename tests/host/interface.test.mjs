// The real host boots the full dashboard in its main window; the settings and live-channels windows open on
// their own pages.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { skipReason, startHost, waitFor } from './harness.mjs';

const invoke = (command, args = {}) => `return await window.__ORVANE__.core.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`;

describe('interface in the real host', { skip: skipReason }, () => {
  let host;
  before(async () => { host = await startHost(); });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
  });

  test('the main window boots the dashboard, not a placeholder', async () => {
    const state = await waitFor(async () => {
      const s = await host.control.eval('main', `
        return { ready: document.documentElement.dataset.shellReady === 'true', theme: document.documentElement.dataset.theme,
                 panels: document.querySelectorAll('#panelsGrid > .panel').length, map: !!document.getElementById('mapSection'),
                 logo: document.querySelector('.logo')?.textContent, variant: localStorage.getItem('orvane-variant') };`);
      return s.ready && s;
    }, { what: 'the dashboard to be laid out', timeout: 30000 });
    assert.equal(state.logo, 'Orvane');
    assert.equal(state.map, true);
    assert.equal(state.variant, 'full');
    assert.equal(state.theme, 'dark');
    assert.ok(state.panels >= 46, `panels in the grid: ${state.panels}`);
    assert.doesNotMatch(host.output.stdout, /CONSOLE[^\n]*(Refused to|SyntaxError|TypeError|ReferenceError)/);
  });

  test('settings and live-channels open on their own pages', async () => {
    await host.control.eval('main', invoke('open_settings_window_command'));
    await host.control.eval('main', invoke('open_live_channels_window_command', { baseUrl: null }));
    for (const [label, page] of [['settings', 'settings.html'], ['live-channels', 'live-channels.html']]) {
      const win = await waitFor(async () => {
        const w = await host.control.window(label);
        return w?.uri.endsWith(page) && w;
      }, { what: `the ${label} window` });
      const doc = await waitFor(async () => {
        const d = await host.control.eval(label, `return { ready: document.documentElement.dataset.windowReady, grid: !!document.getElementById('panelsGrid'), title: document.title };`);
        return d.ready === label && d;
      }, { what: `the ${label} page to start` });
      assert.equal(doc.grid, false);
      assert.equal(win.title, label === 'settings' ? 'Orvane Settings' : 'Channel management - Orvane');
    }
  });
});

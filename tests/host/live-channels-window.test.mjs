// The live-channels window in the real host beside the open main window: channels added, reordered and removed
// in the window reach the main window's Live News switcher through storage events, and edits made at the same
// time in the main window's own channel dialog survive the window's next change.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { skipReason, startHost, waitFor } from './harness.mjs';

const switcher = (host) => host.control.eval('main', `
  return [...document.querySelectorAll('[data-panel="live-news"] .live-channel-btn')].map((b) => b.dataset.channel);`);
const windowRows = (host) => host.control.eval('live-channels', `
  return [...document.querySelectorAll('.lc-row')].map((r) => r.dataset.channel);`);
const click = (host, label, selector) => host.control.eval(label, `
  const el = document.querySelector(${JSON.stringify(selector)});
  if (!el) return false;
  el.click();
  return true;`);

describe('live channels window in the real host', { skip: skipReason }, () => {
  let host;
  before(async () => { host = await startHost(); });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
  });

  test('adding, reordering and removing channels in the window shows in the main window at once', async () => {
    const initial = await waitFor(async () => { const ids = await switcher(host); return ids.length ? ids : null; }, { what: 'the Live News switcher', timeout: 40000 });
    assert.deepEqual(initial.slice(0, 3), ['bloomberg', 'sky', 'euronews']);

    await host.control.eval('main', "return await window.__ORVANE__.core.invoke('open_live_channels_window_command', { baseUrl: null }).then(() => true);");
    await waitFor(async () => ((await windowRows(host)) ?? []).length === initial.length, { what: 'the live-channels window list', timeout: 30000 });
    assert.equal(await host.control.eval('live-channels', 'return document.title'), 'Manage channels - Orvane');

    // Add from the catalogue (Europe tab).
    assert.ok(await click(host, 'live-channels', '.lc-tab[data-region="eu"]'));
    assert.ok(await click(host, 'live-channels', '.lc-card[data-channel="bbc-news"]'));
    await waitFor(async () => (await switcher(host)).at(-1) === 'bbc-news', { what: 'the added channel in the main window' });

    // Reorder: the first channel moves down one place.
    assert.ok(await click(host, 'live-channels', '.lc-row[data-channel="bloomberg"] .lc-down'));
    await waitFor(async () => (await switcher(host)).slice(0, 2).join() === 'sky,bloomberg', { what: 'the new order in the main window' });

    // Meanwhile the main window's own dialog adds a channel; the window's next change must keep it.
    assert.ok(await click(host, 'main', '[data-panel="live-news"] .live-settings-btn'));
    assert.ok(await click(host, 'main', '.live-channels-modal .lc-card[data-channel="fox-news"]'));
    await waitFor(async () => (await windowRows(host)).includes('fox-news'), { what: 'the addition made in the main window' });

    // Remove through the row editor.
    assert.ok(await click(host, 'live-channels', '.lc-row[data-channel="cnn"]'));
    assert.ok(await click(host, 'live-channels', '.lc-row[data-channel="cnn"] .lc-remove'));
    const final = await waitFor(async () => { const ids = await switcher(host); return ids.includes('cnn') ? null : ids; }, { what: 'the removal in the main window' });
    assert.ok(final.includes('fox-news') && final.includes('bbc-news'), final.join());
    assert.deepEqual(await windowRows(host), final);
  });
});

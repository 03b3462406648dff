// The settings window in the real host: keys typed into the window are verified by the sidecar against loopback
// stand-ins of their providers, accepted ones land in the real keyring and reach the running sidecar without a
// restart, the main window's Desktop Configuration panel turns ready, the Economic Indicators panel turns from
// its configuration message to data, a rejected key stays out of the vault, and no stored key is ever shown in
// the page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { GOOD, startProviderKeyFixture } from '../../sidecar/tests/provider-key-fixture.mjs';
import { FRED_TEST_KEY, startMarketsFixture } from '../fixtures/markets-fixture-server.mjs';
import { skipReason, startHost, waitFor } from './harness.mjs';

const invokeIn = (host, label, command, args = {}) =>
  host.control.eval(label, `return await window.__ORVANE__.core.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`);

// Types into the secret field of `name` in the open section and leaves it, as a user would.
const typeSecret = (host, name, value) => host.control.eval('settings', `
  const input = document.querySelector('[data-secret="${name}"] input.secret-input');
  input.focus();
  input.value = ${JSON.stringify(value)};
  input.dispatchEvent(new Event('input', { bubbles: true }));
  input.dispatchEvent(new Event('blur'));
  return document.querySelector('[data-secret="${name}"] .secret-status').textContent;`);

const openSection = (host, id) => host.control.eval('settings', `
  document.querySelector('.settings-nav-item[data-section="${id}"]').click();
  return !!document.querySelector('.feature-card');`);

const readiness = (host, feature) => host.control.eval('main', `
  const row = document.querySelector('[data-panel="runtime-config"] tr[data-feature="${feature}"]');
  return row ? row.lastElementChild.textContent : null;`);

const economicPanel = (host) => host.control.eval('main', `
  const panel = document.querySelector('[data-panel="economic"]');
  panel?.scrollIntoView({ block: 'center' }); // its module loads when it comes into view
  return panel ? { empty: panel.querySelector('.panel-empty')?.textContent ?? null, cards: [...panel.querySelectorAll('.indicator-id')].map((e) => e.textContent) } : null;`);

const FRED_MESSAGE = 'FRED API key required — add it in Settings to enable economic indicators';

describe('settings window in the real host', { skip: skipReason }, () => {
  let host;
  let fixture;
  let markets;

  before(async () => {
    fixture = await startProviderKeyFixture();
    markets = await startMarketsFixture();
    // The host hands its environment to the sidecar, so the key checks go to the key fixture, and the market
    // adapters (the FRED key check too: it shares the adapter's base address) to the markets fixture, no keys.
    host = await startHost({ env: {
      ...fixture.env, ...markets.env({}, { keys: false }), ORVANE_FETCH_ALLOW_ORIGINS: `${fixture.origin},${markets.origin}`,
    } });
  });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
    await fixture?.close();
    await markets?.close();
  });

  test('a verified key is stored, reaches the sidecar and lights the panel; a rejected one stays out', async () => {
    await waitFor(async () => (await readiness(host, 'economicFred')) === 'Needs FRED_API_KEY', { what: 'the readiness table', timeout: 40000 });
    const sidecarPort = await invokeIn(host, 'main', 'get_local_api_port');
    // Without the key the panel names what to add, and no FRED request leaves the machine.
    await waitFor(async () => (await economicPanel(host))?.empty === FRED_MESSAGE, { what: 'the FRED configuration message', timeout: 40000 });
    assert.equal(markets.hits('/ok/fred/series/observations'), 0);

    await invokeIn(host, 'main', 'open_settings_window_command');
    await waitFor(async () => (await host.control.eval('settings', 'return document.querySelector(".settings-nav") ? 1 : 0')) === 1,
      { what: 'the settings window', timeout: 30000 });

    const layout = await host.control.eval('settings', `
      const box = (s) => document.querySelector(s).getBoundingClientRect();
      return { sidebar: box('.settings-sidebar').width, footer: box('.settings-footer').bottom <= innerHeight, title: document.title };`);
    assert.deepEqual(layout, { sidebar: 220, footer: true, title: 'Orvane Settings' });

    await openSection(host, 'ai');
    assert.equal(await typeSecret(host, 'GROQ_API_KEY', 'gsk_wrong_key_999'), 'Staged');
    await openSection(host, 'economy');
    assert.equal(await typeSecret(host, 'FRED_API_KEY', FRED_TEST_KEY), 'Staged');
    const shown = await host.control.eval('settings', `
      return { html: document.documentElement.outerHTML, fields: [...document.querySelectorAll('[data-secret="FRED_API_KEY"] input')].map((i) => [i.type, i.value]) };`);
    assert.ok(!shown.html.includes(FRED_TEST_KEY), 'the staged key is in the page');
    assert.ok(shown.fields.every(([type, value]) => type === 'password' && value === ''), JSON.stringify(shown.fields));

    await host.control.eval('settings', 'document.querySelector("#settingsSave").click(); return true;');
    const status = await waitFor(async () => {
      const text = await host.control.eval('settings', 'return document.querySelector(".settings-status").textContent');
      return /^Saved verified keys\. Failed:/.test(text) ? text : null;
    }, { what: 'the save result', timeout: 30000 });
    assert.match(status, /GROQ_API_KEY: Groq rejected the key \(HTTP 401\): Invalid API Key/);
    assert.ok(!status.includes('gsk_wrong_key_999'));

    const vault = await invokeIn(host, 'main', 'get_all_secrets');
    assert.equal(vault.FRED_API_KEY, FRED_TEST_KEY);
    assert.equal(vault.GROQ_API_KEY, undefined, 'a rejected key reached the vault');

    // The running sidecar (same port, no restart) holds the key, and the main window sees it.
    await waitFor(() => /secret FRED_API_KEY updated/.test(host.readLog('local-api.log')), { what: 'the sidecar to take the key' });
    assert.equal(await invokeIn(host, 'main', 'get_local_api_port'), sidecarPort);
    await waitFor(async () => (await readiness(host, 'economicFred')) === 'Ready', { what: 'the FRED row to turn ready' });
    assert.equal(await readiness(host, 'supplyChain'), 'Ready');
    assert.equal(await readiness(host, 'aiGroq'), 'Needs GROQ_API_KEY');
    // The panel re-fetches on the change and shows the fixture's series, from the same sidecar.
    const lit = await waitFor(async () => {
      const state = await economicPanel(host);
      return state?.cards.length ? state : null;
    }, { what: 'the Economic Indicators panel to show data', timeout: 30000 });
    assert.equal(lit.empty, null);
    assert.ok(lit.cards.includes('FEDFUNDS'), JSON.stringify(lit.cards));
    assert.equal(await invokeIn(host, 'main', 'get_local_api_port'), sidecarPort);

    // The stored key is not shown when its section is drawn again.
    await openSection(host, 'economy');
    const redrawn = await host.control.eval('settings', `
      return [document.documentElement.outerHTML.includes(${JSON.stringify(FRED_TEST_KEY)}),
        document.querySelector('[data-secret="FRED_API_KEY"] .secret-status').textContent];`);
    assert.deepEqual(redrawn, [false, 'Valid']);

    // The corrected key saves and the window closes.
    await openSection(host, 'ai');
    await typeSecret(host, 'GROQ_API_KEY', GOOD.GROQ_API_KEY);
    await host.control.eval('settings', 'document.querySelector("#settingsSave").click(); return true;');
    await waitFor(async () => !(await host.control.window('settings')), { what: 'the settings window to close', timeout: 30000 });
    assert.equal((await invokeIn(host, 'main', 'get_all_secrets')).GROQ_API_KEY, GOOD.GROQ_API_KEY);
    await waitFor(async () => (await readiness(host, 'aiGroq')) === 'Ready', { what: 'the Groq row to turn ready' });
  });
});

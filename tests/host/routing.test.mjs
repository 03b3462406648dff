// API routing inside the real host: every window's document sends root-relative "/api/" requests to the
// running sidecar with the host's token, and local-only paths stay on the sidecar.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { skipReason, startHost, waitFor } from './harness.mjs';

const invoke = (command, args = {}) => `return await window.__ORVANE__.core.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`;

// Runs in the page: the routed fetch adds the token by itself (no Authorization header is given here).
const probe = `
  const bootstrap = await fetch('/api/bootstrap');
  const traffic = await fetch('/api/local-traffic-log');
  const body = await traffic.json();
  return { patched: window.__ovFetchPatched === true, bootstrap: bootstrap.status, data: typeof (await bootstrap.json()).data,
           traffic: traffic.status, paths: (body.entries || []).map((e) => e.path) };`;

describe('API routing in the real host', { skip: skipReason }, () => {
  let host;
  before(async () => { host = await startHost(); });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
  });

  test('main, settings and live-channels documents reach the sidecar with the token', async () => {
    await host.control.eval('main', invoke('open_settings_window_command'));
    await host.control.eval('main', invoke('open_live_channels_window_command', { baseUrl: null }));
    for (const label of ['main', 'settings', 'live-channels']) {
      const answer = await waitFor(async () => {
        const a = await host.control.eval(label, probe);
        return a.patched && a.bootstrap === 200 && a;
      }, { what: `routed requests in the ${label} window`, timeout: 30000 });
      assert.equal(answer.data, 'object', label);
      assert.equal(answer.traffic, 200, label);
      assert.ok(answer.paths.some((p) => p.startsWith('/api/bootstrap')), `${label}: sidecar saw ${answer.paths.join(', ')}`);
    }
  });
});

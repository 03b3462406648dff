// API routing inside the real host: every window's document sends root-relative "/api/" requests to the
// running sidecar with the host's token, local-only paths stay on the sidecar, and a sidecar that dies is
// restarted and found again by the page.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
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

  test('a sidecar killed by a signal is reaped, logged and restarted; the page follows it to its new token', async () => {
    const portFile = join(host.home.logDir, 'sidecar.port');
    const readPortFile = () => (existsSync(portFile) ? JSON.parse(readFileSync(portFile, 'utf8')) : null);
    const first = readPortFile();
    assert.equal(first.port, await host.control.eval('main', invoke('get_local_api_port')));
    const firstToken = await host.control.eval('main', invoke('get_local_api_token'));

    process.kill(first.pid, 'SIGKILL');
    const exited = `[WARN] local API sidecar exited unexpectedly pid=${first.pid} (killed by signal 9)`;
    await waitFor(() => host.readLog().includes(exited), { what: 'the exit record', timeout: 10000 });
    assert.equal(existsSync(`/proc/${first.pid}`), false, 'the dead sidecar was left a zombie');

    // The host answers with the new port once it has read the new sidecar's port file.
    const second = await waitFor(async () => {
      const content = readPortFile();
      if (!content || content.pid === first.pid) return null;
      const port = await host.control.eval('main', invoke('get_local_api_port')).catch(() => null);
      return port === content.port && content;
    }, { what: 'the restarted sidecar', timeout: 20000 });
    assert.notEqual(await host.control.eval('main', invoke('get_local_api_token')), firstToken);
    // The page still holds the old token: the sidecar refuses it, the page fetches the new one and retries.
    const answer = await waitFor(async () => {
      const a = await host.control.eval('main', probe);
      return a.bootstrap === 200 && a;
    }, { what: 'routed requests after the restart', timeout: 30000 });
    assert.equal(answer.data, 'object');
    assert.ok(answer.paths.some((p) => p.startsWith('/api/bootstrap')), `the new sidecar saw ${answer.paths.join(', ')}`);
  });
});

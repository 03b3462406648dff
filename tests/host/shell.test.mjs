// The real host under Xvfb: windows, embedded pages under the CSP, navigation policy, single instance, quit.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { hostBinary, makeHome, skipReason, sleep, startHost, waitFor } from './harness.mjs';

const LOG_LINE = /^\[\d+\]\[(INFO|WARN|ERROR)\] .*$/;

// A stand-in for xdg-open that records what the host asked it to open.
function recordingOpener(home) {
  const script = join(home.home, 'opener.sh');
  const record = join(home.home, 'opened.txt');
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${record}'\n`);
  chmodSync(script, 0o755);
  return { script, opened: () => (existsSync(record) ? readFileSync(record, 'utf8').trim().split('\n') : []) };
}

describe('real host window shell', { skip: skipReason }, () => {
  let host;
  let opener;
  before(async () => {
    const home = makeHome();
    opener = recordingOpener(home);
    host = await startHost({ home, env: { ORVANE_OPENER: opener.script } });
  });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
  });

  test('the main window shows the embedded page under the content security policy', async () => {
    const main = await host.control.window('main');
    assert.equal(main.title, 'Orvane');
    assert.equal(main.visible, true);
    assert.match(main.uri, /^orvane:\/\/localhost\/index\.html/);
    assert.deepEqual([main.width, main.height], [1440, 900]);
    const page = await host.control.eval('main', `
      const response = await fetch('/index.html');
      return { html: await response.text(), title: document.title, secure: isSecureContext,
               csp: response.headers.get('content-security-policy'), type: response.headers.get('content-type') };`);
    // The page and the script it names both come from the bundle compiled into the binary.
    const entryScript = /<script type="module" crossorigin src="\.\/(assets\/[^"]+\.js)"/.exec(page.html)?.[1];
    assert.ok(entryScript, page.html);
    const script = await host.control.eval('main', `const r = await fetch('/${entryScript}');
      return [r.status, r.headers.get('content-type'), (await r.text()).length > 0];`);
    assert.deepEqual(script, [200, 'text/javascript; charset=utf-8', true]);
    assert.match(page.title, /Orvane/);
    assert.equal(page.secure, true);
    assert.equal(page.type, 'text/html; charset=utf-8');
    assert.match(page.csp, /^default-src 'self'; connect-src 'self' https: .*; frame-src .*;$/);
    // The policy is enforced: an injected inline script is refused and reported.
    const blocked = await host.control.eval('main', `
      const violation = new Promise((r) => document.addEventListener('securitypolicyviolation', (e) => r(e.violatedDirective), { once: true }));
      window.__inlineRan = false;
      const s = document.createElement('script'); s.textContent = 'window.__inlineRan = true'; document.head.append(s);
      return { directive: await Promise.race([violation, new Promise((r) => setTimeout(() => r('none'), 2000))]), ran: window.__inlineRan };`);
    assert.equal(blocked.ran, false);
    assert.match(blocked.directive, /script-src/);
    // Nothing the interface itself loads is refused by the policy.
    const refused = host.output.stdout.split('\n').filter((l) => /Refused to/.test(l) && !/inline script/i.test(l));
    assert.deepEqual(refused, []);
  });

  test('the asset scheme falls back to index.html and refuses traversal', async () => {
    const answers = await host.control.eval('main', `
      const probe = async (p) => { const r = await fetch(p); return [r.status, (await r.text()).slice(0, 15)]; };
      // (the page's URL parser already folds "%2e%2e" segments; the scheme must still serve only its table)
      return { deep: await probe('/some/deep/route'), up: await probe('/%2e%2e/%2e%2e/etc/passwd'),
               slash: await probe('/assets%2f..%2findex.html'), settings: await probe('/settings.html') };`);
    assert.deepEqual(answers.deep, [200, '<!doctype html>']);
    assert.ok(answers.up[0] === 404 || answers.up[1] === '<!doctype html>', JSON.stringify(answers.up));
    assert.equal(answers.slash[0], 404);
    assert.equal(answers.settings[0], 200);
  });

  test('settings opens once when asked twice and stays attached to the main window', async () => {
    await host.control.request({ op: 'menu', item: 'file.settings' });
    await host.control.request({ op: 'menu', item: 'file.settings' });
    const settings = await waitFor(async () => (await host.control.window('settings'))?.uri.endsWith('settings.html') && host.control.window('settings'), { what: 'settings' });
    assert.equal((await host.control.windows()).filter((w) => w.label === 'settings').length, 1);
    assert.equal(settings.title, 'Orvane Settings');
    assert.deepEqual([settings.width, settings.height], [980, 600]);
    assert.equal(settings.transientForMain, true);
    // Clicking into the main window brings the open settings window back to the front.
    await host.control.request({ op: 'focus', label: 'main' });
    await sleep(800);
    const active = (await host.control.windows()).filter((w) => w.active).map((w) => w.label);
    assert.deepEqual(active, ['settings']);
  });

  test('app windows never navigate away; followed links go to the default browser; pop-ups are refused', async () => {
    await host.control.eval('main', `location.href = 'https://example.invalid/elsewhere'; return null;`);
    await sleep(800);
    assert.match((await host.control.window('main')).uri, /^orvane:\/\/localhost\/index\.html/);
    const popup = await host.control.eval('main', `return window.open('https://example.com/popup') === null;`);
    assert.equal(popup, true);
    await host.control.eval('main', `
      const a = document.createElement('a'); a.href = 'https://example.com/story?id=7'; document.body.append(a); a.click(); a.remove();
      const b = document.createElement('a'); b.href = 'file:///etc/passwd'; document.body.append(b); b.click(); b.remove();
      return null;`);
    await host.control.request({ op: 'menu', item: 'help.github' });
    const opened = await waitFor(() => opener.opened().length >= 2 && opener.opened(), { what: 'the opener' });
    assert.deepEqual(opened.sort(), ['https://example.com/story?id=7', 'https://github.com/orvane-app/orvane'].sort());
    assert.match((await host.control.window('main')).uri, /^orvane:\/\/localhost\/index\.html/);
    assert.equal((await host.control.windows()).length, 2);  // main and settings only
    // The opener ran detached: nothing is left behind as a zombie child of the host.
    const zombies = readdirSync('/proc').filter((p) => /^\d+$/.test(p)).filter((p) => {
      try {
        const fields = readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
        return fields[0] === 'Z' && Number(fields[1]) === host.child.pid;
      } catch { return false; }
    });
    assert.deepEqual(zombies, []);
  });

  test('closing the main window hides it; a second launch shows it again and exits', async () => {
    await host.control.request({ op: 'close', label: 'main' });
    await waitFor(async () => (await host.control.window('main'))?.visible === false, { what: 'main hidden' });
    assert.equal(host.exitInfo, null);
    assert.match(await host.control.eval('main', 'return document.title'), /Orvane/);  // same page, kept

    const second = spawn(hostBinary, [], { env: { ...process.env, ...host.home.env }, stdio: 'ignore' });
    const code = await new Promise((r) => second.on('exit', r));
    assert.equal(code, 0);
    await waitFor(async () => (await host.control.window('main'))?.visible === true, { what: 'main shown again' });
  });

  test('SIGTERM quits through the exit steps and leaves a well-formed desktop.log', async () => {
    const pid = Number(/local API sidecar started pid=(\d+)/.exec(host.readLog())?.[1]);
    host.child.kill('SIGTERM');
    const exit = await host.exited;
    assert.deepEqual(exit, { code: 0, signal: null });
    const lines = host.readLog().trimEnd().split('\n');
    for (const line of lines) assert.match(line, LOG_LINE);
    // The exit steps ran for both quit events; the second found nothing left to stop.
    assert.equal(lines.filter((l) => l.endsWith('[INFO] local API sidecar stopped')).length, 1);
    assert.equal(existsSync(join(host.home.logDir, 'sidecar.port')), false);
    if (pid) assert.equal(existsSync(`/proc/${pid}`), false, 'the sidecar is gone, not a zombie');
  });
});

describe('real host start-up without a sidecar', { skip: skipReason }, () => {
  test('a missing sidecar script leaves the app running and logs the failure', async () => {
    const home = makeHome();
    // A copy of the executable with no resources beside it: there is no sidecar to start.
    const lonely = join(home.home, 'orvane');
    copyFileSync(hostBinary, lonely);
    const host = await startHost({ home, binary: lonely });
    try {
      assert.match(await host.control.eval('main', 'return document.title'), /Orvane/);
      await host.stop();
      const message = /local API sidecar failed to start: \S.*\n/;
      assert.match(host.readLog(), new RegExp(`\\[ERROR\\] ${message.source}`));
      assert.match(host.output.stderr, new RegExp(`\\[webkitgtk\\] ${message.source}`));
    } finally {
      await host.stop();
      host.cleanup();
    }
  });
});

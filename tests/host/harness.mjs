// Starts the real host binary under the current X display with a throw-away HOME and drives it through its
// test control socket ("ORVANE_TEST_CONTROL", see host/test_control.h).
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createConnection } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const hostBinary = process.env.ORVANE_HOST_BIN ?? join(repoRoot, 'build/host/host/orvane');
export const canRunHost = Boolean(process.env.DISPLAY) && existsSync(hostBinary);
export const skipReason = canRunHost ? false : `needs DISPLAY and ${hostBinary} (run scripts/test.sh)`;

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(probe, { timeout = 15000, interval = 100, what = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    try {
      last = await probe();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    await sleep(interval);
  }
  throw new Error(`timed out waiting for ${what} (last: ${last instanceof Error ? last.message : JSON.stringify(last)})`);
}

// A fresh HOME with its XDG directories, so every run starts with no log, cache or web storage.
export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), 'orvane-host-'));
  const env = {
    HOME: home,
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_STATE_HOME: join(home, '.local/state'),
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
  };
  for (const dir of Object.values(env)) mkdirSync(dir, { recursive: true });
  return { home, env, logDir: join(env.XDG_STATE_HOME, 'app.orvane.desktop/logs'), dataDir: join(env.XDG_DATA_HOME, 'app.orvane.desktop') };
}

class Control {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    let buffer = '';
    socket.setEncoding('utf8');
    socket.on('data', (chunk) => {
      buffer += chunk;
      let newline;
      while ((newline = buffer.indexOf('\n')) >= 0) {
        const reply = JSON.parse(buffer.slice(0, newline));
        buffer = buffer.slice(newline + 1);
        const waiter = this.pending.get(reply.id);
        this.pending.delete(reply.id);
        if (!waiter) continue;
        if (reply.ok) waiter.resolve(reply.value);
        else waiter.reject(new Error(reply.error));
      }
    });
    socket.on('close', () => {
      for (const waiter of this.pending.values()) waiter.reject(new Error('control socket closed'));
      this.pending.clear();
    });
  }
  request(message, timeout = 20000) {
    const id = this.nextId++;
    return new Promise((resolvePromise, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`control request ${message.op} timed out`));
      }, timeout);
      this.pending.set(id, {
        resolve: (v) => (clearTimeout(timer), resolvePromise(v)),
        reject: (e) => (clearTimeout(timer), reject(e)),
      });
      this.socket.write(JSON.stringify({ id, ...message }) + '\n');
    });
  }
  windows() { return this.request({ op: 'windows' }); }
  // Runs `script` as the body of an async function in the window's page and answers its JSON value.
  eval(label, script) { return this.request({ op: 'eval', label, script }); }
  async window(label) { return (await this.windows()).find((w) => w.label === label); }
  close() { this.socket.destroy(); }
}

// Starts the host; resolves once the main window shows its page. `stop()` quits it (exit steps run).
export async function startHost({ home = makeHome(), env = {}, binary = hostBinary } = {}) {
  const socketPath = join(home.home, 'control.sock');
  const child = spawn(binary, [], {
    env: { ...process.env, ...home.env, ORVANE_TEST_CONTROL: socketPath, ORVANE_CONSOLE_STDOUT: '1', ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const output = { stdout: '', stderr: '' };
  child.stdout.on('data', (d) => (output.stdout += d));
  child.stderr.on('data', (d) => (output.stderr += d));
  const exited = new Promise((r) => child.on('exit', (code, signal) => r({ code, signal })));
  let exitInfo = null;
  exited.then((info) => (exitInfo = info));

  const socket = await waitFor(
    () => {
      if (exitInfo) throw new Error(`host exited early ${JSON.stringify(exitInfo)}: ${output.stderr}`);
      if (!existsSync(socketPath)) return null;
      return new Promise((r) => {
        const s = createConnection(socketPath);
        s.once('connect', () => r(s));
        s.once('error', () => r(null));
      });
    },
    { what: 'the host control socket', timeout: 20000 },
  );
  const control = new Control(socket);
  await waitFor(async () => (await control.eval('main', "return location.protocol + document.readyState")) === 'orvane:complete', {
    what: 'the main page to load',
    timeout: 40000,
  });
  return {
    child,
    control,
    home,
    output,
    exited,
    get exitInfo() { return exitInfo; },
    readLog(name = 'desktop.log') {
      const path = join(home.logDir, name);
      return existsSync(path) ? readFileSync(path, 'utf8') : '';
    },
    async stop() {
      if (!exitInfo) {
        await control.request({ op: 'quit' }).catch(() => {});
        const done = await Promise.race([exited, sleep(10000).then(() => null)]);
        if (!done) child.kill('SIGKILL');
      }
      control.close();
      return exited;
    },
    cleanup() {
      try { rmSync(home.home, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 }); } catch { /* WebKit helpers may still be writing caches */ }
    },
  };
}

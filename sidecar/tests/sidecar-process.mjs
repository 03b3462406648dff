// Starts the built sidecar script as a real process, the way the desktop host does (interpreter + script,
// LOCAL_API_* environment, port file), and talks to it over real HTTP on loopback.
import { spawn, execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const sidecarDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const SCRIPT = join(sidecarDir, 'local-api-server.mjs');

function ensureBuilt() {
  if (!existsSync(SCRIPT)) execFileSync(process.execPath, [join(sidecarDir, 'build.mjs')], { stdio: 'inherit' });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitForPort(file, child, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`sidecar exited with ${child.exitCode}`);
    try {
      // {"port":…,"pid":…}; the port alone in the older form
      const content = JSON.parse(readFileSync(file, 'utf8'));
      const port = typeof content === 'number' ? content : content?.port;
      if (Number.isInteger(port) && port > 0) return port;
    } catch {
      // not written yet
    }
    await sleep(25);
  }
  throw new Error(`sidecar did not write its port file within ${timeoutMs / 1000} s`);
}

/**
 * Starts a sidecar. Options: `catalogue` (object written to a file and named by ORVANE_FEED_CATALOGUE),
 * `allowOrigins` (fixture origins for ORVANE_FETCH_ALLOW_ORIGINS), `env` (extra variables), `port`,
 * `dataDir` (reuse a data directory across restarts), `portTimeoutMs` (how long to wait for the port file).
 */
export async function startSidecar({ catalogue, allowOrigins = [], env = {}, port = 0, dataDir, portTimeoutMs = 5000 } = {}) {
  ensureBuilt();
  const dir = mkdtempSync(join(tmpdir(), 'orvane-sidecar-'));
  const token = randomBytes(32).toString('hex');
  const portFile = join(dir, 'sidecar.port');
  const childEnv = {
    PATH: process.env.PATH,
    HOME: process.env.HOME,
    LOCAL_API_PORT: String(port),
    LOCAL_API_PORT_FILE: portFile,
    LOCAL_API_RESOURCE_DIR: sidecarDir,
    LOCAL_API_DATA_DIR: dataDir ?? dir,
    LOCAL_API_MODE: 'desktop',
    LOCAL_API_TOKEN: token,
    // as the host starts it: a pool large enough that offline name lookups do not stall every request
    UV_THREADPOOL_SIZE: process.env.UV_THREADPOOL_SIZE ?? '64',
    CONVEX_URL: '',
    ORVANE_FETCH_ALLOW_ORIGINS: allowOrigins.join(','),
    ...env,
  };
  if (catalogue) {
    const file = join(dir, 'catalogue.json');
    writeFileSync(file, JSON.stringify(catalogue));
    childEnv.ORVANE_FEED_CATALOGUE = file;
  }
  const child = spawn(process.execPath, [SCRIPT], { cwd: sidecarDir, env: childEnv, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const actualPort = await waitForPort(portFile, child, portTimeoutMs);
  const origin = `http://127.0.0.1:${actualPort}`;

  async function request(path, { method = 'GET', headers = {}, body, auth = true } = {}) {
    const h = { ...headers };
    if (auth) h.authorization = `Bearer ${token}`;
    if (body !== undefined && typeof body !== 'string') {
      h['content-type'] = 'application/json';
      body = JSON.stringify(body);
    }
    const res = await fetch(origin + path, { method, headers: h, body });
    const text = await res.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = undefined;
    }
    return { status: res.status, headers: res.headers, text, json };
  }

  return {
    origin,
    port: actualPort,
    token,
    portFile,
    dir,
    pid: child.pid,
    child,
    logs: () => output,
    /** Waits until the output matches (log lines are written after the answer is sent). */
    async waitForLog(pattern, timeoutMs = 3000) {
      const deadline = Date.now() + timeoutMs;
      while (!pattern.test(output)) {
        if (Date.now() > deadline) throw new Error(`log never matched ${pattern}:\n${output}`);
        await sleep(20);
      }
      return output;
    },
    request,
    /** Resident memory of the sidecar process in MiB (Linux). */
    rssMiB() {
      const status = readFileSync(`/proc/${child.pid}/status`, 'utf8');
      return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) / 1024;
    },
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGKILL');
        await new Promise((r) => child.once('exit', r));
      }
      if (!dataDir) rmSync(dir, { recursive: true, force: true });
    },
  };
}

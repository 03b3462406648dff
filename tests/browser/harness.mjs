// Shared harness for browser tests: the built interface (build/ui-dist) served on loopback by a small static
// server that forwards "/api/" to a real sidecar process with its bearer token, and Debian chromium driven by
// playwright-core. Used by every tests/browser/*.test.mjs file.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { chromium } from 'playwright-core';

export const REPO = resolve(import.meta.dirname, '../..');
// ORVANE_UI_DIST points a private build elsewhere, so parallel builds into build/ui-dist do not disturb a run.
export const UI_DIST = process.env.ORVANE_UI_DIST ?? join(REPO, 'build/ui-dist');
export const SIDECAR_SCRIPT = join(REPO, 'sidecar/local-api-server.mjs');

const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.geojson': 'application/geo+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.jpg': 'image/jpeg', '.webp': 'image/webp', '.ico': 'image/x-icon',
  '.woff2': 'font/woff2', '.woff': 'font/woff', '.wasm': 'application/wasm', '.pbf': 'application/x-protobuf',
  '.txt': 'text/plain; charset=utf-8', '.onnx': 'application/octet-stream',
};

export async function freePort() {
  const server = createServer();
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

/** Starts the built sidecar as a real process; resolves once it has written its port file. */
export async function startSidecar({ env = {}, token = randomBytes(32).toString('hex') } = {}) {
  if (!existsSync(SIDECAR_SCRIPT)) throw new Error(`sidecar not built: run "node sidecar/build.mjs" (missing ${SIDECAR_SCRIPT})`);
  const dir = mkdtempSync(join(tmpdir(), 'orvane-sidecar-'));
  const portFile = join(dir, 'sidecar.port');
  const child = spawn(process.execPath, [SIDECAR_SCRIPT], {
    cwd: join(REPO, 'sidecar'),
    env: {
      ...process.env,
      LOCAL_API_PORT: String(await freePort()),
      LOCAL_API_PORT_FILE: portFile,
      LOCAL_API_RESOURCE_DIR: REPO,
      LOCAL_API_DATA_DIR: dir,
      LOCAL_API_MODE: 'desktop',
      LOCAL_API_TOKEN: token,
      CONVEX_URL: '',
      ...env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  const deadline = Date.now() + 10_000;
  let port = 0;
  while (Date.now() < deadline && child.exitCode === null) {
    try { port = Number(readFileSync(portFile, 'utf8').trim()); } catch { /* not yet written */ }
    if (port > 0) break;
    await delay(50);
  }
  if (!(port > 0)) {
    child.kill('SIGKILL');
    throw new Error(`sidecar did not report a port within 10 s; output:\n${output}`);
  }
  return {
    port, token, origin: `http://127.0.0.1:${port}`, output: () => output,
    async stop() {
      if (child.exitCode === null) {
        child.kill('SIGKILL');
        await new Promise((ok) => child.once('exit', ok));
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

/**
 * Serves build/ui-dist on loopback (unknown paths fall back to index.html) and forwards "/api/" to the sidecar
 * with its token, standing in for the product's web origin.
 */
export async function startInterfaceServer({ sidecar, root = UI_DIST } = {}) {
  if (!existsSync(join(root, 'index.html'))) throw new Error(`interface not built: run "npx vite build" (missing ${root}/index.html)`);
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (url.pathname.startsWith('/api/') && sidecar) return forward(req, res, sidecar);
    let file = normalize(join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root + sep) && file !== root) { res.writeHead(400).end(); return; }
    try { if (statSync(file).isDirectory()) file = join(file, 'index.html'); } catch { file = join(root, 'index.html'); }
    let body;
    try { body = readFileSync(file); } catch { file = join(root, 'index.html'); body = readFileSync(file); }
    res.writeHead(200, { 'content-type': MIME[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-store' });
    res.end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }) };
}

function forward(req, res, sidecar) {
  const headers = { ...req.headers, host: `127.0.0.1:${sidecar.port}`, authorization: `Bearer ${sidecar.token}` };
  const upstream = httpRequest({ host: '127.0.0.1', port: sidecar.port, method: req.method, path: req.url, headers }, (up) => {
    res.writeHead(up.statusCode ?? 502, up.headers);
    up.pipe(res);
  });
  upstream.on('error', (err) => {
    if (!res.headersSent) res.writeHead(502, { 'content-type': 'application/json' });
    res.end(JSON.stringify({ error: `sidecar unreachable: ${err.message}` }));
  });
  req.pipe(upstream);
}

/** Sidecar plus interface server in one call; `stop()` ends both. */
export async function startStack({ sidecarEnv = {} } = {}) {
  const sidecar = await startSidecar({ env: sidecarEnv });
  const web = await startInterfaceServer({ sidecar });
  return { sidecar, origin: web.origin, async stop() { await web.close(); await sidecar.stop(); } };
}

/** Debian chromium, headless, with the flags this machine needs (no network, no sandbox as root). */
export async function launchBrowser({ extraArgs = [] } = {}) {
  // playwright gives every launch a fresh temporary profile of its own.
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      ...extraArgs,
    ],
  });
}

/** A new page that records console errors and uncaught exceptions in `page.errors`. */
export async function newPage(browser, { viewport = { width: 1440, height: 900 } } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (msg) => { if (msg.type() === 'error') page.errors.push(`console: ${msg.text()}`); });
  page.on('pageerror', (err) => page.errors.push(`pageerror: ${err.message}`));
  return page;
}

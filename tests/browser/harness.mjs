// Shared harness for browser tests: the built interface (build/ui-dist) served on loopback by a small static
// server that forwards "/api/" to a real sidecar process with its bearer token, and Debian chromium driven by
// playwright-core. Used by every tests/browser/*.test.mjs file.
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { startSidecar as launchSidecar } from '../../sidecar/tests/sidecar-process.mjs';

export const REPO = resolve(import.meta.dirname, '../..');
// ORVANE_UI_DIST points a private build elsewhere, so parallel builds into build/ui-dist do not disturb a run.
export const UI_DIST = process.env.ORVANE_UI_DIST ?? join(REPO, 'build/ui-dist');

const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.geojson': 'application/geo+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.jpg': 'image/jpeg', '.webp': 'image/webp', '.ico': 'image/x-icon',
  '.woff2': 'font/woff2', '.woff': 'font/woff', '.wasm': 'application/wasm', '.pbf': 'application/x-protobuf',
  '.txt': 'text/plain; charset=utf-8', '.onnx': 'application/octet-stream',
};

/**
 * Starts the built sidecar as a real process (the sidecar tests' launcher); like the host, it passes on this
 * process's whole environment. Resolves once the port file is written.
 */
export function startSidecar({ env = {} } = {}) {
  return launchSidecar({ env: { ...process.env, ...env }, portTimeoutMs: 10_000 });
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
    let file;
    try { file = normalize(join(root, decodeURIComponent(url.pathname))); } catch { res.writeHead(400).end(); return; }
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

/**
 * For a test file: the stack and a browser, started before its tests and stopped after them. The fields of the
 * returned session are filled in by then.
 */
export function useStackAndBrowser({ browserArgs = [] } = {}) {
  const session = { stack: null, browser: null };
  before(async () => {
    session.stack = await startStack();
    session.browser = await launchBrowser({ extraArgs: browserArgs });
  });
  after(async () => {
    await session.browser?.close();
    await session.stack?.stop();
  });
  return session;
}

/** Opens the dashboard with the given local storage and query, waiting until the shell is laid out and usable. */
export async function openDashboard(page, origin, { storage = {}, query = '' } = {}) {
  // Storage is prepared from a page that does not start the App, so no start-up write races with it.
  await page.goto(`${origin}/theme-init.js`);
  await page.evaluate((entries) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
  }, storage);
  await page.goto(`${origin}/${query ? `?${query}` : ''}`, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('html[data-shell-ready="true"]', { timeout: 30_000 });
}

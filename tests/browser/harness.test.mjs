// The harness itself: the built interface loads through the static server and "/api/" reaches the real sidecar.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, newPage, startStack } from './harness.mjs';

let stack;
let browser;
before(async () => {
  stack = await startStack();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await stack?.stop();
});

test('main document loads from the built bundle without page errors', async () => {
  const page = await newPage(browser);
  await page.goto(`${stack.origin}/`);
  await page.waitForFunction(() => document.body.textContent.includes('Orvane'));
  assert.deepEqual(page.errors.filter((e) => !e.includes('/api/')), []);
  await page.close();
});

test('api requests are forwarded to the sidecar', async () => {
  const res = await fetch(`${stack.origin}/api/bootstrap`);
  assert.ok(res.status < 500 || res.status === 501, `unexpected status ${res.status}`);
  assert.match(res.headers.get('content-type') ?? '', /json/);
});

// The dashboard in scripts that lay out differently from English (Arabic right to left, Chinese, Russian's long
// words, Thai without spaces): the header and every panel's title bar fit their boxes, with no text cut off or
// pushed out. A screenshot per language is kept for a look by eye.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const ARTIFACTS = process.env.ORVANE_TEST_ARTIFACTS ?? join(tmpdir(), 'orvane-locales');
const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });
before(() => mkdirSync(ARTIFACTS, { recursive: true }));

/** Elements of the header and the panel title bars whose text is cut off or runs past their box or the window. */
function overflowing() {
  const out = [];
  const width = document.documentElement.clientWidth;
  const header = document.querySelector('header.header');
  if (header && header.scrollWidth > header.clientWidth + 1) out.push(`header row ${header.scrollWidth} > ${header.clientWidth}`);
  const boxes = [...document.querySelectorAll('header.header *, .panel-header, .panel-header *')];
  for (const el of boxes) {
    const rect = el.getBoundingClientRect();
    if (!rect.width || !el.textContent.trim() || getComputedStyle(el).visibility === 'hidden') continue;
    const style = getComputedStyle(el);
    const clips = style.overflowX !== 'visible' || style.textOverflow === 'ellipsis';
    // a status badge may give way to the title; its whole text is on hover
    if (el.classList.contains('panel-data-badge') && el.title === el.textContent) continue;
    if (clips && el.scrollWidth > el.clientWidth + 1) out.push(`cut: ${el.className || el.tagName} "${el.textContent.trim().slice(0, 40)}"`);
    if (rect.right > width + 1 || rect.left < -1) out.push(`outside the window: ${el.className || el.tagName}`);
  }
  return [...new Set(out)];
}

describe('layouts in other scripts', () => {
  for (const [code, dir] of [['ar', 'rtl'], ['zh', 'ltr'], ['ru', 'ltr'], ['th', 'ltr']]) {
    test(`${code}: the header and panel title bars fit`, async () => {
      const page = await newPage(session.browser);
      await page.setViewportSize({ width: 1440, height: 900 });
      await openDashboard(page, session.stack.origin, { storage: { i18nextLng: code, 'orvane-variant': 'full' } });
      assert.match(await page.getAttribute('html', 'lang'), new RegExp(`^${code}(-|$)`));
      assert.equal((await page.getAttribute('html', 'dir')) ?? 'ltr', dir);
      await page.waitForSelector('.panel .panel-title', { timeout: 30_000 });
      await page.waitForTimeout(500);
      await page.screenshot({ path: join(ARTIFACTS, `dashboard-${code}.png`) });
      assert.deepEqual(await page.evaluate(overflowing), []);
      await page.close();
    });
  }
});

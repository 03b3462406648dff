// Live news and live webcams in chromium: the player starts by itself on screen, an HLS playlist plays in a video
// element only where the engine says it can, and a media error hands the channel to the embed page; the webcam
// grid follows its region filter and drops its frames off screen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });
const ONLY_SKY = JSON.stringify({ order: ['sky'], custom: [], displayNameOverrides: {} });

/** The dashboard with this engine's answer to "can you play HLS?" forced, and the live news player started. */
async function startLiveNews(hlsAnswer) {
  const page = await newPage(session.browser);
  await page.addInitScript((answer) => {
    const original = HTMLMediaElement.prototype.canPlayType;
    HTMLMediaElement.prototype.canPlayType = function (type) {
      return /mpegurl/i.test(type) ? answer : original.call(this, type);
    };
    // the addresses given to video elements, which may fail and go before a test can look at them
    const src = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, 'src');
    Object.defineProperty(HTMLMediaElement.prototype, 'src', { ...src, set(value) { (window.videoSources ??= []).push(value); src.set.call(this, value); } });
  }, hlsAnswer);
  page.warnings = [];
  page.on('console', (msg) => { if (msg.type() === 'warning') page.warnings.push(msg.text()); });
  await openDashboard(page, session.stack.origin, { storage: { 'orvane-variant': 'full', 'orvane-live-channels': ONLY_SKY } });
  // on screen, the player starts by itself once the browser is idle
  await page.waitForFunction(() => !document.querySelector('[data-panel="live-news"] .live-load-btn'), null, { timeout: 10_000 });
  return page;
}

describe('live news player', () => {
  test('without HLS support the channel goes straight to the embed page with its fallback video', async () => {
    const page = await startLiveNews('');
    const frame = await page.waitForSelector('[data-panel="live-news"] .live-news-player iframe');
    // the lookup cannot reach the video site here, so the channel's fallback video plays
    assert.match(await frame.getAttribute('src'), /\/embed\/9Auq9mYxFEE\?/);
    assert.equal(await frame.getAttribute('title'), 'SkyNews live feed');
    assert.equal(await page.$('[data-panel="live-news"] video'), null);
    await page.close();
  });

  test('with HLS support the playlist plays natively; its media error falls back to the embed page', async () => {
    const page = await startLiveNews('maybe');
    // no network: the playlist fails to load, which must end in the embed page, not a dead player
    await page.waitForSelector('[data-panel="live-news"] .live-news-player iframe', { timeout: 20_000 });
    assert.deepEqual(await page.evaluate(() => window.videoSources), ['https://linear417-gb-hls1-prd-ak.cdn.skycdp.com/100e/Content/HLS_001_1080_30/Live/channel(skynews)/index_1080-30.m3u8']);
    assert.ok(page.warnings.some((w) => w.startsWith('[LiveNews] HLS error:')), page.warnings.join('\n'));
    assert.equal(await page.$('[data-panel="live-news"] video'), null);
    await page.close();
  });

  test('fullscreen moves the panel over the page and Escape puts it back', async () => {
    const page = await startLiveNews('');
    await page.click('[data-panel="live-news"] .live-fullscreen-btn');
    assert.ok(await page.evaluate(() => document.body.lastElementChild?.matches('[data-panel="live-news"].live-news-fullscreen')));
    await page.keyboard.press('Escape');
    assert.ok(await page.evaluate(() => !document.querySelector('.live-news-fullscreen') && !!document.querySelector('.panels-grid [data-panel="live-news"], [data-panel="live-news"]')));
    assert.equal(await page.evaluate(() => document.body.classList.contains('live-news-fullscreen-active')), false);
    await page.close();
  });
});

describe('live webcams panel', () => {
  test('shows four cameras of the chosen region once on screen, one in single view, and none when scrolled away', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, session.stack.origin, { storage: { 'orvane-variant': 'full' } });
    const panel = '[data-panel="live-webcams"]';
    await page.$eval(panel, (el) => el.scrollIntoView());
    await page.waitForFunction((sel) => document.querySelectorAll(`${sel} .webcam-grid iframe`).length === 4, panel, { timeout: 10_000 });
    const titles = () => page.$$eval(`${panel} iframe`, (frames) => frames.map((f) => f.title));
    assert.deepEqual(await titles(), ['Tehran live webcam', 'Tel Aviv live webcam', 'Jerusalem live webcam', 'Middle East live webcam']);

    await page.click(`${panel} [data-region="all"]`);
    assert.deepEqual(await titles(), ['Jerusalem live webcam', 'Tehran live webcam', 'Kyiv live webcam', 'Washington DC live webcam']);
    await page.click(`${panel} [data-view="single"]`);
    // "all" holds the active camera of the first region, so it stays active
    assert.deepEqual(await titles(), ['Tehran live webcam']);
    assert.equal(await page.$$eval(`${panel} .webcam-feed-btn`, (b) => b.length), 22);

    // moved off screen, the panel drops its frames; back on screen, it renders them anew
    await page.$eval(panel, (el) => { el.style.transform = 'translateY(-10000px)'; });
    await page.waitForSelector(`${panel} .webcam-paused`, { timeout: 10_000 });
    assert.equal(await page.textContent(`${panel} .webcam-paused`), 'Webcams paused');
    assert.equal(await page.$(`${panel} iframe`), null);
    await page.$eval(panel, (el) => { el.style.transform = ''; });
    await page.waitForSelector(`${panel} iframe`, { timeout: 10_000 });
    assert.deepEqual(page.errors.filter((e) => /pageerror/.test(e)), []);
    await page.close();
  });
});

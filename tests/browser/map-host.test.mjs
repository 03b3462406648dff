// The map in the real host window: a screenshot of the X display, cropped to the map section, must show a
// drawn map (many colours), not an empty or black box. Needs the built host and a display (scripts/test.sh).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { skipReason, startHost, waitFor } from '../host/harness.mjs';

/** Absolute position of the top-level window titled `title` on the root window. */
function windowOrigin(title) {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  const line = tree.split('\n').find((l) => l.includes(`"${title}"`));
  if (!line) return null;
  const id = line.trim().split(/\s+/)[0];
  const info = execFileSync('xwininfo', ['-id', id], { encoding: 'utf8' });
  const x = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)?.[1]);
  const y = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)?.[1]);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

describe('map in the real host window', { skip: skipReason }, () => {
  let host;
  let dir;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'orvane-map-shot-'));
    host = await startHost();
  });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
    rmSync(dir, { recursive: true, force: true });
  });

  test('the screenshot of the main window shows a drawn map beside the panels', async (t) => {
    const rect = await waitFor(async () => {
      const r = await host.control.eval('main', `
        const wrap = document.querySelector('.deckgl-map-wrapper, .svg-map-viewport');
        if (!wrap || wrap.dataset.mapReady !== '1') return null;
        const box = document.getElementById('mapContainer').getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height, title: document.title,
                 panels: document.querySelectorAll('#panelsGrid > .panel').length, mode: wrap.className, scale: devicePixelRatio };`);
      return r;
    }, { what: 'the map to draw in the host window', timeout: 120000, interval: 500 });
    assert.ok(rect.panels > 0, 'panels are laid out below the map');
    // software GL in the web view can take many seconds for its first full frame: poll the screen
    const origin = windowOrigin(rect.title) ?? { x: 0, y: 0 };
    const shot = join(dir, 'window.png');
    // the middle of the map, clear of the toggles and legend along its edges
    const s = rect.scale || 1;
    const crop = {
      x: Math.round(origin.x + (rect.x + rect.width * 0.35) * s), y: Math.round(origin.y + (rect.y + rect.height * 0.25) * s),
      w: Math.round(rect.width * 0.4 * s), h: Math.round(rect.height * 0.5 * s),
    };
    const colours = () => {
      execFileSync('import', ['-window', 'root', shot]);
      return Number(execFileSync('convert', [shot, '-crop', `${crop.w}x${crop.h}+${crop.x}+${crop.y}`, '+repage', '-format', '%k', 'info:'], { encoding: 'utf8' }));
    };
    // an empty basemap (background and graticule) shows a few dozen colours; land, borders and markers hundreds
    let seen = 0;
    const deadline = Date.now() + 90_000;
    while (Date.now() < deadline && (seen = colours()) < 200) await new Promise((r) => setTimeout(r, 2000));
    t.diagnostic(`map mode ${rect.mode}; ${seen} colours in the middle of the map`);
    if (process.env.ORVANE_KEEP_SHOT) execFileSync('cp', [shot, process.env.ORVANE_KEEP_SHOT]);
    assert.ok(seen >= 200, `distinct colours in the map area: ${seen} (${rect.mode})`);
  });
});

// Frame intervals while dragging the map back and forth in a page, for the map benchmarks.

/** Mean and 95th-percentile frame interval (ms) over two drags across the point `box` ({x, y}). */
export async function panFrames(page, box) {
  await page.evaluate(() => {
    window.__frames = [];
    let last = performance.now();
    const tick = (t) => { window.__frames.push(t - last); last = t; if (window.__framesOn) requestAnimationFrame(tick); };
    window.__framesOn = true;
    requestAnimationFrame(tick);
  });
  for (let pass = 0; pass < 2; pass++) {
    await page.mouse.move(box.x, box.y);
    await page.mouse.down();
    for (let i = 1; i <= 20; i++) await page.mouse.move(box.x + (pass ? -i : i) * 12, box.y + (pass ? -i : i) * 3);
    await page.mouse.up();
    await page.waitForTimeout(300);
  }
  const frames = await page.evaluate(() => { window.__framesOn = false; return window.__frames.slice(1); });
  frames.sort((a, b) => a - b);
  const mean = frames.reduce((s, f) => s + f, 0) / frames.length;
  return { mean, p95: frames[Math.floor(frames.length * 0.95)] ?? mean };
}

// Start-up work that can wait is queued behind the page's next drawn frame, so the user sees the frame first.

/**
 * Resolves once the frame after this call has been drawn: a timeout queued inside an animation frame runs after
 * that frame's paint. A page that draws no frames (a window started hidden, a throttled view) resolves after
 * `fallbackMs` instead, so nothing waits forever.
 */
export function afterNextPaint(fallbackMs = 500): Promise<void> {
  return new Promise((resolve) => {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      clearTimeout(fallback);
      resolve();
    };
    const fallback = setTimeout(finish, fallbackMs);
    requestAnimationFrame(() => setTimeout(finish, 0));
  });
}

/**
 * Resolves when the page is idle (or after `timeoutMs` at the latest), for work that should not compete with
 * what the user is looking at.
 */
export function whenIdle(timeoutMs = 2000): Promise<void> {
  return new Promise((resolve) => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(() => resolve(), { timeout: timeoutMs });
    else setTimeout(resolve, Math.min(timeoutMs, 50));
  });
}

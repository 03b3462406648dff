import { describe, expect, it, vi } from 'vitest';
import { RefreshScheduler, type SchedulerEnvironment } from './refresh-scheduler';

/** A virtual clock with an ordered timer queue; jitter is fixed at 0 (random 0.5). */
function fakeEnvironment() {
  let now = 0;
  let seq = 0;
  const timers = new Map<number, { at: number; fn: () => void; seq: number }>();
  const env: SchedulerEnvironment & { hidden: boolean } = {
    hidden: false,
    now: () => now,
    setTimer: (fn, ms) => { const id = ++seq; timers.set(id, { at: now + ms, fn, seq: id }); return id; },
    clearTimer: (id) => { timers.delete(id as number); },
    random: () => 0.5,
    isHidden: () => env.hidden,
  };
  async function advance(ms: number) {
    const end = now + ms;
    for (;;) {
      const next = [...timers.entries()].sort((a, b) => a[1].at - b[1].at || a[1].seq - b[1].seq)[0];
      if (!next || next[1].at > end) break;
      timers.delete(next[0]);
      now = next[1].at;
      next[1].fn();
      for (let k = 0; k < 5; k++) await Promise.resolve(); // let the task's promise settle
    }
    now = end;
  }
  return { env, advance, pending: () => timers.size, at: (ms: number) => { now = ms; } };
}

const state = () => ({ inFlight: new Set<string>(), isDestroyed: false, isPlaybackMode: false });

describe('RefreshScheduler', () => {
  it('applies jitter within ±10 % and never less than 1 s', () => {
    const { env } = fakeEnvironment();
    const s = new RefreshScheduler(state(), { ...env, random: () => 0 });
    expect(s.computeDelay(60_000, false)).toBe(54_000);
    expect(new RefreshScheduler(state(), { ...env, random: () => 0.999999 }).computeDelay(60_000, true)).toBe(660_000);
    expect(s.computeDelay(100, false)).toBe(1000);
  });

  it('backs off ×2 up to ×4 after failures and resets after a success', async () => {
    const f = fakeEnvironment();
    const runs: number[] = [];
    let fail = true;
    const s = new RefreshScheduler(state(), f.env);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    s.scheduleRefresh('news', () => { runs.push(f.env.now()); if (fail) throw new Error('down'); }, 60_000);
    await f.advance(60_000 * 8);
    expect(runs).toEqual([60_000, 180_000, 420_000]); // +1x, +2x, +4x
    fail = false;
    // the run after the third failure comes 4 intervals later; after its success the interval is 1× again
    await f.advance(300_000);
    expect(runs.slice(3)).toEqual([660_000, 720_000, 780_000]);
    expect(console.error).toHaveBeenCalledWith('[App] Refresh news failed:', expect.any(Error));
  });

  it('counts a false result as a failure', async () => {
    const f = fakeEnvironment();
    const runs: number[] = [];
    const s = new RefreshScheduler(state(), f.env);
    s.scheduleRefresh('x', () => { runs.push(f.env.now()); return false; }, 10_000);
    await f.advance(30_000);
    expect(runs).toEqual([10_000, 30_000]);
  });

  it('keeps running while hidden, ten times less often', async () => {
    const f = fakeEnvironment();
    const runs: number[] = [];
    const s = new RefreshScheduler(state(), f.env);
    f.env.hidden = true;
    s.scheduleRefresh('x', () => { runs.push(f.env.now()); }, 600_000);
    await f.advance(6_000_000);
    expect(runs).toEqual([6_000_000]);
  });

  it('on return runs overdue tasks 150 ms apart in order and re-arms the rest to their visible due time', async () => {
    const f = fakeEnvironment();
    const runs: string[] = [];
    const s = new RefreshScheduler(state(), f.env);
    const task = (name: string) => () => { runs.push(`${name}@${f.env.now()}`); };
    s.scheduleRefresh('a', task('a'), 600_000);
    s.scheduleRefresh('b', task('b'), 3_600_000);
    s.scheduleRefresh('c', task('c'), 300_000);
    await f.advance(100_000);
    f.env.hidden = true;
    s.setHiddenSince(100_000);
    await f.advance(720_000); // hidden for 12 minutes: timers armed while visible still fire, then go ×10
    expect(runs).toEqual(['c@300000', 'a@600000']);
    f.env.hidden = false;
    s.flushStaleRefreshes();
    await f.advance(1_000);
    expect(runs.slice(2)).toEqual(['a@820000', 'c@820150']);
    // b was not overdue: it runs at its visible due time (3 600 s after it was armed), not 10× later
    await f.advance(3_600_000 - 821_000);
    expect(runs).toContain('b@3600000');
  });

  it('never keeps two timer chains after a quick hide-show-hide-show', async () => {
    const f = fakeEnvironment();
    let count = 0;
    const s = new RefreshScheduler(state(), f.env);
    s.scheduleRefresh('x', () => { count++; }, 60_000);
    for (let k = 0; k < 3; k++) {
      f.env.hidden = true; s.setHiddenSince(f.env.now());
      await f.advance(70_000);
      f.env.hidden = false; s.flushStaleRefreshes();
      expect(f.pending()).toBe(1);
    }
    count = 0;
    await f.advance(600_000); // the overdue run at once, then one every minute
    expect(count).toBe(11);
  });

  it('skips a task in flight or whose condition is false, and runs nothing during playback', async () => {
    const f = fakeEnvironment();
    const st = state();
    const runs: string[] = [];
    const s = new RefreshScheduler(st, f.env);
    let layerOn = false;
    s.scheduleRefresh('news', () => { runs.push('news'); }, 10_000);
    s.scheduleRefresh('ais', () => { runs.push('ais'); }, 10_000, () => layerOn);
    st.inFlight.add('news');
    await f.advance(10_000);
    expect(runs).toEqual([]);
    st.inFlight.clear();
    layerOn = true;
    st.isPlaybackMode = true;
    await f.advance(10_000);
    expect(runs).toEqual([]);
    st.isPlaybackMode = false;
    await f.advance(10_000);
    expect(runs).toEqual(['news', 'ais']);
  });

  it('cancels every timer on destroy', async () => {
    const f = fakeEnvironment();
    const s = new RefreshScheduler(state(), f.env);
    const task = vi.fn();
    s.registerAll([{ name: 'a', task, interval: 1000 }, { name: 'b', task, interval: 2000 }]);
    s.destroy();
    expect(f.pending()).toBe(0);
    await f.advance(10_000);
    expect(task).not.toHaveBeenCalled();
  });
});

// Repeats each load task on its own interval with ±10 % jitter, backs off ×2 (at most ×4) after failures and
// polls ten times less often while the window is hidden. Each task has exactly one pending timer at any time.
import type { AppContext } from './app-context';

export type RefreshTask = () => Promise<unknown> | unknown;

export interface RefreshRegistration {
  name: string;
  task: RefreshTask;
  interval: number;
  condition?: () => boolean;
}

export interface SchedulerEnvironment {
  now(): number;
  setTimer(fn: () => void, ms: number): unknown;
  clearTimer(handle: unknown): void;
  random(): number;
  isHidden(): boolean;
}

const browserEnvironment: SchedulerEnvironment = {
  now: () => Date.now(),
  setTimer: (fn, ms) => setTimeout(fn, ms),
  clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
  random: () => Math.random(),
  isHidden: () => typeof document !== 'undefined' && document.hidden,
};

export const HIDDEN_MULTIPLIER = 10;
export const MAX_BACKOFF = 4;
export const MIN_DELAY_MS = 1000;
export const FLUSH_STAGGER_MS = 150;

type SchedulerState = Pick<AppContext, 'inFlight' | 'isDestroyed' | 'isPlaybackMode'>;

interface Runner extends RefreshRegistration {
  multiplier: number;
  timer: unknown;
  /** Bumped whenever the timer is replaced, so a superseded callback does nothing. */
  generation: number;
  /** When the current wait started and how long its visible form lasts (base × back-off). */
  armedAt: number;
  running: boolean;
}

export class RefreshScheduler {
  private readonly runners = new Map<string, Runner>();
  private hiddenSince = 0;
  private destroyed = false;

  constructor(private readonly state: SchedulerState, private readonly env: SchedulerEnvironment = browserEnvironment) {}

  /** b × (10 while hidden) with ±10 % jitter, rounded, at least 1 s. */
  computeDelay(base: number, hidden: boolean): number {
    const d = base * (hidden ? HIDDEN_MULTIPLIER : 1);
    const jitter = d * 0.1 * (this.env.random() * 2 - 1);
    return Math.max(MIN_DELAY_MS, Math.round(d + jitter));
  }

  scheduleRefresh(name: string, task: RefreshTask, interval: number, condition?: () => boolean): void {
    if (this.destroyed) return;
    const existing = this.runners.get(name);
    if (existing) this.cancel(existing);
    const runner: Runner = { name, task, interval, condition, multiplier: 1, timer: null, generation: 0, armedAt: this.env.now(), running: false };
    this.runners.set(name, runner);
    this.arm(runner, this.computeDelay(interval, this.env.isHidden()));
  }

  registerAll(list: readonly RefreshRegistration[]): void {
    for (const r of list) this.scheduleRefresh(r.name, r.task, r.interval, r.condition);
  }

  setHiddenSince(time: number): void {
    // A second hide without a show in between keeps the first time: the window has been hidden since then.
    if (this.hiddenSince === 0) this.hiddenSince = time;
  }

  getHiddenSince(): number {
    return this.hiddenSince;
  }

  /**
   * The window is visible again: tasks whose interval passed while hidden (or that are otherwise overdue) run,
   * 150 ms apart in registration order; every other task is re-armed to its visible due time.
   */
  flushStaleRefreshes(): void {
    if (this.destroyed || this.hiddenSince === 0) return;
    const now = this.env.now();
    const hiddenFor = now - this.hiddenSince;
    this.hiddenSince = 0;
    let stagger = 0;
    for (const runner of this.runners.values()) {
      if (runner.running) continue; // it re-arms itself when it ends
      const visibleDue = runner.armedAt + runner.interval * runner.multiplier;
      if (runner.interval <= hiddenFor || visibleDue <= now) {
        this.arm(runner, stagger, true);
        stagger += FLUSH_STAGGER_MS;
      } else {
        this.arm(runner, Math.max(MIN_DELAY_MS, visibleDue - now), true);
      }
    }
  }

  /** Names of the registered tasks, in registration order. */
  names(): string[] {
    return [...this.runners.keys()];
  }

  destroy(): void {
    this.destroyed = true;
    for (const runner of this.runners.values()) this.cancel(runner);
    this.runners.clear();
  }

  private cancel(runner: Runner): void {
    if (runner.timer !== null) this.env.clearTimer(runner.timer);
    runner.timer = null;
    runner.generation++;
  }

  private arm(runner: Runner, ms: number, keepArmedAt = false): void {
    this.cancel(runner);
    if (!keepArmedAt) runner.armedAt = this.env.now();
    const generation = runner.generation;
    runner.timer = this.env.setTimer(() => {
      if (generation !== runner.generation) return;
      runner.timer = null;
      void this.fire(runner);
    }, ms);
  }

  private rearm(runner: Runner): void {
    if (this.destroyed || this.state.isDestroyed || this.runners.get(runner.name) !== runner) return;
    this.arm(runner, this.computeDelay(runner.interval * runner.multiplier, this.env.isHidden()));
  }

  private async fire(runner: Runner): Promise<void> {
    if (this.destroyed || this.state.isDestroyed) return;
    // Playback shows a snapshot: keep the cadence but never let live data overwrite it.
    if (this.state.isPlaybackMode) return this.rearm(runner);
    if (runner.condition && !safeCondition(runner.condition)) return this.rearm(runner);
    if (this.state.inFlight.has(runner.name)) return this.rearm(runner);
    this.state.inFlight.add(runner.name);
    runner.running = true;
    try {
      const result = await runner.task();
      runner.multiplier = result === false ? Math.min(runner.multiplier * 2, MAX_BACKOFF) : 1;
    } catch (error) {
      if (!this.state.isDestroyed) console.error(`[App] Refresh ${runner.name} failed:`, error);
      runner.multiplier = Math.min(runner.multiplier * 2, MAX_BACKOFF);
    } finally {
      runner.running = false;
      this.state.inFlight.delete(runner.name);
    }
    this.rearm(runner);
  }
}

function safeCondition(condition: () => boolean): boolean {
  try {
    return condition();
  } catch {
    return false;
  }
}

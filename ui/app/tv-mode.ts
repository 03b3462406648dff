// TV mode of the positive-news variant: full screen, showing the map and then each panel in turn.
export const TV_INTERVAL_KEY = 'tv-mode-interval';
export const TV_MIN_MS = 30_000;
export const TV_MAX_MS = 120_000;
export const TV_DEFAULT_MS = 60_000;

export const clampTvInterval = (ms: number) => Math.min(TV_MAX_MS, Math.max(TV_MIN_MS, Math.round(ms)));

export function readTvInterval(store: Pick<Storage, 'getItem'> = localStorage): number {
  try {
    const value = Number(store.getItem(TV_INTERVAL_KEY));
    return store.getItem(TV_INTERVAL_KEY) !== null && Number.isFinite(value) ? clampTvInterval(value) : TV_DEFAULT_MS;
  } catch {
    return TV_DEFAULT_MS;
  }
}

export class TvModeController {
  private step = 0;
  private timer: ReturnType<typeof setInterval> | undefined;
  private on = false;
  private intervalMs: number;
  private readonly onKey = (event: KeyboardEvent) => { if (event.key === 'Escape') this.exit(); };

  /** `keys`: "map" first, then the ids of the enabled panels. */
  constructor(private readonly root: HTMLElement, private keys: string[], private readonly button: HTMLElement | null = null) {
    this.intervalMs = readTvInterval();
  }

  get active(): boolean { return this.on; }

  enter(): void {
    if (this.on) return;
    this.on = true;
    document.documentElement.setAttribute('data-tv-mode', 'true');
    try { void document.documentElement.requestFullscreen?.()?.catch?.(() => {}); } catch { /* not allowed here */ }
    this.button?.classList.add('active');
    document.addEventListener('keydown', this.onKey);
    this.show(0);
    this.startCycle();
  }

  exit(): void {
    if (!this.on) return;
    this.on = false;
    document.documentElement.removeAttribute('data-tv-mode');
    if (document.fullscreenElement) void document.exitFullscreen?.().catch(() => {});
    this.stopCycle();
    document.removeEventListener('keydown', this.onKey);
    this.button?.classList.remove('active');
    for (const panel of this.panels()) panel.classList.remove('tv-hidden', 'tv-active');
    const map = this.mapSection();
    if (map) map.hidden = false;
  }

  toggle(): void { if (this.on) this.exit(); else this.enter(); }

  setIntervalMs(ms: number): void {
    this.intervalMs = clampTvInterval(ms);
    try { localStorage.setItem(TV_INTERVAL_KEY, String(this.intervalMs)); } catch { /* storage full: keep in memory */ }
    if (this.on) { this.stopCycle(); this.startCycle(); }
  }

  updatePanelKeys(keys: string[]): void {
    this.keys = keys;
    if (this.step >= keys.length) this.step = 0;
    if (this.on) this.show(this.step);
  }

  destroy(): void {
    this.exit();
  }

  private panels(): HTMLElement[] {
    return Array.from(this.root.querySelectorAll<HTMLElement>('.panel[data-panel]'));
  }

  private mapSection(): HTMLElement | null {
    return this.root.querySelector<HTMLElement>('#mapSection');
  }

  private show(step: number): void {
    this.step = step;
    const map = this.mapSection();
    const key = this.keys[step];
    if (step === 0 || !key) {
      if (map) map.hidden = false;
      for (const panel of this.panels()) { panel.classList.add('tv-hidden'); panel.classList.remove('tv-active'); }
      return;
    }
    if (map) map.hidden = true;
    for (const panel of this.panels()) {
      const current = panel.dataset.panel === key;
      panel.classList.toggle('tv-active', current);
      panel.classList.toggle('tv-hidden', !current);
    }
  }

  private startCycle(): void {
    this.timer = setInterval(() => this.show(this.keys.length ? (this.step + 1) % this.keys.length : 0), this.intervalMs);
  }

  private stopCycle(): void {
    if (this.timer !== undefined) clearInterval(this.timer);
    this.timer = undefined;
  }
}

/** Wires the TV button, the exit button and Shift+T; returns the function that removes them. */
export function setupTvModeControls(controller: TvModeController, root: Document = document): () => void {
  const button = root.getElementById('tvModeBtn');
  const exitButton = root.getElementById('tvExitBtn');
  const toggle = () => controller.toggle();
  const exit = () => controller.exit();
  const onKey = (event: KeyboardEvent) => {
    const target = event.target as HTMLElement | null;
    if (target?.closest?.('input, textarea, select, [contenteditable="true"]')) return;
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.shiftKey && (event.key === 'T' || event.key === 't')) { event.preventDefault(); controller.toggle(); }
  };
  button?.addEventListener('click', toggle);
  exitButton?.addEventListener('click', exit);
  root.addEventListener('keydown', onKey);
  return () => {
    button?.removeEventListener('click', toggle);
    exitButton?.removeEventListener('click', exit);
    root.removeEventListener('keydown', onKey);
    controller.destroy();
  };
}

// The settings and live-channels windows register their starters here (see app-modules.ts for the pattern).
export type WindowStarter = (container: HTMLElement) => void | Promise<void>;

const starters = new Map<string, WindowStarter>();

export function registerWindowStarter(kind: 'settings' | 'live-channels', start: WindowStarter): void {
  starters.set(kind, start);
}

export function getWindowStarter(kind: string): WindowStarter | undefined {
  return starters.get(kind);
}

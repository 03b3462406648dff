import { afterEach, describe, expect, it, vi } from 'vitest';
import { DesktopUpdater, type UpdaterDeps } from './desktop-updater';
import { isNewerVersion, mapDesktopDownloadPlatform, productHttpsUrl } from './update-logic';

const HOSTS = new Set(['orvane.app', 'www.orvane.app']);

describe('update rules', () => {
  it.each([
    ['2.5.23', false], ['2.5.24', true], ['2.6', true], ['2.5.23.1', true], ['2.5', false], ['10.0.0', true], ['2.5.22', false],
  ])('remote %s newer than 2.5.23: %s', (remote, newer) => expect(isNewerVersion(remote, '2.5.23')).toBe(newer));

  it.each([
    ['macos', 'arm64', 'macos-arm64'], ['darwin', 'x64', 'macos-x64'], ['Windows', 'AMD64', 'windows-exe'], ['linux', 'x86_64', 'linux-appimage'],
    ['linux', 'aarch64', 'linux-appimage-arm64'], ['windows', 'arm64', null], ['freebsd', 'x86_64', null], [undefined, undefined, null],
  ])('%s/%s downloads %s', (os, arch, platform) => expect(mapDesktopDownloadPlatform(os, arch)).toBe(platform));

  it.each([
    ['https://orvane.app/releases/2.6', 'https://orvane.app/releases/2.6'],
    ['http://orvane.app/releases', null],
    ['https://orvane.app.evil.example/x', null],
    ['https://user:pw@orvane.app/x', null],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    [42, null],
  ])('answer address %s is offered as %s', (raw, offered) => expect(productHttpsUrl(raw, HOSTS)).toBe(offered));
});

describe('desktop updater', () => {
  afterEach(() => { document.body.innerHTML = ''; vi.useRealTimers(); });

  function setup(answer: unknown, extra: Partial<UpdaterDeps> = {}) {
    const store = new Map<string, string>();
    const logs: [string, Record<string, unknown>][] = [];
    const invoked: [string, unknown][] = [];
    const updater = new DesktopUpdater({
      isDesktop: () => true,
      fetchVersion: async () => new Response(JSON.stringify(answer), { status: 200 }),
      invoke: async <T>(command: string, args?: Record<string, unknown>) => {
        invoked.push([command, args]);
        return (command === 'get_desktop_runtime_info' ? { os: 'macos', arch: 'arm64' } : null) as T;
      },
      storage: { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => void store.set(k, v) },
      webOrigin: 'https://orvane.app', releasePage: 'https://orvane.app/download', productHosts: HOSTS,
      isDestroyed: () => false, log: (_level, outcome, details) => logs.push([outcome, details]),
      ...extra,
    });
    return { updater, store, logs, invoked };
  }
  const toasts = () => [...document.querySelectorAll<HTMLElement>('.update-toast')];

  it('offers a newer version once per version, with the platform download address, until dismissed', async () => {
    const { updater, store, logs } = setup({ version: '2.6.0' });
    await updater.checkForUpdate();
    await updater.checkForUpdate();
    expect(toasts()).toHaveLength(1);
    const toast = toasts()[0]!;
    expect(toast.dataset.href).toBe('https://orvane.app/api/download?platform=macos-arm64&variant=full');
    expect(toast.querySelector('.update-toast-versions')!.textContent).toBe('v2.5.23 → v2.6.0');
    (toast.querySelector('.update-toast-close') as HTMLButtonElement).click();
    expect(store.get('ov-update-dismissed-2.6.0')).toBe('1');
    await new Promise((r) => setTimeout(r, 320));
    expect(toasts()).toHaveLength(0);
    await updater.checkForUpdate();
    expect(toasts()).toHaveLength(0);
    expect(logs.at(-1)).toEqual(['update_available', { current: '2.5.23', remote: '2.6.0', dismissed: true }]);
    const later = setup({ version: '2.7' });
    later.store.set('ov-update-dismissed-2.6.0', '1');
    await later.updater.checkForUpdate();
    expect(toasts()).toHaveLength(1);
  });

  it.each([
    [{ version: '<img src=x onerror=alert(1)>' }, 'invalid_remote_version'],
    [{ version: '2.6; rm -rf' }, 'invalid_remote_version'],
    [{ url: 'https://orvane.app/x' }, 'missing_remote_version'],
    [null, 'missing_remote_version'],
  ])('answer %j shows nothing and logs %s', async (answer, reason) => {
    const { updater, logs } = setup(answer);
    await updater.checkForUpdate();
    expect(toasts()).toHaveLength(0);
    expect(logs).toEqual([['fetch_failed', { reason }]]);
  });

  it('a foreign download page falls back to the release page when the host cannot name the platform', async () => {
    const { updater } = setup({ version: '3.0', url: 'https://evil.example/setup.exe' }, { invoke: async () => { throw new Error('no host'); } });
    await updater.checkForUpdate();
    expect(toasts()[0]!.dataset.href).toBe('https://orvane.app/download');
  });

  it('a failed open shows the address as text and never opens an in-app window', async () => {
    const opened = vi.spyOn(window, 'open').mockImplementation(() => null);
    const { updater, logs } = setup({ version: '3.0' }, {
      invoke: async <T>(command: string) => {
        if (command === 'open_url') throw new Error('opener missing');
        return { os: 'linux', arch: 'x86_64' } as T;
      },
    });
    await updater.checkForUpdate();
    (toasts()[0]!.querySelector('.update-toast-download') as HTMLButtonElement).click();
    await new Promise((r) => setTimeout(r, 0));
    expect(opened).not.toHaveBeenCalled();
    expect(toasts()[0]!.querySelector('.update-toast-note')!.textContent).toContain('https://orvane.app/api/download?platform=linux-appimage&variant=full');
    expect(logs.at(-1)![0]).toBe('open_failed');
  });

  it('does nothing outside the desktop host, and HTTP failures only log', async () => {
    vi.useFakeTimers();
    const fetchVersion = vi.fn(async () => new Response('{}', { status: 503 }));
    const web = setup({ version: '9.9' }, { isDesktop: () => false, fetchVersion });
    web.updater.init();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(fetchVersion).not.toHaveBeenCalled();
    const desk = setup({}, { fetchVersion });
    desk.updater.init();
    await vi.advanceTimersByTimeAsync(5_000);
    expect(desk.logs).toEqual([['fetch_failed', { status: 503 }]]);
    desk.updater.destroy();
  });
});

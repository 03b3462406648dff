// Pure rules of the update check: version comparison, the download platform of a machine, and which addresses
// from the version answer may be offered at all.
export const CURRENT_VERSION = '2.5.23';
export const BUILD_VARIANT = 'full';
export const CHECK_INTERVAL_MS = 21_600_000;
export const FIRST_CHECK_DELAY_MS = 5_000;
export const DISMISS_KEY_PREFIX = 'ov-update-dismissed-';

// Digits and dots only, a bounded number of parts: anything else in an answer is not a version.
const VERSION = /^\d{1,6}(\.\d{1,6}){0,5}$/;
export const isVersionText = (v: unknown): v is string => typeof v === 'string' && VERSION.test(v);

/** Part by part, a missing part counting as 0; equal versions are not newer. */
export function isNewerVersion(remote: string, current: string): boolean {
  const a = remote.split('.').map(Number);
  const b = current.split('.').map(Number);
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const x = a[i] ?? 0;
    const y = b[i] ?? 0;
    if (x !== y) return x > y;
  }
  return false;
}

export type DownloadPlatform = 'windows-exe' | 'macos-arm64' | 'macos-x64' | 'linux-appimage' | 'linux-appimage-arm64';

export function mapDesktopDownloadPlatform(os: unknown, arch: unknown): DownloadPlatform | null {
  const a = String(arch ?? '').toLowerCase();
  const cpu = a === 'amd64' || a === 'x64' ? 'x86_64' : a === 'arm64' ? 'aarch64' : a;
  const system = String(os ?? '').toLowerCase();
  if (system === 'windows' && cpu === 'x86_64') return 'windows-exe';
  if (system === 'macos' || system === 'darwin') return cpu === 'aarch64' ? 'macos-arm64' : cpu === 'x86_64' ? 'macos-x64' : null;
  if (system === 'linux') return cpu === 'x86_64' ? 'linux-appimage' : cpu === 'aarch64' ? 'linux-appimage-arm64' : null;
  return null;
}

/** The address when it is https on one of the product's own hosts (no credentials); null otherwise. */
export function productHttpsUrl(raw: unknown, hosts: ReadonlySet<string>): string | null {
  if (typeof raw !== 'string' || !raw.trim()) return null;
  try {
    const url = new URL(raw.trim());
    if (url.protocol !== 'https:' || url.username || url.password || url.port || !hosts.has(url.hostname)) return null;
    return url.href;
  } catch {
    return null;
  }
}

export function downloadUrl(webOrigin: string, platform: DownloadPlatform): string {
  return `${webOrigin}/api/download?platform=${encodeURIComponent(platform)}&variant=${BUILD_VARIANT}`;
}

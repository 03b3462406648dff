// Inside the desktop host, links to other sites open in the user's browser, never in the app's own web view.
import { invokeHost } from './runtime-seam';

type Opener = (url: string) => Promise<unknown>;

/**
 * Capture-phase click handler. Only http and https addresses are handed to the host's opener (and, if that
 * fails, to a new window); any other scheme to another origin is blocked outright.
 */
export function createExternalLinkHandler(openUrl: Opener = (url) => invokeHost('open_url', { url })) {
  return (event: MouseEvent) => {
    const link = (event.target as Element | null)?.closest?.('a[href]');
    if (!(link instanceof HTMLAnchorElement)) return;
    const raw = (link.getAttribute('href') ?? '').trim();
    if (!raw || raw.startsWith('#') || /^javascript:/i.test(raw)) return;
    let url: URL;
    try {
      url = new URL(raw, location.href);
    } catch {
      return;
    }
    if (url.origin === location.origin && url.protocol === location.protocol) return;
    event.preventDefault();
    event.stopPropagation();
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return;
    const href = url.href;
    openUrl(href).catch(() => {
      window.open(href, '_blank', 'noopener,noreferrer');
    });
  };
}

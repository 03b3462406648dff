// Compiled-in addresses of the product: the cloud API origin (fallback for the local sidecar) and the product
// domain whose hosts count as the product's own. Pure constants; override at build time with
// VITE_ORVANE_CLOUD_ORIGIN (an https origin; anything else turns the cloud fallback off).
//
// Exports: CLOUD_API_ORIGIN, PRODUCT_DOMAIN, normalizeCloudOrigin(value)

export const PRODUCT_DOMAIN = 'orvane.app';

/** An https origin (scheme and host, no path), or '' when the value is not one: '' means "no cloud fallback". */
export function normalizeCloudOrigin(value: unknown): string {
  if (typeof value !== 'string' || value.trim() === '') return '';
  try {
    const url = new URL(value.trim());
    if (url.protocol !== 'https:' || url.username || url.password) return '';
    return url.origin;
  } catch {
    return '';
  }
}

const buildEnv = (import.meta as unknown as { env?: Record<string, unknown> }).env ?? {};

/** The product's cloud API; empty unless the build names one, so a desktop build never calls an unknown host. */
export const CLOUD_API_ORIGIN: string = normalizeCloudOrigin(buildEnv.VITE_ORVANE_CLOUD_ORIGIN);

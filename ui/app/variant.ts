// The dashboard variant: read once when the interface loads, fixed for the life of the document.
export const VARIANTS = ['full', 'tech', 'finance', 'happy'] as const;
export type Variant = (typeof VARIANTS)[number];

export const VARIANT_STORAGE_KEY = 'orvane-variant';

export function isVariant(value: unknown): value is Variant {
  return typeof value === 'string' && (VARIANTS as readonly string[]).includes(value);
}

/** The stored variant when it is one of the four names (exact case), else "full". */
export function resolveVariant(stored: string | null | undefined): Variant {
  return isVariant(stored) ? stored : 'full';
}

function readStoredVariant(): string | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage.getItem(VARIANT_STORAGE_KEY);
  } catch {
    return null;
  }
}

export const SITE_VARIANT: Variant = resolveVariant(readStoredVariant());

// Number, time and label formats shared by the hazard panels. Pure.

/** 2 500 000 → "2.5M", 750 000 → "750K", 999 → "999"; missing or non-finite values count as 0. */
export function compactNumber(value: unknown): string {
  const n = typeof value === 'number' && Number.isFinite(value) ? value : 0;
  if (Math.abs(n) >= 1_000_000) return `${(n / 1_000_000).toFixed(1)}M`;
  if (Math.abs(n) >= 1_000) return `${Math.round(n / 1000)}K`;
  return String(Math.round(n));
}

/** Fire radiative power: 1 000 or more as "1.2k", else rounded with thousands separators. */
export function formatFrp(value: number, locale?: string): string {
  const n = Number.isFinite(value) ? value : 0;
  if (n >= 1000) return `${(n / 1000).toFixed(1)}k`;
  return Math.round(n).toLocaleString(locale);
}

/** Signed with one decimal and a unit; 0 has no sign ("0.0°C"). */
export function signed(value: number, unit: string): string {
  const n = Number.isFinite(value) ? value : 0;
  return `${n > 0 ? '+' : ''}${n.toFixed(1)}${unit}`;
}

/** "<m>m", "<h>h", "<d>d" since an instant; under a minute `justNow`; empty for an unknown time. */
export function shortAge(ms: number, now: number, justNow: string): string {
  if (!Number.isFinite(ms) || ms <= 0) return '';
  const s = Math.floor((now - ms) / 1000);
  if (s < 60) return justNow;
  if (s < 3600) return `${Math.floor(s / 60)}m`;
  if (s < 86_400) return `${Math.floor(s / 3600)}h`;
  return `${Math.floor(s / 86_400)}d`;
}

/** Telegram post age: a future time "now", then seconds, minutes, hours, days. */
export function postAge(ms: number, now: number): string {
  if (!Number.isFinite(ms) || ms <= 0) return '';
  const s = Math.floor((now - ms) / 1000);
  if (s < 0) return 'now';
  if (s < 60) return `${s}s`;
  if (s < 3600) return `${Math.floor(s / 60)}m`;
  if (s < 86_400) return `${Math.floor(s / 3600)}h`;
  return `${Math.floor(s / 86_400)}d`;
}

/** Displacement badge of a count: crisis, high, elevated or none. */
export function displacementBadge(count: number): 'crisis' | 'high' | 'elevated' | null {
  return count >= 1_000_000 ? 'crisis' : count >= 500_000 ? 'high' : count >= 100_000 ? 'elevated' : null;
}

/** A giving share kept within 0..1 (missing → 0). */
export const clampShare = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0);

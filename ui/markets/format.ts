// Number, change, date and sparkline formatting of the market and economy panels. A missing number shows
// "—" in a neutral style; currency signs only where the value is money. Pure.
import { t } from '../i18n';

export const MISSING = '—';

const isNum = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

/** "$1,234" from 1 000 up, else "$12.34"; without the sign for index levels. */
export function formatPrice(value: number | null | undefined, money = true): string {
  if (!isNum(value)) return MISSING;
  const sign = money ? '$' : '';
  return value >= 1000 ? `${sign}${Math.round(value).toLocaleString('en-US')}` : `${sign}${value.toFixed(2)}`;
}

export interface ChangeText {
  text: string;
  cls: 'up' | 'down' | 'neutral';
}

/** "+1.23%" (class up, zero included) or "-0.50%" (down); missing → "—" neutral. */
export function formatChange(value: number | null | undefined, decimals = 2, suffix = '%'): ChangeText {
  if (!isNum(value)) return { text: MISSING, cls: 'neutral' };
  return { text: `${value >= 0 ? '+' : ''}${value.toFixed(decimals)}${suffix}`, cls: value >= 0 ? 'up' : 'down' };
}

/** Heat-map cell class: direction and size (|change| ≥ 2 → 3, ≥ 1 → 2, else 1). */
export function heatClass(change: number): string {
  const size = Math.abs(change) >= 2 ? 3 : Math.abs(change) >= 1 ? 2 : 1;
  return `${change >= 0 ? 'up' : 'down'}-${size}`;
}

/** Polyline points of the values in a w × h box; a flat series draws a flat line through the middle. */
export function sparklinePoints(values: readonly number[] | undefined, width: number, height: number): string {
  const v = (values ?? []).filter(isNum);
  if (v.length < 2) return '';
  const min = Math.min(...v);
  const range = Math.max(...v) - min;
  return v
    .map((value, i) => {
      const x = (i / (v.length - 1)) * width;
      const y = range === 0 ? height / 2 : height - ((value - min) / range) * height;
      return `${x.toFixed(1)},${y.toFixed(1)}`;
    })
    .join(' ');
}

/** An inline SVG sparkline, green when the change is ≥ 0, red otherwise; "" for fewer than two values. */
export function sparklineSvg(values: readonly number[] | undefined, change: number | null | undefined, width = 50, height = 16): string {
  const points = sparklinePoints(values, width, height);
  if (!points) return '';
  const color = isNum(change) && change < 0 ? '#ef4444' : '#22c55e';
  return `<svg class="sparkline" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" aria-hidden="true"><polyline fill="none" stroke="${color}" stroke-width="1.2" points="${points}"/></svg>`;
}

/** Prediction volume: "$1.2M", "$45K", "$800"; nothing for 0 or missing. */
export function formatVolume(value: number | null | undefined): string {
  if (!isNum(value) || value <= 0) return '';
  if (value >= 1e6) return `$${(value / 1e6).toFixed(1)}M`;
  if (value >= 1e3) return `$${Math.round(value / 1e3)}K`;
  return `$${Math.round(value)}`;
}

/** Amounts by size: T and B with one decimal, M with one decimal (or none), K without decimals. */
export function formatCompact(value: number | null | undefined, { money = true, trillions = false, mDecimals = 1 } = {}): string {
  if (!isNum(value)) return MISSING;
  const sign = value < 0 ? '-' : '';
  const abs = Math.abs(value);
  const cur = money ? '$' : '';
  if (trillions && abs >= 1e12) return `${sign}${cur}${(abs / 1e12).toFixed(1)}T`;
  if (abs >= 1e9) return `${sign}${cur}${(abs / 1e9).toFixed(1)}B`;
  if (abs >= 1e6) return `${sign}${cur}${(abs / 1e6).toFixed(mDecimals)}M`;
  if (abs >= 1e3) return `${sign}${cur}${(abs / 1e3).toFixed(0)}K`;
  return `${sign}${cur}${abs.toFixed(0)}`;
}

/**
 * A calendar date as "Jan 5, 2026" in the zone it means: UTC for instants sent in UTC (prediction close times)
 * and for plain dates ("2026-01-05", which carry no zone and must not shift a day west of Greenwich).
 */
export function formatDate(value: string | number | null | undefined, timeZone = 'UTC'): string {
  if (value === null || value === undefined || value === '' || value === 0) return '';
  const ms = typeof value === 'number' ? value : Date.parse(value);
  if (!Number.isFinite(ms)) return '';
  return new Date(ms).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric', timeZone });
}

/** "3 min ago"-style age for stale marks. */
export function formatAge(ms: number): string {
  const minutes = Math.max(0, Math.round(ms / 60_000));
  if (minutes < 1) return t('components.markets.justNow');
  if (minutes < 60) return t('components.markets.minutesAgo', { count: minutes });
  const hours = Math.round(minutes / 60);
  return hours < 48 ? t('components.markets.hoursAgo', { count: hours }) : t('components.markets.daysAgo', { count: Math.round(hours / 24) });
}

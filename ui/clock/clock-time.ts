// Pure clock arithmetic: a city's local time from one cached English formatter per zone, the exchange status,
// and the stored selection. Free of the DOM so the benchmark and the tests run it unchanged.
import { CITY_BY_ID, type ClockCity } from './cities';

export interface CityTime {
  hour: number;
  minute: number;
  second: number;
  /** English short weekday ("Mon".."Sun"). */
  weekday: string;
  zoneName: string;
}

// A fixed English locale keeps weekday names comparable whatever the user's language.
const formatters = new Map<string, Intl.DateTimeFormat | null>();

function formatterFor(timeZone: string): Intl.DateTimeFormat | null {
  if (!formatters.has(timeZone)) {
    let fmt: Intl.DateTimeFormat | null = null;
    try {
      fmt = new Intl.DateTimeFormat('en-US', {
        timeZone, hourCycle: 'h23', hour: '2-digit', minute: '2-digit', second: '2-digit', weekday: 'short', timeZoneName: 'short',
      });
    } catch { /* an unknown zone is remembered as unusable so it is not retried every second */ }
    formatters.set(timeZone, fmt);
  }
  return formatters.get(timeZone)!;
}

/** The city's local time, or null when the platform cannot format its zone. */
export function cityTime(timeZone: string, now: Date): CityTime | null {
  const fmt = formatterFor(timeZone);
  if (!fmt) return null;
  const out: CityTime = { hour: 0, minute: 0, second: 0, weekday: '', zoneName: '' };
  try {
    for (const part of fmt.formatToParts(now)) {
      if (part.type === 'hour') out.hour = Number(part.value) % 24;
      else if (part.type === 'minute') out.minute = Number(part.value);
      else if (part.type === 'second') out.second = Number(part.value);
      else if (part.type === 'weekday') out.weekday = part.value;
      else if (part.type === 'timeZoneName') out.zoneName = part.value;
    }
  } catch {
    return null;
  }
  return out;
}

export type MarketStatus = 'OPEN' | 'CLSD';

/** Exchange status for a city with hours; null for a city without one. Holidays are not considered. */
export function marketStatus(city: ClockCity, time: CityTime): MarketStatus | null {
  if (!city.hours) return null;
  const rest = city.weekend === 'fri-sat' ? ['Fri', 'Sat'] : ['Sat', 'Sun'];
  const [open, close] = city.hours;
  return !rest.includes(time.weekday) && time.hour >= open && time.hour < close ? 'OPEN' : 'CLSD';
}

export const isDayTime = (hour: number): boolean => hour >= 6 && hour < 20;

/** Elapsed share of the local day, percent with one decimal. */
export const dayProgress = (t: CityTime): string => (((t.hour * 3600 + t.minute * 60 + t.second) / 86400) * 100).toFixed(1);

const pad = (n: number) => String(n).padStart(2, '0');
export const formatClock = (t: CityTime): string => `${pad(t.hour)}:${pad(t.minute)}:${pad(t.second)}`;

export const DEFAULT_CITIES = ['new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney'] as const;

/** The stored list when usable (unknown ids skipped), else the defaults with the home city in front. */
export function resolveSelection(stored: unknown, homeCity: string | null): string[] {
  if (Array.isArray(stored)) {
    const ids = stored.filter((id): id is string => typeof id === 'string' && CITY_BY_ID.has(id));
    if (ids.length > 0) return [...new Set(ids)];
  }
  const defaults: string[] = [...DEFAULT_CITIES];
  return homeCity && !defaults.includes(homeCity) ? [homeCity, ...defaults] : defaults;
}

/** Moves `dragged` before (or after) `target`; the list is unchanged when either is missing or they are the same. */
export function moveCity(ids: readonly string[], dragged: string, target: string, after: boolean): string[] {
  if (dragged === target || !ids.includes(dragged) || !ids.includes(target)) return [...ids];
  const rest = ids.filter((id) => id !== dragged);
  const at = rest.indexOf(target) + (after ? 1 : 0);
  rest.splice(at, 0, dragged);
  return rest;
}

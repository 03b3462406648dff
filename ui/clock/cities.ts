// The cities the world clock can show, with their exchanges and trading hours (local whole hours, open from
// the first until the second), the groups of the selection view and the home-city lookup.

export interface ClockCity {
  id: string;
  city: string;
  label: string;
  timeZone: string;
  /** [open hour, close hour); absent for a city without an exchange status. */
  hours?: readonly [number, number];
  /** Exchanges that trade Sunday to Thursday rest on Friday and Saturday. */
  weekend?: 'fri-sat';
}

const row = (id: string, city: string, label: string, timeZone: string, hours?: [number, number], weekend?: 'fri-sat'): ClockCity =>
  ({ id, city, label, timeZone, ...(hours ? { hours } : {}), ...(weekend ? { weekend } : {}) });

export const CLOCK_CITIES: readonly ClockCity[] = [
  row('new-york', 'New York', 'NYSE', 'America/New_York', [9, 16]),
  row('chicago', 'Chicago', 'CME', 'America/Chicago', [8, 15]),
  row('sao-paulo', 'São Paulo', 'B3', 'America/Sao_Paulo', [10, 17]),
  row('london', 'London', 'LSE', 'Europe/London', [8, 16]),
  row('paris', 'Paris', 'Euronext', 'Europe/Paris', [9, 17]),
  row('frankfurt', 'Frankfurt', 'XETRA', 'Europe/Berlin', [9, 17]),
  row('zurich', 'Zurich', 'SIX', 'Europe/Zurich', [9, 17]),
  row('moscow', 'Moscow', 'MOEX', 'Europe/Moscow', [10, 18]),
  row('istanbul', 'Istanbul', 'BIST', 'Europe/Istanbul', [10, 18]),
  row('riyadh', 'Riyadh', 'Tadawul', 'Asia/Riyadh', [10, 15], 'fri-sat'),
  row('dubai', 'Dubai', 'DFM', 'Asia/Dubai', [10, 14]),
  row('mumbai', 'Mumbai', 'NSE', 'Asia/Kolkata', [9, 15]),
  row('bangkok', 'Bangkok', 'SET', 'Asia/Bangkok', [10, 16]),
  row('singapore', 'Singapore', 'SGX', 'Asia/Singapore', [9, 17]),
  row('hong-kong', 'Hong Kong', 'HKEX', 'Asia/Hong_Kong', [9, 16]),
  row('shanghai', 'Shanghai', 'SSE', 'Asia/Shanghai', [9, 15]),
  row('seoul', 'Seoul', 'KRX', 'Asia/Seoul', [9, 15]),
  row('tokyo', 'Tokyo', 'TSE', 'Asia/Tokyo', [9, 15]),
  row('sydney', 'Sydney', 'ASX', 'Australia/Sydney', [10, 16]),
  row('auckland', 'Auckland', 'NZX', 'Pacific/Auckland', [10, 16]),
  row('toronto', 'Toronto', 'TSX', 'America/Toronto', [9, 16]),
  row('mexico-city', 'Mexico City', 'BMV', 'America/Mexico_City', [8, 15]),
  row('buenos-aires', 'Buenos Aires', 'BYMA', 'America/Argentina/Buenos_Aires', [11, 17]),
  row('johannesburg', 'Johannesburg', 'JSE', 'Africa/Johannesburg', [9, 17]),
  row('cairo', 'Cairo', 'EGX', 'Africa/Cairo', [10, 14], 'fri-sat'),
  row('lagos', 'Lagos', 'NGX', 'Africa/Lagos', [10, 14]),
  row('los-angeles', 'Los Angeles', 'Pacific', 'America/Los_Angeles'),
  row('jakarta', 'Jakarta', 'IDX', 'Asia/Jakarta', [9, 16]),
  row('taipei', 'Taipei', 'TWSE', 'Asia/Taipei', [9, 13]),
  row('kuala-lumpur', 'Kuala Lumpur', 'Bursa', 'Asia/Kuala_Lumpur', [9, 17]),
];

export const CITY_BY_ID: ReadonlyMap<string, ClockCity> = new Map(CLOCK_CITIES.map((c) => [c.id, c]));

export const CITY_GROUPS: ReadonlyArray<{ name: string; ids: readonly string[] }> = [
  { name: 'Americas', ids: ['new-york', 'chicago', 'toronto', 'los-angeles', 'mexico-city', 'sao-paulo', 'buenos-aires'] },
  { name: 'Europe', ids: ['london', 'paris', 'frankfurt', 'zurich', 'moscow', 'istanbul'] },
  { name: 'Middle East & Africa', ids: ['riyadh', 'dubai', 'cairo', 'lagos', 'johannesburg'] },
  { name: 'Asia-Pacific', ids: ['mumbai', 'bangkok', 'jakarta', 'kuala-lumpur', 'singapore', 'hong-kong', 'shanghai', 'taipei', 'seoul', 'tokyo', 'sydney', 'auckland'] },
];

const ZONE_ALIASES: Readonly<Record<string, string>> = {
  'America/Detroit': 'new-york', 'US/Eastern': 'new-york', 'US/Mountain': 'new-york', 'US/Central': 'chicago',
  'US/Pacific': 'los-angeles', 'Asia/Calcutta': 'mumbai', 'Asia/Saigon': 'bangkok', 'Pacific/Sydney': 'sydney',
};

const CITY_BY_ZONE = new Map<string, string>([...CLOCK_CITIES.map((c) => [c.timeZone, c.id] as const), ...Object.entries(ZONE_ALIASES)]);

/** The city whose zone is the system's, or null. */
export function homeCityFor(systemZone: string | undefined): string | null {
  return (systemZone && CITY_BY_ZONE.get(systemZone)) || null;
}

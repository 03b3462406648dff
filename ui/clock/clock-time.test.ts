import { describe, expect, it } from 'vitest';
import { CITY_BY_ID, CLOCK_CITIES, homeCityFor } from './cities';
import { cityTime, dayProgress, formatClock, marketStatus, moveCity, resolveSelection } from './clock-time';

const city = (id: string) => CITY_BY_ID.get(id)!;
const status = (id: string, iso: string) => marketStatus(city(id), cityTime(city(id).timeZone, new Date(iso))!);

describe('exchange status', () => {
  // 2026-12-08 is a Tuesday; 2026-12-11 a Friday, 12th Saturday, 13th Sunday.
  it.each([
    ['tokyo', '2026-12-08T05:59:00Z', 'OPEN'], // 14:59 JST Tuesday
    ['tokyo', '2026-12-08T06:00:00Z', 'CLSD'], // 15:00: the close hour is exclusive
    ['tokyo', '2026-12-08T00:00:00Z', 'OPEN'], // 09:00: the open hour is inclusive
    ['tokyo', '2026-12-12T03:00:00Z', 'CLSD'], // Saturday noon
    ['new-york', '2026-12-08T15:30:00Z', 'OPEN'], // 10:30 EST Tuesday
    ['new-york', '2026-12-13T15:30:00Z', 'CLSD'], // Sunday
    ['new-york', '2026-07-07T13:30:00Z', 'OPEN'], // 09:30 EDT: daylight time is the zone's business
    ['riyadh', '2026-12-11T08:00:00Z', 'CLSD'], // 11:00 Friday: Tadawul rests Friday and Saturday
    ['riyadh', '2026-12-12T08:00:00Z', 'CLSD'], // Saturday
    ['riyadh', '2026-12-13T08:00:00Z', 'OPEN'], // Sunday is a trading day
    ['cairo', '2026-12-13T09:00:00Z', 'OPEN'], // 11:00 Sunday in Cairo
    ['cairo', '2026-12-11T09:00:00Z', 'CLSD'], // Friday
    ['dubai', '2026-12-11T07:00:00Z', 'OPEN'], // 11:00 Friday: DFM trades Monday to Friday
    ['dubai', '2026-12-13T07:00:00Z', 'CLSD'], // Sunday
    ['auckland', '2026-12-07T22:00:00Z', 'OPEN'], // 11:00 NZDT Tuesday although UTC is still Monday
  ])('%s at %s is %s', (id, iso, expected) => {
    expect(status(id, iso)).toBe(expected);
  });

  it('Los Angeles has no exchange status at any hour', () => {
    for (let hour = 0; hour < 24; hour++) expect(status('los-angeles', `2026-12-08T${String(hour).padStart(2, '0')}:00:00Z`)).toBeNull();
  });

  it('every city has a zone the platform formats, with English weekdays', () => {
    for (const c of CLOCK_CITIES) expect(cityTime(c.timeZone, new Date('2026-12-08T12:00:00Z'))?.weekday).toMatch(/^(Mon|Tue|Wed|Thu|Fri|Sat|Sun)$/);
  });
});

describe('local time', () => {
  it('reads midnight as 0, never 24, and formats two-digit fields', () => {
    const t = cityTime('Europe/London', new Date('2026-12-08T00:05:09Z'))!;
    expect([t.hour, formatClock(t), dayProgress(t), t.zoneName]).toEqual([0, '00:05:09', '0.4', 'GMT']);
  });

  it('gives null for a zone the platform cannot format, repeatedly', () => {
    expect(cityTime('Mars/Olympus_Mons', new Date())).toBeNull();
    expect(cityTime('Mars/Olympus_Mons', new Date())).toBeNull();
  });
});

describe('selection', () => {
  it.each([
    ['nothing stored, no home', null, null, ['new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney']],
    ['home already a default', null, homeCityFor('US/Eastern'), ['new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney']],
    ['home put in front', null, homeCityFor('Asia/Kolkata'), ['mumbai', 'new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney']],
    ['empty list gives defaults', [], null, ['new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney']],
    ['not a list', { a: 1 }, null, ['new-york', 'london', 'dubai', 'bangkok', 'tokyo', 'sydney']],
    ['unknown ids skipped, order kept', ['tokyo', 'atlantis', 7, 'cairo', 'tokyo'], 'mumbai', ['tokyo', 'cairo']],
  ])('%s', (_name, stored, home, expected) => {
    expect(resolveSelection(stored, home)).toEqual(expected);
  });

  it.each([
    ['US/Eastern', 'new-york'], ['US/Pacific', 'los-angeles'], ['Asia/Calcutta', 'mumbai'], ['Asia/Saigon', 'bangkok'],
    ['Europe/Berlin', 'frankfurt'], ['Antarctica/Troll', null], [undefined, null],
  ])('home city of %s is %s', (zone, id) => expect(homeCityFor(zone)).toBe(id));

  it.each([
    [['a', 'b', 'c', 'd'], 'a', 'c', false, ['b', 'a', 'c', 'd']],
    [['a', 'b', 'c', 'd'], 'a', 'c', true, ['b', 'c', 'a', 'd']],
    [['a', 'b', 'c', 'd'], 'd', 'a', false, ['d', 'a', 'b', 'c']],
    [['a', 'b', 'c', 'd'], 'c', 'd', true, ['a', 'b', 'd', 'c']],
    [['a', 'b'], 'a', 'a', true, ['a', 'b']],
    [['a', 'b'], 'x', 'a', true, ['a', 'b']],
  ])('moving in %j: %s next to %s (after %s)', (ids, dragged, target, after, expected) => {
    expect(moveCity(ids, dragged, target, after)).toEqual(expected);
  });
});

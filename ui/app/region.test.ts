import { describe, expect, it } from 'vitest';
import { regionFromPosition, regionFromTimeZone } from './region';

describe('region', () => {
  it.each([
    ['Asia/Tokyo', 'asia'], ['Asia/Dubai', 'mena'], ['America/New_York', 'america'], ['US/Pacific', 'america'],
    ['Europe/Berlin', 'eu'], ['Africa/Lagos', 'africa'], ['Australia/Sydney', 'oceania'], ['Pacific/Auckland', 'oceania'],
    ['UTC', 'global'], [undefined, 'global'],
  ])('zone %s → %s', (zone, region) => expect(regionFromTimeZone(zone)).toBe(region));

  it.each([
    [35.7, 139.7, 'asia'], [25.2, 55.3, 'mena'], [6.5, 3.4, 'africa'], [52.5, 13.4, 'eu'], [-23.5, -46.6, 'latam'],
    [40.7, -74, 'america'], [-33.9, 151.2, 'oceania'], [-80, 0, 'global'],
  ])('position %f,%f → %s', (lat, lon, region) => expect(regionFromPosition(lat, lon)).toBe(region));
});

import { describe, expect, it } from 'vitest';
import { PizzIntIndicator } from './pizzint-indicator';
import { defaultStatus, locationState, mapLocation, mapStatus, mapTensionPair, tensionTrendText } from './pizzint-logic';

describe('activity status reading', () => {
  it.each([[0, 5], [7, 5], [2.5, 5], [3, 3]])('level %s reads as %s with its label', (raw, level) => {
    const status = mapStatus({ defconLevel: raw, locationsMonitored: 1 })!;
    expect(status.defconLevel).toBe(level);
    expect(status.defconLabel).toMatch(level === 5 ? /FADE OUT/ : /ROUND HOUSE/);
  });

  it('maps locations: zero or empty optional figures become none, zero positions are dropped, freshness by enum', () => {
    const loc = mapLocation({ placeId: 'p', name: 'Pie Place', currentPopularity: 55, percentageOfUsual: 0, spikeMagnitude: '', lat: 0, lng: -77, dataFreshness: 'DATA_FRESHNESS_FRESH' });
    expect(loc).toMatchObject({ percentage_of_usual: null, spike_magnitude: null, lng: -77, data_freshness: 'fresh' });
    expect('lat' in loc).toBe(false);
    expect(mapStatus(null)).toBeNull();
  });

  it.each([
    [{ isClosedNow: true, isSpike: true, currentPopularity: 90 }, 'closed'],
    [{ isSpike: true, currentPopularity: 5 }, 'spike'],
    [{ currentPopularity: 70 }, 'high'], [{ currentPopularity: 40 }, 'elevated'], [{ currentPopularity: 15 }, 'nominal'], [{ currentPopularity: 14 }, 'quiet'],
  ])('location %j is %s', (raw, state) => expect(locationState(mapLocation(raw))).toBe(state));

  it.each([
    [{ trend: 'TREND_DIRECTION_RISING', changePercent: 4.5 }, '↑ +4.5%'],
    [{ trend: 'TREND_DIRECTION_FALLING', changePercent: -2 }, '↓ -2%'],
    [{ trend: 'SIDEWAYS', changePercent: 0 }, '→ 0%'],
  ])('tension %j reads %s', (raw, text) => expect(tensionTrendText(mapTensionPair(raw))).toBe(text));
});

describe('indicator', () => {
  it('shows the level on its colour and expands into readings; a stated reason replaces them', () => {
    const indicator = new PizzIntIndicator();
    document.body.append(indicator.getElement());
    const status = mapStatus({ defconLevel: 2, aggregateActivity: 61, locationsMonitored: 2, locations: [{ name: '<b>Shop</b>', currentPopularity: 80 }, { name: 'Closed one', isClosedNow: true }] })!;
    indicator.updateStatus(status);
    const el = indicator.getElement();
    expect(el.querySelector('.pizzint-level')!.textContent).toBe('DEFCON 2');
    expect((el.querySelector('.pizzint-level') as HTMLElement).style.color).toBe('rgb(0, 0, 0)');
    expect(el.querySelector('.pizzint-activity')!.textContent).toBe('61%');
    (el.querySelector('.pizzint-toggle') as HTMLButtonElement).click();
    expect([...el.querySelectorAll('.pizzint-location')].map((l) => [l.className, l.textContent])).toEqual([
      ['pizzint-location high', '<b>Shop</b>HIGH 80%'], ['pizzint-location closed', 'Closed oneCLOSED'],
    ]);
    expect(el.querySelector('b')).toBeNull();
    indicator.updateStatus(defaultStatus(Date.now(), 'No public source of live venue activity is available.'));
    expect(el.querySelector('.pizzint-level')!.textContent).toBe('--');
    expect(el.querySelector('.pizzint-unavailable')!.textContent).toContain('No public source');
    expect(el.querySelectorAll('.pizzint-location')).toHaveLength(0);
    (el.querySelector('.pizzint-close') as HTMLButtonElement).click();
    expect((el.querySelector('.pizzint-panel') as HTMLElement).hidden).toBe(true);
  });
});

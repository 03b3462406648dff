import { describe, expect, it } from 'vitest';
import { UNDERSEA_CABLES } from '../map/datasets/undersea-cables';
import { cableActivity, coordinatesIn, formatIssueDate, isCableWarning, parseIssueDate, shipNameIn } from './cable-activity';

describe('cable warnings', () => {
  it.each([
    ['SUBMARINE CABLE FAULT', true],
    ['CABLESHIP ILE DE BATZ ON STATION', true],
    ['CABLE OPERATIONS IN PROGRESS', true],
    ['FIBER OPTIC LAYING', true],
    ['VESSEL ADRIFT 5 CABLES EAST OF POSITION', false],
    ['ANCHORED 2.5 CABLE FROM BUOY', false],
    ['CABLEWAY INSPECTION', false],
    ['SUBMARINE CABLES DAMAGED, 3 CABLES SOUTH OF LIGHT', true],
  ])('%s → %s', (text, expected) => expect(isCableWarning(text)).toBe(expected));

  it('reads degree-minute and decimal pairs, skipping those out of range', () => {
    expect(coordinatesIn('IN 12-30.5N 043-15.2E AND 46.0N 6.0W, 95-00.0N 010-00.0E')).toEqual([
      [12 + 30.5 / 60, 43 + 15.2 / 60], [46, -6],
    ]);
  });

  it.each([
    ['CABLESHIP ILE DE BATZ ON STATION', 'ILE DE BATZ ON STATION'],
    ['CABLESHIP ILE DE BATZ\nON STATION', 'ILE DE BATZ'],
    ['CS THE\nM/V SEA LION 7 REPAIRING', 'SEA LION 7 REPAIRING'],
    ['NO SHIP HERE', null],
  ])('ship name of %j', (text, name) => expect(shipNameIn(text)).toBe(name));

  it('reads and writes the issue date group in UTC', () => {
    const ms = parseIssueDate('160029Z MAY 2022');
    expect(ms).toBe(Date.UTC(2022, 4, 16, 0, 29));
    expect(formatIssueDate(ms!)).toBe('160029Z MAY 2022');
    expect(parseIssueDate('160029Z FOO 2022')).toBeNull();
  });

  it('yields an advisory and an on-station ship, and words inside other words are no fault', () => {
    const warning = { id: '4-2026-469', area: 'NAVAREA IV 24', issuedAt: 0, authority: 'COLOMBIA 153/26',
      text: 'CABLESHIP ILE DE BATZ ON STATION IN 12-30.5N 043-15.2E. EXECUTED PLAN.' };
    const { advisories, repairShips } = cableActivity([warning], UNDERSEA_CABLES, 1000);
    expect(advisories).toHaveLength(1);
    expect(advisories[0]).toMatchObject({
      id: 'advisory-nga-4-2026-469', title: 'Cable Activity: ILE DE BATZ ON STATION IN 12-30', severity: 'degraded', reported: 1000,
    });
    expect(advisories[0]!.lat).toBeCloseTo(12.508, 3);
    expect(advisories[0]!.lon).toBeCloseTo(43.253, 3);
    expect(repairShips[0]).toMatchObject({ id: 'ship-nga-4-2026-469-ile-de-batz-on-station-in-12-30', status: 'on-station', eta: 'On station' });
    const noPosition = { ...warning, text: 'SUBMARINE CABLE FAULT SOMEWHERE' };
    expect(cableActivity([noPosition], UNDERSEA_CABLES).advisories).toEqual([]);
  });
});

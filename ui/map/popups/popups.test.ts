// Pop-up contents with hostile data (nothing from data may become markup or a live link), the badge and
// status rules, ages that never go negative, the placement beside the click, and the listener lifecycle.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cableState, popupForLayer, popupHtml, type PopupKind } from './popup-kinds';
import { ago, DEFAULT_HOTSPOT_SCORE } from './popup-format';
import { MapPopup, placePopup } from './map-popup';
import { timeLeft } from './popup-kinds-live';
import { createExternalLinkHandler } from '../../app/external-links';
import { relatedHeadlines } from './hotspot-intel';

const EVIL = '<img src=x onerror=alert(1)>';
const EVIL_URL = 'javascript:alert(1)';

const render = (type: PopupKind, data: Record<string, unknown>, extra: object = {}) => {
  const html = popupHtml({ type, data, x: 0, y: 0, ...extra });
  const el = document.createElement('div');
  el.innerHTML = html ?? '';
  return el;
};

describe('pop-up contents with hostile text', () => {
  const cases: [PopupKind, Record<string, unknown>, object?][] = [
    ['hotspot', { id: 'h', name: EVIL, subtext: EVIL, description: EVIL, location: EVIL, status: EVIL, escalationIndicators: [EVIL], agencies: [EVIL], whyItMatters: EVIL, history: { lastMajorEvent: EVIL, lastMajorEventDate: EVIL, precedentDescription: EVIL, cyclicalRisk: EVIL } },
      { level: EVIL, relatedNews: [{ source: EVIL, title: EVIL, link: EVIL_URL }] }],
    ['conflict', { name: EVIL, intensity: EVIL, startDate: EVIL, casualties: EVIL, displaced: EVIL, location: EVIL, description: EVIL, parties: [EVIL], keyDevelopments: [EVIL] }],
    ['base', { name: EVIL, type: EVIL, description: EVIL, kind: EVIL, arm: EVIL, country: EVIL, lat: 1, lon: 2 }],
    ['cable', { name: EVIL, major: true, points: [[0, 0]], advisories: [{ severity: 'fault', title: EVIL, impact: EVIL, description: EVIL, repairEta: EVIL, reported: '2026-01-01' }] }],
    ['pipeline', { name: EVIL, type: EVIL, status: EVIL, capacity: EVIL, length: EVIL, operator: EVIL, countries: [EVIL] }],
    ['waterway', { name: EVIL, description: EVIL, lat: 1, lon: 2 }],
    ['earthquake', { magnitude: 5.2, place: EVIL, depth: 10, lat: 1, lon: 2, time: Date.now(), url: EVIL_URL }],
    ['nuclear', { name: EVIL, type: EVIL, status: EVIL }],
    ['irradiator', { city: EVIL, country: EVIL }],
    ['spaceport', { name: EVIL, operator: EVIL, country: EVIL, status: EVIL, launches: EVIL }],
    ['port', { name: EVIL, country: EVIL, type: EVIL, rank: EVIL, note: EVIL }],
    ['mineral', { name: EVIL, mineral: EVIL, status: EVIL, operator: EVIL, country: EVIL, significance: EVIL }],
    ['apt', { name: EVIL, aka: EVIL, sponsor: EVIL }],
    ['weather', { event: EVIL, severity: EVIL, headline: EVIL, areaDesc: EVIL, description: EVIL }],
    ['outage', { country: EVIL, title: EVIL, severity: EVIL, categories: [EVIL], description: EVIL, link: EVIL_URL }],
    ['cable-advisory', { cableName: EVIL, title: EVIL, severity: 'fault', impact: EVIL, repairEta: EVIL, description: EVIL }],
    ['repair-ship', { name: EVIL, cableName: EVIL, eta: EVIL, operator: EVIL, note: EVIL }],
    ['gpsJamming', { level: EVIL, h3: EVIL }],
    ['natEvent', { category: EVIL, categoryTitle: EVIL, title: EVIL, description: EVIL, sourceName: EVIL, sourceUrl: EVIL_URL, magnitudeValue: EVIL, date: Date.now() }],
    ['ais', { name: EVIL, type: 'gap_spike', severity: EVIL, changePct: EVIL, darkShips: EVIL, windowHours: EVIL, region: EVIL, description: EVIL }],
    ['protest', { eventType: EVIL, severity: EVIL, city: EVIL, country: EVIL, time: EVIL, fatalities: 2, actors: [EVIL], title: EVIL, tags: [EVIL], validated: true }],
    ['protestCluster', { country: EVIL, count: 12, sampled: true, items: [{ title: EVIL, city: EVIL, eventType: 'riot', severity: 'high' }, { title: EVIL, severity: EVIL }] }],
    ['flight', { iata: EVIL, delayType: EVIL, severity: EVIL, name: EVIL, city: EVIL, country: EVIL, reason: EVIL, source: EVIL, avgDelayMinutes: 30 }],
    ['cyberThreat', { type: EVIL, severity: EVIL, indicator: EVIL, indicatorType: EVIL, country: EVIL, source: EVIL, malwareFamily: EVIL, tags: [EVIL] }],
    ['iranEvent', { title: EVIL, severity: EVIL, category: EVIL, locationName: EVIL, timestamp: Date.now(), sourceUrl: EVIL_URL, relatedEvents: [{ title: EVIL, severity: EVIL }] }],
    ['economic', { name: EVIL, type: EVIL, description: EVIL, country: EVIL, marketHours: { open: EVIL, close: EVIL, timezone: EVIL } }],
    ['stockExchange', { shortName: EVIL, name: EVIL, tier: EVIL, city: EVIL, country: EVIL, marketCap: EVIL, tradingHours: EVIL, description: EVIL }],
    ['financialCenter', { name: EVIL, type: EVIL, city: EVIL, country: EVIL, gfciRank: EVIL, specialties: [EVIL], description: EVIL }],
    ['centralBank', { shortName: EVIL, name: EVIL, type: EVIL, city: EVIL, country: EVIL, currency: EVIL, description: EVIL }],
    ['commodityHub', { name: EVIL, type: EVIL, city: EVIL, country: EVIL, commodities: [EVIL], description: EVIL }],
    ['datacenter', { name: EVIL, owner: EVIL, country: EVIL, status: EVIL, chipType: EVIL, sector: EVIL, note: EVIL }],
    ['datacenterCluster', { country: EVIL, count: 10, items: [{ name: EVIL, owner: EVIL, status: 'planned' }] }],
    ['startupHub', { name: EVIL, tier: EVIL, city: EVIL, country: EVIL, unicorns: EVIL, description: EVIL }],
    ['cloudRegion', { name: EVIL, provider: EVIL, city: EVIL, country: EVIL, zones: EVIL }],
    ['techHQ', { company: EVIL, type: EVIL, city: EVIL, country: EVIL, marketCap: EVIL }],
    ['accelerator', { name: EVIL, type: EVIL, city: EVIL, country: EVIL, founded: EVIL, notable: [EVIL] }],
    ['techEvent', { title: EVIL, location: EVIL, country: EVIL, url: EVIL_URL, startDate: EVIL }],
    ['techHQCluster', { city: EVIL, country: EVIL, count: 2, items: [{ company: EVIL, type: 'faang', marketCap: EVIL }, { company: EVIL, type: EVIL }] }],
    ['techEventCluster', { location: EVIL, country: EVIL, count: 2, items: [{ title: EVIL, startDate: EVIL }] }],
    ['militaryFlight', { callsign: EVIL, aircraftType: EVIL, operator: EVIL, operatorCountry: EVIL, hexCode: EVIL, squawk: EVIL, note: EVIL }],
    ['militaryVessel', { name: EVIL, mmsi: EVIL, vesselType: 'unknown', aisShipType: EVIL, operator: EVIL, operatorCountry: EVIL, usniDeploymentStatus: EVIL, usniRegion: EVIL,
      usniStrikeGroup: EVIL, hullNumber: EVIL, usniActivityDescription: EVIL, note: EVIL, isDark: true, usniArticleUrl: EVIL_URL }],
    ['militaryFlightCluster', { name: EVIL, activityType: EVIL, dominantOperator: EVIL, flights: [{ callsign: EVIL, aircraftType: EVIL }] }],
    ['militaryVesselCluster', { name: EVIL, activityType: EVIL, region: EVIL, vessels: [{ name: EVIL, vesselType: EVIL }] }],
  ];
  it.each(cases)('%s shows every value as text, never markup or an unsafe link', (type, data, extra) => {
    const el = render(type, data, extra);
    expect(el.querySelector('img, script, [onerror]')).toBeNull();
    expect(el.textContent!.toLowerCase()).toContain('<img src=x onerror=alert(1)>');
    for (const a of el.querySelectorAll('a')) expect(a.getAttribute('href')).toMatch(/^https?:/);
    expect(el.querySelector('.popup-close')?.textContent).toBe('×');
  });

  it('a pop-up link opens through the host opener, not in the app window', () => {
    const opened: string[] = [];
    const handler = createExternalLinkHandler(async (url) => { opened.push(url); });
    document.addEventListener('click', handler as (e: Event) => void, true);
    const popup = new MapPopup(document.body);
    popup.show({ type: 'outage', data: { country: 'X', link: 'https://example.org/report?a=1&b=2' }, x: 0, y: 0 });
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    document.querySelector('.map-popup a')!.dispatchEvent(click);
    document.removeEventListener('click', handler as (e: Event) => void, true);
    popup.hide();
    expect(opened).toEqual(['https://example.org/report?a=1&b=2']);
    expect(click.defaultPrevented).toBe(true);
  });

  it('keeps a safe link and drops an unsafe one', () => {
    expect(render('earthquake', { magnitude: 6.1, url: 'https://earthquake.usgs.gov/x' }).querySelector('a')?.getAttribute('href')).toBe('https://earthquake.usgs.gov/x');
    expect(render('earthquake', { magnitude: 6.1, url: EVIL_URL }).querySelector('a')).toBeNull();
  });
});

describe('badges and states', () => {
  const badge = (el: HTMLElement) => { const b = el.querySelector('.popup-badge')!; return [b.textContent, b.classList[1]]; };
  it.each([
    ['earthquake', { magnitude: 6 }, ['MAJOR', 'high']],
    ['earthquake', { magnitude: 5 }, ['MODERATE', 'medium']],
    ['earthquake', { magnitude: 4.9 }, ['MINOR', 'low']],
    ['conflict', { intensity: 'high' }, ['HIGH', 'high']],
    ['conflict', {}, ['UNKNOWN', 'low']],
    ['base', { type: 'us-nato' }, ['US/NATO', 'elevated']],
    ['base', { type: 'china' }, ['CHINA', 'high']],
    ['pipeline', { type: 'gas' }, ['GAS', 'elevated']],
    ['waterway', {}, ['STRATEGIC', 'elevated']],
    ['cable', { major: true, health: 'degraded', advisories: [{ severity: 'fault', reported: '2026-01-01' }] }, ['MAJOR', 'elevated']],
    ['cable', {}, ['CABLE', 'low']],
    ['natEvent', { category: 'wildfires' }, ['ACTIVE', 'high']],
    ['nuclear', { status: 'contested' }, ['CONTESTED', 'high']],
    ['spaceport', { status: 'construction' }, ['CONSTRUCTION', 'high']],
    ['port', { type: 'lng' }, ['LNG TERMINAL', 'high']],
    ['port', { type: 'ferry' }, ['FERRY', 'normal']],
    ['mineral', { status: 'exploration' }, ['EXPLORATION', 'low']],
    ['apt', {}, ['THREAT', 'high']],
    ['gpsJamming', { level: 'high' }, ['HIGH', 'critical']],
    ['gpsJamming', { level: 'low' }, ['LOW', 'medium']],
    ['outage', { severity: 'total' }, ['TOTAL BLACKOUT', 'high']],
    ['weather', { severity: 'Severe' }, ['SEVERE', 'severe']],
    ['cable-advisory', { severity: 'degraded' }, ['DEGRADED', 'elevated']],
    ['techEvent', { daysUntil: 0 }, ['TODAY', 'urgent']],
    ['techEvent', { daysUntil: 1 }, ['TOMORROW', 'urgent']],
    ['techEvent', { daysUntil: 20 }, ['IN 20 DAYS', 'soon']],
    ['protestCluster', { items: [{ eventType: 'riot', severity: 'low' }] }, ['1 EVENTS', 'medium']],
    ['militaryFlight', { aircraftType: 'tanker', confidence: 'high' }, ['TANKER', 'elevated']],
    ['militaryVesselCluster', { activityType: 'deployment', vesselCount: 4 }, ['4 VESSELS', 'high']],
    ['militaryFlightCluster', { activityType: 'patrol', flightCount: 2 }, ['2 AIRCRAFT', 'elevated']],
    ['stockExchange', { tier: 'major' }, ['MAJOR', 'medium']],
    ['datacenter', { status: 'planned' }, ['PLANNED', 'elevated']],
    ['iranEvent', { severity: '  HIGH ' }, ['HIGH', 'high']],
    ['iranEvent', { severity: 'critical' }, ['LOW', 'low']],
    ['economic', { type: 'exchange' }, ['STOCK EXCHANGE', 'low']],
    ['cyberThreat', { severity: 'critical' }, ['CRITICAL', 'critical']],
  ] as [PopupKind, Record<string, unknown>, string[]][])('%s %j', (type, data, expected) => {
    expect(badge(render(type, data))).toEqual(expected);
  });

  it('cable status: health wins over advisories, else the newest advisory, else active', () => {
    expect(cableState('degraded', [{ severity: 'fault', reported: '2026-01-02' }])).toBe('degraded');
    expect(cableState(undefined, [{ severity: 'fault', reported: '2026-01-01' }, { severity: 'degraded', reported: '2026-01-03' }])).toBe('degraded');
    expect(cableState(undefined, [])).toBe('active');
    expect(render('cable', { health: 'degraded' }).textContent).toContain('DEGRADED');
  });

  it('a hotspot without a score shows the shared default, low level by default', () => {
    const el = render('hotspot', { name: 'x' });
    expect(el.querySelector('.popup-score')?.textContent).toContain(`${DEFAULT_HOTSPOT_SCORE.toFixed(1)}/5 ELEVATED`);
    expect(badge(el)).toEqual(['LOW', 'low']);
    expect(render('hotspot', { name: 'x', escalationScore: 5, escalationTrend: 'escalating' }).textContent).toContain('5.0/5 CRITICAL');
  });
});

describe('ages', () => {
  const now = Date.parse('2026-06-01T12:00:00Z');
  it.each([[now - 5_000, '5s ago'], [now - 125_000, '2m ago'], [now - 3 * 3_600_000, '3h ago'], [now - 2 * 86_400_000, '2d ago'],
    [now + 3_600_000, '0s ago'], ['not a date', 'Unknown']])('%s → %s', (t, text) => expect(ago(t, now)).toBe(text));
  it.each([[now + 30 * 60_000, '30m'], [now + 5 * 3_600_000, '5h'], [now + 3 * 86_400_000, '3d'], [now - 1, 'Expired']])('expires %s → %s', (t, text) =>
    expect(timeLeft(t, now)).toBe(text));
});

describe('routing from layers', () => {
  it.each([['hotspots-layer', 'hotspot'], ['cables-layer', 'cable'], ['bases-layer-ghost', 'base'], ['ports-layer', 'port'], ['fires-layer', null], ['toString', null]])('%s → %s', (layer, kind) => {
    expect(popupForLayer(layer, { item: { name: 'n' }, name: 'n' })?.type ?? null).toBe(kind);
  });
  it('line layers show the record they wrap', () => {
    expect(popupForLayer('pipelines-layer', { item: { name: 'Druzhba' }, path: [] })?.data.name).toBe('Druzhba');
  });
});

describe('placement', () => {
  it('goes right of and below the point when there is room', () => expect(placePopup(100, 100, 200, 1200, 800)).toEqual({ left: 120, top: 110 }));
  it('goes left of a point 10 px from the right edge', () => expect(placePopup(1190, 100, 200, 1200, 800).left).toBe(1190 - 400));
  it('ends above a point near the bottom', () => expect(placePopup(100, 700, 200, 1200, 800).top).toBe(490));
  it('never starts above 60 px nor left of 10 px', () => expect(placePopup(300, 20, 900, 310, 700)).toEqual({ left: 10, top: 60 }));
});

describe('pop-up lifecycle', () => {
  afterEach(() => { document.body.textContent = ''; vi.useRealTimers(); });
  it('arms outside-click and Escape a tick after opening, and removes them on hide', () => {
    vi.useFakeTimers();
    const closed = vi.fn();
    const popup = new MapPopup(document.body, closed);
    const add = vi.spyOn(document, 'addEventListener');
    const remove = vi.spyOn(document, 'removeEventListener');
    popup.show({ type: 'waterway', data: { name: 'W' }, x: 10, y: 10 });
    document.body.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    expect(popup.isOpen()).toBe(true); // the opening click does not close it
    expect(add).not.toHaveBeenCalled();
    vi.advanceTimersByTime(0);
    document.querySelector('.map-popup')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    expect(popup.isOpen()).toBe(true); // a click inside keeps it
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(popup.isOpen()).toBe(false);
    expect(closed).toHaveBeenCalledOnce();
    expect(document.querySelector('.map-popup')).toBeNull();
    const added = add.mock.calls.map((c) => c[0]);
    expect(remove.mock.calls.map((c) => c[0])).toEqual(expect.arrayContaining(added));
  });
  it.each([[95, true], [96, false]])('on a small screen a downward drag of %i px leaves the sheet open: %s', (dy, open) => {
    const width = window.innerWidth;
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 600 });
    const popup = new MapPopup(document.body);
    popup.show({ type: 'waterway', data: { name: 'W' }, x: 0, y: 0 });
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
    const handle = document.querySelector('.map-popup-sheet .popup-sheet-handle')!;
    handle.dispatchEvent(new MouseEvent('pointerdown', { clientY: 100 }));
    handle.dispatchEvent(new MouseEvent('pointermove', { clientY: 100 + dy }));
    handle.dispatchEvent(new MouseEvent('pointerup', { clientY: 100 + dy }));
    expect(popup.isOpen()).toBe(open);
    if (open) expect((document.querySelector('.map-popup') as HTMLElement).style.transform).toBe('');
    popup.hide();
  });

  it('a second show replaces the first; one pop-up at most', () => {
    const popup = new MapPopup(document.body);
    popup.show({ type: 'waterway', data: { name: 'A' }, x: 0, y: 0 });
    popup.show({ type: 'waterway', data: { name: 'B' }, x: 0, y: 0 });
    expect([...document.querySelectorAll('.map-popup .popup-title')].map((t) => t.textContent)).toEqual(['B']);
    popup.hide();
  });
});

describe('kind details', () => {
  const text = (type: PopupKind, data: Record<string, unknown>) => render(type, data).textContent!;
  it('a vessel shows at most three badges, dark first, with the deployment and type', () => {
    const el = render('militaryVessel', { isDark: true, usniDeploymentStatus: 'deployed', vesselType: 'carrier' });
    expect([...el.querySelectorAll('.popup-badge')].map((b) => [b.textContent, b.classList[1]])).toEqual([['AIS DARK', 'high'], ['DEPLOYED', 'high'], ['CARRIER', 'elevated']]);
  });
  it('a protest cluster lists ten events, high severity and riots first, and counts the rest', () => {
    const items = Array.from({ length: 12 }, (_, i) => ({ title: `e${i}`, severity: i === 11 ? 'high' : 'low', eventType: i === 10 ? 'riot' : 'protest', time: Date.now() }));
    const el = render('protestCluster', { country: 'FR', count: 30, items });
    const rows = [...el.querySelectorAll('li')].map((li) => li.textContent);
    expect(rows).toHaveLength(10);
    expect(rows[0]).toContain('e11');
    expect(rows[1]).toContain('e10');
    expect(el.textContent).toContain('+20 more events');
  });
  it.each([
    [1_500_000, '1.5M'], [25_000, '25K'], [undefined, 'Unknown'],
  ])('chip count %s reads %s', (n, out) => expect(text('datacenter', { chipCount: n })).toContain(out));
  it('a flight shows its delay, cancellations, region and source labels', () => {
    const t = text('flight', { iata: 'JFK', delayType: 'ground_stop', severity: 'major', avgDelayMinutes: 45, cancelledFlights: 3, region: 'apac', source: 'faa' });
    expect(t).toContain('🛑 JFK - GROUND STOP');
    for (const part of ['+45 m', '3 Events', 'Asia-Pacific', 'FAA ASWS']) expect(t).toContain(part);
  });
  it('a flight at altitude shows its flight level; on the ground "Ground"', () => {
    expect(text('militaryFlight', { altitude: 31_040, operator: 'usaf' })).toContain('FL310');
    expect(text('militaryFlight', { altitude: 0, operator: 'nope', operatorCountry: 'Narnia' })).toContain('Ground');
    expect(render('militaryFlight', { operator: 'nope', operatorCountry: 'Narnia' }).querySelector('.popup-subtitle')?.textContent).toBe('Narnia');
  });
  it('a cable pop-up names the priority repair ship and the health evidence', () => {
    const popup = new MapPopup(document.body);
    popup.setCableActivity([{ cableId: 'c1', severity: 'fault', reported: '2026-01-01', repairEta: 'May' }],
      [{ cableId: 'c1', name: 'Far Ship', status: 'enroute' }, { cableId: 'c1', name: 'Near Ship', status: 'on-station', eta: 'March' }, { cableId: 'c2', name: 'Other' }]);
    popup.show({ type: 'cable', data: { id: 'c1', name: 'X', evidence: [{ source: 'Feed', summary: 'outage seen' }] }, x: 0, y: 0 });
    const t = document.querySelector('.map-popup')!.textContent!;
    popup.hide();
    expect(t).toContain('Near Ship');
    expect(t).toContain('On Station');
    expect(t).toContain('March');
    expect(t).not.toContain('Other');
    expect(t).toContain('FAULT');
    expect(t).toContain('Feed outage seen');
  });
});

describe('hotspot live intelligence', () => {
  afterEach(() => { document.body.textContent = ''; });
  const hotspot = { id: 'tehran', name: 'Tehran', keywords: ['iran', 'tehran', 'irgc', 'khamenei', 'persian', 'iranian'] };
  const body = () => document.querySelector('.hotspot-live-intel .live-intel-body')?.innerHTML ?? '';

  it('asks for the first five keywords over 48 hours and shows five articles as text with safe links', async () => {
    const asked: unknown[] = [];
    const popup = new MapPopup(document.body, undefined, async (...args) => {
      asked.push(args);
      return Array.from({ length: 7 }, (_, i) => ({ title: i === 0 ? EVIL : `t${i}`, url: i === 1 ? EVIL_URL : `https://www.example.org/${i}`, date: '20260101T120000Z' }));
    });
    popup.show({ type: 'hotspot', data: hotspot, x: 0, y: 0 });
    expect(body()).toBe('Loading global news...');
    await popup.loadHotspotGdeltContext(hotspot);
    expect(asked).toEqual([['iran OR tehran OR irgc OR khamenei OR persian', 8, '48h']]);
    const block = document.querySelector('.hotspot-live-intel')!;
    expect(block.querySelectorAll('li')).toHaveLength(5);
    expect(block.querySelector('img')).toBeNull();
    expect(block.textContent).toContain(EVIL);
    expect(block.textContent).toContain('www.example.org');
    for (const a of block.querySelectorAll('a')) expect(a.getAttribute('href')).toMatch(/^https:/);
    popup.hide();
  });

  it.each([[async () => [], 'No recent global coverage'], [async () => { throw new Error('down'); }, 'Error']])('%#: shows %s', async (search, shown) => {
    const popup = new MapPopup(document.body, undefined, search as never);
    popup.show({ type: 'hotspot', data: hotspot, x: 0, y: 0 });
    await popup.loadHotspotGdeltContext(hotspot);
    expect(document.querySelector('.live-intel-body')!.textContent).toBe(shown);
    popup.hide();
  });

  it('a result arriving after the pop-up closed or was replaced is dropped', async () => {
    let answer: (v: { title: string }[]) => void = () => {};
    const popup = new MapPopup(document.body, undefined, () => new Promise((r) => { answer = r; }));
    popup.show({ type: 'hotspot', data: hotspot, x: 0, y: 0 });
    const pending = popup.loadHotspotGdeltContext(hotspot);
    popup.show({ type: 'hotspot', data: { ...hotspot, name: 'Second' }, x: 0, y: 0 });
    answer([{ title: 'late' }]);
    await pending;
    expect(body()).toBe('Loading global news...');
    popup.hide();
  });

  it('related headlines: matched keywords ranked, other countries left out unless the hotspot is named', () => {
    const news = [
      { title: 'Iran and IRGC drills near Tehran' },
      { title: 'Iran talks' },
      { title: 'Russia and Iran sign deal' },
      { title: 'Weather in Paris' },
    ];
    expect(relatedHeadlines({ name: 'Tehran', keywords: hotspot.keywords, agencies: ['IRGC'] }, news).map((n) => n.title))
      .toEqual(['Iran and IRGC drills near Tehran', 'Iran talks']);
    expect(relatedHeadlines({ name: 'iran', keywords: ['iran'], agencies: [] }, news).map((n) => n.title)).toContain('Russia and Iran sign deal');
  });
});

describe('routing of clusters and related events', () => {
  it('the map asks for a cluster\'s members, opens the single member of a cluster of one, and nothing for a stale id', async () => {
    const { PendingMap } = await import('../pending-map');
    const layers = Object.fromEntries(['protests'].map((k) => [k, true])) as never;
    const members: Record<number, { items: unknown[]; sampled: boolean } | null> = { 1: { items: [{ title: 'only one', eventType: 'riot', country: 'FR' }], sampled: false }, 2: { items: [{ title: 'a' }, { title: 'b' }], sampled: true }, 3: null };
    class Probe extends PendingMap {
      protected override clusterMembers(_k: never, id: number) { return members[id] ?? null; }
      open(layer: string, o: unknown) { return this.openPopupForPick(layer, o, 0, 0); }
    }
    const map = new Probe(document.body, { layers }, { variant: 'full', theme: 'dark' });
    map.open('protest-clusters-layer', { count: 3, clusterId: 1, agg: { country: 'FR' } });
    expect(document.querySelector('.map-popup-protest')).not.toBeNull();
    map.open('protest-clusters-layer', { count: 40, clusterId: 2, agg: { country: 'FR' } });
    expect(document.querySelector('.map-popup-protestCluster')?.textContent).toContain('Showing a sampled list of 2 events.');
    expect(map.open('protest-clusters-layer', { count: 4, clusterId: 3, agg: {} })).toBe(false);
    map.setIranEvents([
      { id: 'a', title: 'A', locationName: ' Isfahan ', timestamp: 1 }, { id: 'b', title: 'B', locationName: 'isfahan', timestamp: 3 },
      { id: 'c', title: 'C', locationName: 'Tabriz', timestamp: 2 },
    ]);
    map.open('iran-events-layer-ghost', { id: 'a', title: 'A', locationName: ' Isfahan ', timestamp: 1 });
    const related = [...document.querySelectorAll('.map-popup-iranEvent li')].map((li) => li.textContent);
    expect(related).toHaveLength(1);
    expect(related[0]).toContain('B');
    map.destroy();
  });
});

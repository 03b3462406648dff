import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { OrefSirensPanel, TelegramIntelPanel } from './feed-panels';
import { ServiceStatusPanel, TechEventsPanel } from './status-events-panels';
import { localDay, type FireRegionStats } from '../hazard-records';
import { SatelliteFiresPanel } from './data-panels';
import { hazardConfigMessage } from '../feature-message';
import { desktopReadiness } from '../desktop-readiness';
import { setFeatureToggle } from '../../services/runtime-config';
import { OrefTranslator } from '../oref-alert-translator';
import { SIREN_ALERTS_EVENT } from '../../analysis/trending-breaking';

beforeEach(() => { document.body.innerHTML = ''; });
afterEach(() => vi.useRealTimers());
const text = (p: { getContentElement(): HTMLElement }) => p.getContentElement().textContent ?? '';
const flush = () => new Promise((r) => setTimeout(r, 0));

describe('fires panel', () => {
  const regions: FireRegionStats[] = [{ region: 'Europe', fires: [], fireCount: 3, totalFrp: 12, highIntensityCount: 1 }];

  it('the "not configured" text is the feature registry\'s', () => {
    expect(hazardConfigMessage('nasaFirms')).toBeNull();
    setFeatureToggle('nasaFirms', false);
    try {
      expect(hazardConfigMessage('nasaFirms')).toBe('NASA FIRMS fire data is switched off — turn it on in Settings');
    } finally {
      setFeatureToggle('nasaFirms', true);
    }
  });

  it.each([
    ['a failed load without a key says "not configured"', [[[], 0, true, 'NASA_FIRMS_API_KEY not configured — add in Settings']], 'NASA_FIRMS_API_KEY not configured — add in Settings'],
    ['a failed load with a key says it failed, not "no data"', [[[], 0, true, null]], 'Failed to load data'],
    ['a load that worked and found nothing says so', [[[], 0, false, null]], 'No data available'],
    ['a later failure keeps the regions shown', [[regions, 3, false, null], [[], 0, true, 'NASA_FIRMS_API_KEY not configured — add in Settings']], 'Europe'],
  ] as [string, [FireRegionStats[], number, boolean, string | null][], string][])('%s', (_name, loads, shown) => {
    const panel = new SatelliteFiresPanel('satellite-fires', 'Fires');
    for (const load of loads) panel.update(...load);
    expect(text(panel)).toContain(shown);
    if (loads.length > 1) expect(text(panel)).not.toContain('not configured');
  });
});

describe('sirens panel', () => {
  const alert = { id: '1', title: 'התגוננו', data: ['<b>Sderot</b>'], alertDate: Date.now() };

  it('a failed feed keeps the last alerts, marked stale, and never says all clear; only answers that came give counts', async () => {
    const answers: unknown[] = [{ configured: true, alerts: [alert], historyCount24h: 2 }, { history: [] }];
    const fetchAnswer = vi.fn(async () => {
      const next = answers.shift();
      if (!next) throw new Error('HTTP 503');
      return next;
    });
    const counts = vi.fn();
    const raised: { title?: string }[][] = [];
    const onSirens = (e: Event) => raised.push((e as CustomEvent).detail);
    document.addEventListener(SIREN_ALERTS_EVENT, onSirens);
    const panel = new OrefSirensPanel('oref-sirens', 'Sirens', fetchAnswer, undefined, counts);
    await panel.poll();
    await flush();
    expect(text(panel)).toContain('Take shelter');
    expect(text(panel)).toContain('<b>Sderot</b>');
    expect(panel.getContentElement().querySelector('b b')).toBeNull();
    await panel.poll();
    expect(text(panel)).toContain('alert feed unavailable');
    expect(text(panel)).toContain('Take shelter');
    expect(text(panel)).not.toContain('all clear');
    expect(counts.mock.calls).toEqual([[1, 2]]);
    // only the live answer goes to the breaking banner, in its English form
    document.removeEventListener(SIREN_ALERTS_EVENT, onSirens);
    expect(raised.map((list) => list.map((a) => a.title))).toEqual([['Take shelter']]);
    panel.destroy();
  });

  it('areas show their English place names, then the model\'s translation replaces the immediate form; none means it stays', async () => {
    const hebrew = { id: '7', title: 'ירי רקטות וטילים', data: ['שדרות'], alertDate: Date.now() };
    const answer = async (path: string) => (path.includes('history') ? { history: [] } : { configured: true, alerts: [hebrew] });
    const places = async () => ({ translateLocation: (n: string) => (n === 'שדרות' ? 'Sderot' : n) });
    const silent = new OrefSirensPanel('oref-sirens', 'Sirens', answer, new OrefTranslator(async () => null, places));
    await silent.poll();
    await flush();
    expect(text(silent)).toContain('Rocket and missile fire');
    expect(text(silent)).toContain('Sderot');
    silent.destroy();

    const model = new OrefSirensPanel('oref-sirens', 'Sirens', answer,
      new OrefTranslator(async () => 'ALERT[7]: Rockets <img src=x onerror=alert(1)>\nAREAS[7]: Sderot (Gaza envelope)', places));
    await model.poll();
    await flush();
    expect(text(model)).toContain('Rockets <img src=x onerror=alert(1)>');
    expect(text(model)).toContain('Sderot (Gaza envelope)');
    expect(model.getContentElement().querySelector('img')).toBeNull();
    model.destroy();
  });

  it('"not configured" wins over history counts; history is asked at most once per 180 s; destroy stops the poll', async () => {
    vi.useFakeTimers();
    const fetchAnswer = vi.fn(async (path: string) => (path.includes('history') ? { history: [] } : { configured: true, alerts: [], historyCount24h: 0 }));
    const panel = new OrefSirensPanel('oref-sirens', 'Sirens', fetchAnswer);
    panel.setData({ configured: false, historyCount24h: 5 });
    expect(text(panel)).toBe('Sirens service not configured');
    panel.startPolling(120_000);
    panel.startPolling(120_000);
    await vi.advanceTimersByTimeAsync(120_000);
    const history = () => fetchAnswer.mock.calls.filter(([p]) => p.includes('history')).length;
    expect(history()).toBe(1);
    expect(fetchAnswer.mock.calls.length).toBe(3);
    panel.destroy();
    await vi.advanceTimersByTimeAsync(600_000);
    expect(fetchAnswer.mock.calls.length).toBe(3);
  });
});

describe('service status panel', () => {
  it.each([
    ['a failed answer', async () => ({ success: false, services: [] })],
    ['a request that throws', async () => { throw new Error('offline'); }],
  ])('%s shows an error with a retry, never the all-clear', async (_name, load) => {
    const panel = new ServiceStatusPanel('service-status', 'Status', load);
    expect(await panel.fetchStatus()).toBe(true);
    expect(text(panel)).not.toContain('All services operational');
    expect(panel.getContentElement().querySelector('[data-retry]')).not.toBeNull();
  });

  it('unknown entries withhold the all-clear; the fingerprint tells whether the list changed', async () => {
    const services = [{ id: 'github', name: 'GitHub', category: 'dev', status: 'operational', description: '', updatedAt: 0 }];
    const panel = new ServiceStatusPanel('service-status', 'Status', async () => ({ success: true, services }));
    expect(await panel.fetchStatus()).toBe(true);
    expect(text(panel)).toContain('All services operational');
    expect(await panel.fetchStatus()).toBe(false);
    services.push({ id: 'acme', name: 'Acme', category: 'saas', status: 'unknown', description: '', updatedAt: 0 });
    expect(await panel.fetchStatus()).toBe(true);
    expect(text(panel)).not.toContain('All services operational');
  });

  it('on the desktop the backend line and readiness block sit above the statuses; without a reader neither shows', async () => {
    const services = [{ id: 'github', name: 'GitHub', category: 'dev', status: 'operational', description: '', updatedAt: 0 }];
    const readiness = desktopReadiness(null, (id) => id === 'aiGroq', { port: 46123, remoteBase: 'https://api.example.org' });
    const panel = new ServiceStatusPanel('service-status', 'Status', async () => ({ success: true, services }), async () => readiness);
    await panel.fetchStatus();
    const shown = text(panel);
    expect(shown).toMatch(/^Desktop local backend unavailable\. Falling back to cloud API\.\s*Desktop readiness/);
    expect(shown).toContain('Acceptance checks: 4/6 ready · key-backed features 1/13');
    expect(shown).toContain('⚠️ Desktop startup + sidecar API health');
    expect(shown).toContain('✅ Summaries (provider-backed or browser fallback)');
    expect(panel.getContentElement().querySelector('details summary')?.textContent).toBe('Non-parity fallbacks (5)');
    expect(shown.indexOf('Desktop readiness')).toBeLessThan(shown.indexOf('GitHub'));
    const web = new ServiceStatusPanel('service-status', 'Status', async () => ({ success: true, services }));
    await web.fetchStatus();
    expect(text(web)).not.toContain('Desktop readiness');
  });
});

describe('telegram and tech events panels', () => {
  it('reuses a feed answer for 30 s and escapes posts', async () => {
    const fetchAnswer = vi.fn(async () => ({ enabled: true, items: [{ ts: Date.now(), url: 'javascript:alert(1)', channel: 'c', topic: 'osint', text: '<img src=x onerror=alert(1)>' }] }));
    const panel = new TelegramIntelPanel('telegram-intel', 'Telegram', fetchAnswer);
    const now = Date.now();
    await panel.fetchTelegramFeed(50, now);
    await panel.fetchTelegramFeed(50, now + 29_000);
    expect(fetchAnswer).toHaveBeenCalledTimes(1);
    await panel.fetchTelegramFeed(50, now + 31_000);
    expect(fetchAnswer).toHaveBeenCalledTimes(2);
    await panel.refresh();
    expect(panel.getContentElement().querySelector('img')).toBeNull();
    expect(panel.getContentElement().querySelector('a.telegram-item')?.getAttribute('href')).toBe('');
  });

  it('an event under way today is shown as today, with a deduction button only while a deduction panel listens', async () => {
    const today = localDay(Date.now());
    const started = localDay(Date.now() - 86_400_000);
    const panel = new TechEventsPanel('events', 'Events', async () => ({
      success: true, error: '', conferenceCount: 1,
      events: [{ id: 'x', title: 'Summit', type: 'conference', location: 'London', startDate: started, endDate: today, url: '' }],
    }), () => null, 0);
    await panel.refresh();
    expect(text(panel)).toContain('Summit');
    expect(text(panel)).toContain('TODAY');
    expect(panel.getContentElement().querySelector('.tech-event-deduce')).toBeNull();
    // on the desktop, with a deduction panel listening, each event can be asked about
    const ask = vi.fn();
    panel.deduce = { available: () => true, ask };
    await panel.refresh();
    panel.getContentElement().querySelector<HTMLElement>('.tech-event-deduce')!.click();
    expect(ask).toHaveBeenCalledWith(expect.objectContaining({ id: 'x', title: 'Summit' }));
  });
});

// Labels from modules that load before the language is chosen are looked up when shown, so a German window gets
// German data-source names, readiness lines, market messages and top-risk lines; data inside them stays as it is.
import { afterEach, expect, it, vi } from 'vitest';

afterEach(() => { localStorage.clear(); vi.restoreAllMocks(); });

it('a German window translates labels built by modules loaded before the language was chosen', async () => {
  vi.resetModules();
  const { DataFreshnessTracker } = await import('../app/freshness');
  const { desktopReadiness } = await import('../hazards/desktop-readiness');
  const { rateLimitedText } = await import('../markets/panels/market-panel');
  const { topRiskText } = await import('../analysis/strategic-risk-panel');
  localStorage.setItem('i18nextLng', 'de');
  const i18n = await import('.');
  await i18n.initI18n();

  const readiness = desktopReadiness({ enabled: true, port: 5000, remoteBase: 'https://cloud.example' }, () => false, { port: 1, remoteBase: '' });
  expect({
    source: new DataFreshnessTracker().getSource('usgs')?.name,
    backend: readiness.backendLine.text,
    fallback: readiness.fallbacks[1]?.panel,
    rateLimited: rateLimitedText(),
    convergence: topRiskText('Convergence: Strait of Hormuz (score: 90)'),
    instability: topRiskText('Iran instability: 80 (high)'),
    other: topRiskText('Something else entirely'),
  }).toEqual({
    source: 'Erdbeben',
    backend: 'Lokales Backend aktiv auf 127.0.0.1:5000 · Cloud-Ersatz: https://cloud.example',
    fallback: 'Kartenebenen (Konflikte/Ausfälle/Cyber/AIS/Flüge)',
    rateLimited: expect.stringContaining('Anfragelimit'),
    convergence: 'Konvergenz: Strait of Hormuz (Wert: 90)',
    instability: 'Instabilität Iran: 80 (hoch)',
    other: 'Something else entirely',
  });
});

// Pop-ups and hover tooltips look their texts up when they are shown, not when their module loads: the map
// modules load before the language is known, so a label fixed at load time would stay English in every window.
import { afterEach, expect, it, vi } from 'vitest';

afterEach(() => { localStorage.clear(); vi.restoreAllMocks(); });

it('a German window gets German pop-up and tooltip texts from modules loaded before the language was chosen', async () => {
  vi.resetModules();
  const { popupHtml } = await import('./popup-kinds');
  const { tooltipHtml } = await import('../tooltip');
  const { ago } = await import('./popup-format');
  localStorage.setItem('i18nextLng', 'de');
  const i18n = await import('../../i18n');
  await i18n.initI18n();

  const text = (type: Parameters<typeof popupHtml>[0]['type'], data: Record<string, unknown>) => {
    const el = document.createElement('div');
    el.innerHTML = popupHtml({ type, data, x: 0, y: 0 }) ?? '';
    return el.textContent ?? '';
  };
  const now = Date.now();
  expect([
    text('pipeline', { name: 'Druzhba', type: 'oil', status: 'operating' }),
    text('port', { name: 'Rotterdam', type: 'oil' }),
    text('militaryVesselCluster', { name: 'Group', activityType: 'exercise', vessels: [{ vesselType: 'frigate' }] }),
    tooltipHtml('waterways-layer', { name: 'Hormuz' }) ?? '',
    ago(now - 5 * 60_000, now),
  ]).toEqual([
    expect.stringMatching(/ÖLPIPELINE.*Status.*IN BETRIEB/),
    expect.stringContaining('ÖLTERMINAL'),
    expect.stringMatching(/Marineübung.*Fregatte/),
    expect.stringContaining('Strategische Seewege'),
    'vor 5 Min.',
  ]);
});

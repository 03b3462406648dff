import { describe, expect, it } from 'vitest';
import { desktopReadiness } from './desktop-readiness';

const defaults = { port: 46123, remoteBase: 'https://api.example.org' };
const onlyThese = (...ids: string[]) => (id: string) => ids.includes(id);

describe('desktop readiness', () => {
  it.each([
    ['no backend record, no features', null, onlyThese(), 3, 0, false, 'Desktop local backend unavailable. Falling back to cloud API.'],
    ['a record without port or base takes the defaults', { enabled: true }, onlyThese('aiGroq'), 5, 1, true, 'Local backend active on 127.0.0.1:46123 · cloud fallback: https://api.example.org'],
    ['a disabled record is the warning', { enabled: false, port: 5000 }, onlyThese('aisRelay', 'wingbitsEnrichment'), 4, 2, false, 'Desktop local backend unavailable. Falling back to cloud API.'],
    ['the record\'s own port and base', { enabled: true, port: 5000, remoteBase: 'https://cloud.example' }, onlyThese('openskyRelay', 'aiOllama', 'nasaFirms'), 6, 2, true, 'Local backend active on 127.0.0.1:5000 · cloud fallback: https://cloud.example'],
  ] as const)('%s', (_name, record, on, ready, available, ok, line) => {
    const r = desktopReadiness(record, on, defaults);
    expect([r.ready, r.checks.length, r.available, r.featureTotal]).toEqual([ready, 6, available, 13]);
    expect(r.backendLine).toEqual({ ok, text: line });
  });

  it('lists only the fallbacks that are not fully local', () => {
    const { fallbacks } = desktopReadiness(null, onlyThese(), defaults);
    expect(fallbacks.map((f) => f.panel)).toEqual([
      'StrategicRiskPanel', 'Map layers (conflicts/outages/cyber/ais/flights)', 'Summaries', 'Map layers (flight enrichment)', 'Map layers (military flights relay)',
    ]);
  });
});

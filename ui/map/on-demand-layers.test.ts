// Bundled layer data loaded the first time its layer is on, and the not-ready state of layers nothing feeds.
import { describe, expect, it, vi } from 'vitest';
import { OnDemandLayers, type OnDemandTarget } from './on-demand-layers';

function target(data = false) {
  const calls: string[] = [];
  const t: OnDemandTarget = {
    setHappinessScores: (v) => calls.push(`happiness ${Object.keys(v.scores ?? {}).length} ${v.source ?? ''}`),
    setSpeciesRecoveryZones: (v) => calls.push(`species ${v.length}`),
    setRenewableInstallations: (v) => calls.push(`renewables ${v.length}`),
    setLayerLoading: (k, on) => calls.push(`loading ${k} ${on}`),
    setLayerReady: (k, ready) => calls.push(`ready ${k} ${ready}`),
    hasLayerData: () => data,
  };
  return { t, calls };
}
const settle = () => new Promise((r) => setTimeout(r, 0));

describe('layers loaded on demand', () => {
  it('the bundled datasets load once each and mark their layers ready', async () => {
    const { t, calls } = target();
    const layers = new OnDemandLayers(t);
    layers.switched('happiness', true);
    layers.switched('happiness', true);
    layers.switched('speciesRecovery', true);
    layers.switched('renewableInstallations', true);
    layers.switched('renewableInstallations', false);
    await vi.waitFor(() => expect(calls.filter((c) => c.startsWith('ready'))).toHaveLength(3));
    expect(calls).toContain('happiness 152 World Happiness Report 2025');
    expect(calls).toContain('species 10');
    expect(calls).toContain('renewables 92');
    expect(calls.filter((c) => c === 'loading happiness true')).toHaveLength(1);
    expect(calls).toEqual(expect.arrayContaining(['ready happiness true', 'ready speciesRecovery true', 'ready renewableInstallations true']));
    // switched off and on again: ready at once, nothing loaded twice
    calls.length = 0;
    layers.switched('happiness', false);
    layers.switched('happiness', true);
    expect(calls).toEqual(['ready happiness true']);
  });

  it('a failed load marks the layer not ready and is tried again at the next switch-on', async () => {
    const { t, calls } = target();
    let fail = true;
    const layers = new OnDemandLayers(t, { happiness: async () => { if (fail) throw new Error('chunk'); return 3; } });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    layers.switched('happiness', true);
    await settle();
    expect(calls).toContain('ready happiness false');
    fail = false;
    layers.switched('happiness', true);
    await settle();
    expect(calls.at(-1)).toBe('ready happiness true');
  });

  it.each([[false, ['ready kindness false']], [true, []]])('a layer without a source, data present %s', (data, expected) => {
    const { t, calls } = target(data);
    new OnDemandLayers(t).switched('kindness', true);
    expect(calls).toEqual(expected);
  });
});

// The Desktop Configuration card: counts, heading, tone and when it hides.
import { describe, expect, it } from 'vitest';
import { runtimeConfigSummary } from './runtime-config-panel';

const of = (available: number, total = 20) => Array.from({ length: total }, (_, i) => i < available);

describe('runtimeConfigSummary', () => {
  it.each([
    ['every feature off, no keys', of(0), 0, { available: 0, total: 20, heading: 'configureKeys', tone: 'warning', hidden: false }],
    ['some keys, some features missing', of(5), 3, { available: 5, missing: 15, heading: 'someNeedKeys', tone: 'warning', hidden: false }],
    ['all available but fewer keys than features stays visible', of(20), 19, { heading: 'configured', tone: 'positive', hidden: false }],
    ['all available and a key per feature hides it', of(20), 20, { hidden: true }],
  ] as const)('%s', (_name, availability, keys, expected) => {
    expect(runtimeConfigSummary(availability, keys)).toMatchObject(expected);
  });
});

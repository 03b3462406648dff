// /api/intelligence/v1/get-pizzint-status: venue activity near defence sites and country tension pairs. This
// build has no public source for venue busyness, so it says so in a stated reason rather than answering made-up
// readings (the indicator shows that reason); the tension pairs come from GDELT news coverage.
import { gdeltPacer } from './gdelt-pacer';
import { TensionPairs } from './gdelt-tensions';
import type { AdapterFactory } from './registry';

const PATH = '/api/intelligence/v1/get-pizzint-status';

export const PIZZINT_UNAVAILABLE_REASON =
  'No public source of live venue activity is available to this app, so no activity readings are shown.';

function intEnv(name: string, fallback: number): number {
  const n = Number(process.env[name]);
  return Number.isInteger(n) && n >= 0 && n <= 120_000 ? n : fallback;
}

export const pizzintAdapter: AdapterFactory = ({ config }) => {
  const tensions = new TensionPairs(gdeltPacer(config.fetchAllowOrigins));
  // The first computation takes a few GDELT calls 5 s apart: the first request waits this long, then answers.
  const firstWaitMs = intEnv('ORVANE_TENSION_WAIT_MS', 8000);
  return {
    name: 'pizzint',
    handlers: {
      [PATH]: async (values) =>
        values.includeGdelt ? tensions.current(firstWaitMs) : { unavailable: true, reason: PIZZINT_UNAVAILABLE_REASON },
    },
  };
};

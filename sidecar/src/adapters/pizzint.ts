// /api/intelligence/v1/get-pizzint-status: venue activity near defence sites and country tension pairs. This
// build has no public source for venue busyness and does not yet compute tension scores, so it says so in a
// stated reason rather than answering made-up readings; the indicator shows that reason.
import type { AdapterFactory } from './registry';

const PATH = '/api/intelligence/v1/get-pizzint-status';

export const PIZZINT_UNAVAILABLE_REASON =
  'No public source of live venue activity is available to this app, so no activity readings are shown.';
export const TENSIONS_UNAVAILABLE_REASON = 'Tension scores are not computed by this app yet.';

export const pizzintAdapter: AdapterFactory = () => ({
  name: 'pizzint',
  handlers: {
    [PATH]: async (values) =>
      values.includeGdelt
        ? { tensionPairs: [], unavailable: true, reason: TENSIONS_UNAVAILABLE_REASON }
        : { unavailable: true, reason: PIZZINT_UNAVAILABLE_REASON },
  },
});

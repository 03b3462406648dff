// Federal award search on the public US spending API, fetched here with a descriptive User-Agent rather than
// from the interface. The interface sends the period, the award type codes of one group and the limit; the
// body posted upstream is the one it used to post, and the answer is the API's own `results` list, so the
// interface keeps its parsing. A failure answers an empty list with `upstreamUnavailable`.
import { TtlCache } from '../lib/ttl-cache';
import { safeFetch } from '../net/safe-fetch';
import type { AdapterFactory } from './registry';
import { recordOf } from './upstream-values';

const PATH = '/api/usaspending-awards';
const USER_AGENT = 'Orvane/1.0 (desktop dashboard)';
const FIELDS = ['Award ID', 'Recipient Name', 'Award Amount', 'Awarding Agency', 'Description', 'Start Date', 'Award Type'];
// The API refuses codes of different groups in one request; the group of each accepted code.
const GROUP_OF: Record<string, string> = { A: 'c', B: 'c', C: 'c', D: 'c', '02': 'g', '03': 'g', '04': 'g', '05': 'g', '06': 'd', '10': 'd', '07': 'l', '08': 'l' };
const DAY = /^\d{4}-\d{2}-\d{2}$/;

/** The upstream request body, or the reason the request is refused. */
export function awardSearchBody(values: Record<string, unknown>): { body: Record<string, unknown> } | { error: string } {
  const codes = String(values.codes ?? '').split(',').map((c) => c.trim()).filter(Boolean);
  if (!codes.length || codes.some((c) => !GROUP_OF[c])) return { error: 'codes must be award type codes (A-D, 02-08, 10)' };
  if (new Set(codes.map((c) => GROUP_OF[c])).size > 1) return { error: 'codes must belong to one award group' };
  const start = String(values.start ?? '');
  const end = String(values.end ?? '');
  if (!DAY.test(start) || !DAY.test(end) || start > end) return { error: 'start and end must be dates (YYYY-MM-DD), start first' };
  const limit = Math.min(50, Math.max(1, Math.trunc(Number(values.limit)) || 15));
  return { body: { filters: { time_period: [{ start_date: start, end_date: end }], award_type_codes: codes }, fields: FIELDS, limit, order: 'desc', sort: 'Award Amount' } };
}

export const usaspendingAdapter: AdapterFactory = ({ config }) => {
  const base = (process.env.ORVANE_USASPENDING_BASE_URL || 'https://api.usaspending.gov').replace(/\/+$/, '');
  const cache = new TtlCache<unknown[]>(50);
  const search = (body: Record<string, unknown>) => cache.getOrLoad(JSON.stringify(body), async () => {
    const res = await safeFetch(`${base}/api/v2/search/spending_by_award/`, {
      method: 'POST', body: JSON.stringify(body), timeoutMs: 20_000, maxBytes: 4 * 1024 * 1024, allowOrigins: config.fetchAllowOrigins,
      headers: { 'content-type': 'application/json', accept: 'application/json', 'user-agent': USER_AGENT },
    });
    if (res.status < 200 || res.status >= 300) throw new Error(`USAspending answered HTTP ${res.status}`);
    const results = recordOf(JSON.parse(res.body.toString('utf8'))).results;
    if (!Array.isArray(results)) throw new Error('USAspending answered without a results list');
    return results;
  }, () => 30 * 60_000);

  return {
    name: 'usaspending',
    handlers: {
      [PATH]: async (values) => {
        const request = awardSearchBody(values);
        if ('error' in request) return { results: [], error: request.error };
        try {
          return { results: await search(request.body) };
        } catch {
          return { results: [], upstreamUnavailable: true };
        }
      },
    },
  };
};

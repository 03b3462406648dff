// Federal award search on the public US spending API, run by the sidecar: request bodies, result mapping and
// the fetch. The API accepts codes of one award group per request, so a mixed list (the grant list holds grants
// and direct payments) is sent as one request per group and the answers merged.
export type AwardType = 'contract' | 'grant' | 'loan' | 'other';

export interface GovernmentAward {
  id: string;
  recipientName: string;
  amount: number;
  agency: string;
  description: string;
  startDate: string;
  awardType: AwardType;
}

export interface SpendingAnswer {
  awards: GovernmentAward[];
  totalAmount: number;
  periodStart: string;
  periodEnd: string;
  fetchedAt: string;
}

const CODES: Record<'contracts' | 'grants' | 'loans', string[]> = {
  contracts: ['A', 'B', 'C', 'D'], grants: ['02', '03', '04', '05', '06', '10'], loans: ['07', '08'],
};
// The API's own groups: grants 02-05 and direct payments 06, 10 may not share a request.
const GROUP_OF: Record<string, string> = { A: 'c', B: 'c', C: 'c', D: 'c', '02': 'g', '03': 'g', '04': 'g', '05': 'g', '06': 'd', '10': 'd', '07': 'l', '08': 'l' };

const clamp = (v: number | undefined, lo: number, hi: number, dflt: number) => Math.min(hi, Math.max(lo, Number.isFinite(v) ? Math.trunc(v!) : dflt));
const isoDay = (ms: number) => new Date(ms).toISOString().slice(0, 10);

export function awardTypeOf(code: unknown): AwardType {
  const c = String(code ?? '');
  if (['A', 'B', 'C', 'D'].includes(c)) return 'contract';
  if (['02', '03', '04', '05', '06', '10'].includes(c)) return 'grant';
  if (c === '07' || c === '08') return 'loan';
  return 'other';
}

/** One request body per award group; days back 1..90 (default 7), limit 1..50 (default 15). */
export function spendingRequests(daysBack?: number, limit?: number, types: (keyof typeof CODES)[] = ['contracts'], now = Date.now()) {
  const days = clamp(daysBack, 1, 90, 7);
  const size = clamp(limit, 1, 50, 15);
  const periodStart = isoDay(now - days * 86_400_000);
  const periodEnd = isoDay(now);
  const groups = new Map<string, string[]>();
  for (const code of types.flatMap((t) => CODES[t] ?? [])) groups.set(GROUP_OF[code], [...(groups.get(GROUP_OF[code]) ?? []), code]);
  const bodies = [...groups.values()].map((codes) => ({
    filters: { time_period: [{ start_date: periodStart, end_date: periodEnd }], award_type_codes: codes },
    fields: ['Award ID', 'Recipient Name', 'Award Amount', 'Awarding Agency', 'Description', 'Start Date', 'Award Type'],
    limit: size, order: 'desc', sort: 'Award Amount',
  }));
  return { bodies, periodStart, periodEnd, limit: size };
}

export function toAward(row: unknown, codes: readonly string[]): GovernmentAward {
  const r = (row && typeof row === 'object' ? row : {}) as Record<string, unknown>;
  const amount = Number(r['Award Amount']);
  const text = (v: unknown, fallback = '') => (typeof v === 'string' && v.trim() ? v : fallback);
  return {
    id: text(r['Award ID']) || String(r.generated_internal_id ?? ''),
    recipientName: text(r['Recipient Name'], 'Unknown'),
    amount: Number.isFinite(amount) ? amount : 0,
    agency: text(r['Awarding Agency'], 'Unknown'),
    description: text(r.Description).slice(0, 200),
    startDate: text(r['Start Date']),
    // Contracts come back with "Award Type" empty: the requested group names them.
    awardType: awardTypeOf(r['Award Type'] ?? (codes.length ? codes[0] : '')),
  };
}

export async function fetchGovernmentSpending(daysBack?: number, limit?: number, post: (body: unknown) => Promise<unknown> = defaultPost): Promise<SpendingAnswer> {
  const req = spendingRequests(daysBack, limit);
  const empty = { awards: [], totalAmount: 0, periodStart: req.periodStart, periodEnd: req.periodEnd, fetchedAt: new Date().toISOString() };
  try {
    const answers = await Promise.all(req.bodies.map(async (body) => {
      const results = (await post(body) as { results?: unknown[] })?.results;
      return (Array.isArray(results) ? results : []).map((row) => toAward(row, body.filters.award_type_codes));
    }));
    const awards = answers.flat().sort((a, b) => b.amount - a.amount).slice(0, req.limit);
    return { ...empty, awards, totalAmount: awards.reduce((s, a) => s + a.amount, 0) };
  } catch (error) {
    console.warn('[USASpending] Fetch failed:', error);
    return empty;
  }
}

/** The sidecar runs the search (with its User-Agent) from the body's period, codes and limit, answering the API's own results. */
async function defaultPost(body: unknown): Promise<unknown> {
  const b = body as { filters: { time_period: { start_date: string; end_date: string }[]; award_type_codes: string[] }; limit: number };
  const period = b.filters.time_period[0];
  const query = new URLSearchParams({ start: period.start_date, end: period.end_date, codes: b.filters.award_type_codes.join(','), limit: String(b.limit) });
  const res = await fetch(`/api/usaspending-awards?${query}`, { headers: { Accept: 'application/json' }, signal: AbortSignal.timeout(25_000) });
  if (!res.ok) throw new Error(`USASpending HTTP ${res.status}`);
  const answer = (await res.json()) as { results?: unknown[]; upstreamUnavailable?: boolean; error?: string };
  if (answer.upstreamUnavailable || answer.error) throw new Error(answer.error ?? 'USASpending unavailable');
  return answer;
}

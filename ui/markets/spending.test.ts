// Government spending search: clamped request, one request per award group, result mapping and failures.
import { describe, expect, test, vi } from 'vitest';
import { fetchGovernmentSpending, spendingRequests, toAward } from './spending';

const NOW = Date.UTC(2026, 0, 15);

describe('government spending', () => {
  test.each([[0, 80, 1, 50], [undefined, undefined, 7, 15], [200, 3, 90, 3]])('days %s limit %s → %s days, %s awards', (days, limit, d, l) => {
    const req = spendingRequests(days, limit, ['contracts'], NOW);
    expect(req.limit).toBe(l);
    expect(req.periodStart).toBe(new Date(NOW - d * 86_400_000).toISOString().slice(0, 10));
    expect(req.bodies[0].filters.award_type_codes).toEqual(['A', 'B', 'C', 'D']);
  });

  test('grants and direct payments go in separate requests', () => {
    expect(spendingRequests(7, 15, ['grants'], NOW).bodies.map((b) => b.filters.award_type_codes)).toEqual([['02', '03', '04', '05'], ['06', '10']]);
  });

  test('rows map with defaults; contracts named by the requested group', () => {
    expect(toAward({ 'Award ID': 'X1', 'Award Amount': 152e6, Description: 'd'.repeat(300), 'Award Type': null }, ['A'])).toMatchObject({
      id: 'X1', recipientName: 'Unknown', agency: 'Unknown', amount: 152e6, awardType: 'contract',
    });
    expect(toAward({ 'Award Type': '07' }, ['07']).awardType).toBe('loan');
    expect(toAward({ Description: 'd'.repeat(300) }, []).description).toHaveLength(200);
  });

  test('answers merged, largest first, total summed; a failure gives the empty answer for the same period', async () => {
    const post = vi.fn(async () => ({ results: [{ 'Award ID': 'a', 'Award Amount': 5 }, { 'Award ID': 'b', 'Award Amount': 9 }] }));
    const ok = await fetchGovernmentSpending(7, 15, post);
    expect(ok.awards.map((a) => a.id)).toEqual(['b', 'a']);
    expect(ok.totalAmount).toBe(14);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const failed = await fetchGovernmentSpending(7, 15, async () => { throw new Error('422'); });
    expect([failed.awards, failed.totalAmount, failed.periodStart === ok.periodStart]).toEqual([[], 0, true]);
    expect(warn).toHaveBeenCalledWith('[USASpending] Fetch failed:', expect.any(Error));
  });
});

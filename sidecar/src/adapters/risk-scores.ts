// Risk scores without a cloud: the instability index and the composite strategic risk computed here with the
// interface's own pure modules, over what this server's adapters deliver (military flights and theatre
// postures, unrest and armed-conflict events). A source that is unconfigured or failing simply adds nothing.
import { createCiiState, ingestConflictEvents, ingestMilitary, ingestProtests } from '../../../ui/analysis/cii-intake';
import { computeCountryScores } from '../../../ui/analysis/cii-scores';
import { createGeoGrid, currentGeoConvergences, ingestFlightsForGrid, ingestProtestsForGrid } from '../../../ui/analysis/geo-grid';
import { escalatePostures, posturesFromServer, type ServerTheater } from '../../../ui/analysis/posture-analysis';
import { calculateStrategicRiskOverview, riskLevel } from '../../../ui/analysis/strategic-risk';
import type { FieldValues } from '../http/request-fields';
import type { RequestContext } from '../routes/types';
import type { AdapterFactory } from './registry';

const SOURCE_TIMEOUT_MS = 20_000;
// A strategic risk is offered only once this server has watched its sources for as long as the interface's
// learning period: the interface ends its learning early on such scores, which a just-started server lacks.
const warmupMs = (): number => {
  const raw = process.env.ORVANE_RISK_WARMUP_MS;
  return raw !== undefined && raw !== '' && Number(raw) >= 0 ? Number(raw) : 15 * 60_000;
};
const PREVIOUS_EVERY_MS = 60 * 60_000;
const TREND = { rising: 'TREND_DIRECTION_RISING', falling: 'TREND_DIRECTION_FALLING', stable: 'TREND_DIRECTION_STABLE' } as const;
const RISK_TREND = { escalating: 'TREND_DIRECTION_RISING', 'de-escalating': 'TREND_DIRECTION_FALLING', stable: 'TREND_DIRECTION_STABLE' } as const;

type Row = Record<string, unknown>;
const rows = (v: unknown): Row[] => (Array.isArray(v) ? v.filter((r): r is Row => Boolean(r) && typeof r === 'object') : []);
const num = (v: unknown): number | undefined => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** Another adapter's answer for `path`, or null when it has none, fails or takes too long. */
async function ask(ctx: RequestContext, path: string, values: FieldValues): Promise<Row | null> {
  const handler = ctx.services.adapters.get(path)?.handlers[path];
  if (!handler) return null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<null>((resolve) => { timer = setTimeout(() => resolve(null), SOURCE_TIMEOUT_MS); });
  try {
    const answer = await Promise.race([handler(values, ctx).catch(() => null), timeout]);
    return answer && typeof answer === 'object' ? (answer as Row) : null;
  } finally {
    clearTimeout(timer);
  }
}

const CONFLICT_TYPES: Record<string, string> = {
  battles: 'battle', 'explosions/remote violence': 'explosion', 'violence against civilians': 'violence_against_civilians',
};
const point = (r: Row) => {
  const loc = (r.location ?? {}) as Row;
  return { lat: num(loc.latitude) ?? num(r.lat), lon: num(loc.longitude) ?? num(r.lon) };
};

export const riskScoresAdapter: AdapterFactory = () => {
  let previous = new Map<string, number>();
  let previousAt = 0;
  let previousComposite: number | null = null;
  let firstComputedAt: number | null = null;

  async function compute(ctx: RequestContext) {
    const now = Date.now();
    firstComputedAt ??= now;
    const [flightsAnswer, postureAnswer, unrestAnswer, conflictAnswer] = await Promise.all([
      ask(ctx, '/api/military/v1/list-military-flights', {}),
      ask(ctx, '/api/military/v1/get-theater-posture', { theater: '' }),
      ask(ctx, '/api/unrest/v1/list-unrest-events', {}),
      ask(ctx, '/api/conflict/v1/list-acled-events', {}),
    ]);
    const flights = rows(flightsAnswer?.flights).map((f) => ({ id: text(f.id), operatorCountry: text(f.operatorCountry), lat: num(f.lat), lon: num(f.lon), lastSeen: num(f.lastSeen) }));
    const protests = rows(unrestAnswer?.events).map((e) => ({
      id: text(e.id), country: text(e.country), ...point(e), fatalities: num(e.fatalities),
      severity: text(e.severityLevel ?? e.severity).replace('SEVERITY_LEVEL_', '').toLowerCase(), time: e.occurredAt,
    }));
    const conflicts = rows(conflictAnswer?.events).map((e) => ({
      country: text(e.country), ...point(e), fatalities: num(e.fatalities), eventType: CONFLICT_TYPES[text(e.eventType).toLowerCase()] ?? text(e.eventType),
    }));

    const state = createCiiState();
    ingestMilitary(state, null, flights, []);
    ingestProtests(state, null, protests);
    ingestConflictEvents(state, null, conflicts);
    const scores = computeCountryScores(state, null, { now, previous });
    // The trend compares with the scores of about an hour ago, not with the previous request.
    if (now - previousAt >= PREVIOUS_EVERY_MS) {
      previous = new Map(scores.map((s) => [s.code, s.score]));
      previousAt = now;
    }

    const grid = createGeoGrid();
    ingestFlightsForGrid(grid, flights, now);
    ingestProtestsForGrid(grid, protests, now);
    const convergences = currentGeoConvergences(grid, now);
    const byCode = new Map(scores.map((c) => [c.code, c.score]));
    const postures = escalatePostures(posturesFromServer(rows(postureAnswer?.theaters) as ServerTheater[]), (code) => byCode.get(code) ?? null);
    const overview = calculateStrategicRiskOverview({
      ciiScores: scores, convergences, cascadeAlerts: 0, postures, postureStale: false, breakingBoost: 0, previousComposite, now,
    });
    previousComposite = overview.compositeScore;
    const computedAt = new Date(now).toISOString();
    const factors = [
      ...overview.topRisks,
      ...postures.filter((p) => p.postureLevel !== 'normal').map((p) => p.headline),
      ...[['military flights', flightsAnswer], ['unrest events', unrestAnswer], ['conflict events', conflictAnswer]]
        .filter(([, answer]) => !answer).map(([name]) => `No ${name} available`),
    ];
    return {
      ciiScores: scores.map((s) => ({
        region: s.code, combinedScore: s.score, trend: TREND[s.trend], dynamicScore: s.score,
        components: { ciiContribution: s.score, geoConvergence: 0, militaryActivity: s.components.security, newsActivity: s.components.information },
        computedAt,
      })),
      strategicRisks: now - firstComputedAt < warmupMs() ? []
        : [{ region: 'global', score: overview.compositeScore, level: riskLevel(overview.compositeScore), trend: RISK_TREND[overview.trend], factors, computedAt }],
    };
  }

  return {
    name: 'risk-scores',
    handlers: {
      '/api/intelligence/v1/get-risk-scores': async (values, ctx) => {
        const answer = await compute(ctx);
        const region = text(values.region).toUpperCase();
        return region ? { ...answer, ciiScores: answer.ciiScores.filter((s) => s.region === region) } : answer;
      },
    },
  };
};

// Keeps the strategic risk overview current: recomputes on start, on data-freshness changes (debounced), on
// each critical or high breaking alert and when the oldest remembered alert expires. While the analyses are
// learning it asks the server's risk scores; holding a strategic risk there ends the learning period.
import type { DataFreshnessTracker } from '../app/freshness';
import type { LearningStatus } from './learning-period';
import type { RiskAlert, RiskViewState } from './strategic-risk-panel';
import { BreakingAlertMemory, calculateStrategicRiskOverview, type RiskConvergence, type RiskCountryScore, type RiskPosture } from './strategic-risk';

export const BREAKING_NEWS_EVENT = 'ov:breaking-news';
const DAY = 86_400_000;

/** What the risk reads from the other analyses; each part has a quiet default until its owner supplies it. */
export interface RiskSources {
  /** The current grid convergences, all of them (reading marks nothing). */
  convergences(): RiskConvergence[];
  /** The unified alert update with the convergences (the alert store owns it). */
  updateAlerts(convergences: RiskConvergence[]): void;
  /** Cascade alerts in the unified store. */
  cascadeAlerts(): number;
  /** Unified alerts, newest first. */
  alerts(): RiskAlert[];
}

export const QUIET_SOURCES: RiskSources = { convergences: () => [], updateAlerts: () => {}, cascadeAlerts: () => 0, alerts: () => [] };

export interface ServerRiskScores { strategicRisks?: unknown; ciiScores?: unknown }

export interface RiskControllerDeps {
  view(): { render(state: RiskViewState): void } | null;
  sources(): RiskSources;
  ciiScores(): RiskCountryScore[];
  postures(): { postures: readonly RiskPosture[]; stale: boolean } | null;
  freshness: Pick<DataFreshnessTracker, 'getSummary' | 'getRiskSources' | 'getAllSources' | 'subscribe'>;
  learning(): LearningStatus;
  endLearning(): void;
  serverScores(): Promise<ServerRiskScores | null>;
  now?(): number;
  startedAt: number;
}

export class StrategicRiskController {
  readonly breaking = new BreakingAlertMemory();
  private previousComposite: number | null = null;
  private lastKey: string | null = null;
  private usedCachedScores = false;
  private expiryTimer: ReturnType<typeof setTimeout> | undefined;
  private debounceTimer: ReturnType<typeof setTimeout> | undefined;
  private stops: (() => void)[] = [];
  private destroyed = false;

  constructor(private readonly deps: RiskControllerDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  start(target: EventTarget = document): void {
    this.stops.push(this.deps.freshness.subscribe(() => {
      if (this.debounceTimer !== undefined) clearTimeout(this.debounceTimer);
      this.debounceTimer = setTimeout(() => { this.debounceTimer = undefined; void this.refresh(); }, 500);
    }));
    const onBreaking = (event: Event) => {
      const a = (event as CustomEvent<{ id?: string; threatLevel?: string; timestamp?: unknown }>).detail;
      const at = a?.timestamp ? new Date(a.timestamp as string).getTime() : NaN;
      if (a && this.breaking.add(String(a.id ?? ''), a.threatLevel, Number.isFinite(at) ? Math.min(at, this.now()) : this.now())) void this.refresh();
    };
    target.addEventListener(BREAKING_NEWS_EVENT, onBreaking);
    this.stops.push(() => target.removeEventListener(BREAKING_NEWS_EVENT, onBreaking));
    void this.refresh();
  }

  /** Recomputes and shows; returns whether the score, trend or alert set changed. */
  async refresh(): Promise<boolean> {
    if (this.destroyed) return false;
    const now = this.now();
    const sources = this.deps.sources();
    const summary = this.deps.freshness.getSummary();
    const convergences = sources.convergences();
    sources.updateAlerts(convergences);
    const posture = this.deps.postures();
    const overview = calculateStrategicRiskOverview({
      ciiScores: this.deps.ciiScores(), convergences, cascadeAlerts: sources.cascadeAlerts(), postures: posture?.postures ?? [],
      postureStale: posture?.stale ?? false, breakingBoost: this.breaking.boost(now), previousComposite: this.previousComposite, now,
    });
    this.previousComposite = overview.compositeScore;
    const alerts = sources.alerts().filter((a) => now - a.timestamp <= DAY);
    let learning = this.deps.learning();
    if (learning.inLearning && !this.usedCachedScores) {
      const server = await this.deps.serverScores().catch(() => null);
      if (Array.isArray(server?.strategicRisks) && server.strategicRisks.length) {
        this.usedCachedScores = true;
        this.deps.endLearning();
        learning = this.deps.learning();
      }
    }
    if (this.destroyed) return false;
    const badge = this.usedCachedScores ? 'cached' : summary.activeSources === 0 ? 'unavailable' : 'live';
    const insufficient = summary.overallStatus === 'insufficient' && now - this.deps.startedAt > 60_000
      ? { required: this.deps.freshness.getRiskSources(), optional: this.deps.freshness.getAllSources().filter((s) => !s.requiredForRisk) }
      : null;
    this.deps.view()?.render({ overview, badge, learning, usedCachedScores: this.usedCachedScores, insufficient, alerts, now });
    this.scheduleExpiry(now);
    const key = `${overview.compositeScore}|${overview.trend}|${alerts.map((a) => a.id).join(',')}`;
    const changed = key !== this.lastKey;
    this.lastKey = key;
    return changed;
  }

  private scheduleExpiry(now: number): void {
    if (this.expiryTimer !== undefined) clearTimeout(this.expiryTimer);
    this.expiryTimer = undefined;
    const wait = this.breaking.nextExpiryIn(now);
    if (wait !== null) this.expiryTimer = setTimeout(() => { this.expiryTimer = undefined; void this.refresh(); }, wait);
  }

  destroy(): void {
    this.destroyed = true;
    for (const stop of this.stops.splice(0)) stop();
    if (this.expiryTimer !== undefined) clearTimeout(this.expiryTimer);
    if (this.debounceTimer !== undefined) clearTimeout(this.debounceTimer);
  }
}

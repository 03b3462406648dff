// The window's signal aggregator and focal-point detector: state that lives with the document, over the
// pure intake, summary and scoring modules. The data loader feeds the aggregator; the insights pass runs
// `analyze` and hands the urgencies to the instability index.
import type { CountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import { analyzeFocalPoints, type FocalPoint, type FocalSummary, type FocalUrgencyLevel } from './focal-points';
import { newsCorrelationContext, signalMarks } from './focal-text';
import * as g from './geo-signals';
import { countryClusters, regionalConvergence, signalContext, signalSummary, type SignalSummary } from './signal-summary';

type Clock = () => number;
type Geometry = () => CountryIndex | null;

export class SignalAggregator {
  private state = g.createSignalState();
  constructor(private readonly geometry: Geometry, private readonly now: Clock = Date.now) {}

  ingestOutages(o: readonly g.OutageSignalInput[]): void { g.ingestOutages(this.state, this.geometry(), o, this.now()); }
  ingestFlights(f: readonly g.PositionInput[]): void { g.ingestFlights(this.state, this.geometry(), f, this.now()); }
  ingestVessels(v: readonly g.PositionInput[]): void { g.ingestVessels(this.state, this.geometry(), v, this.now()); }
  ingestProtests(p: readonly g.ProtestSignalInput[]): void { g.ingestProtests(this.state, this.geometry(), p, this.now()); }
  ingestAisDisruptions(d: readonly g.AisDisruptionInput[]): void { g.ingestAisDisruptions(this.state, this.geometry(), d, this.now()); }
  ingestSatelliteFires(f: readonly g.FireSignalInput[]): void { g.ingestSatelliteFires(this.state, this.geometry(), f, this.now()); }
  ingestTemporalAnomalies(a: readonly g.TemporalAnomalySignalInput[]): void { g.ingestTemporalAnomalies(this.state, a, this.now()); }
  ingestConflictEvents(s: readonly g.StrikeSignalInput[]): void { g.ingestConflictEvents(this.state, this.geometry(), s, this.now()); }
  ingestTheaterPostures(p: readonly g.PostureSignalInput[]): void { g.ingestTheaterPostures(this.state, this.geometry(), p, this.now()); }

  getCountryClusters() { return countryClusters(this.state.signals); }
  getRegionalConvergence() { return regionalConvergence(this.getCountryClusters()); }
  generateAIContext(): string { const c = this.getCountryClusters(); return signalContext(c, regionalConvergence(c)); }
  getSummary(): SignalSummary { return signalSummary(this.state.signals, this.now()); }
  getSignalCount(): number { return this.state.signals.length; }
  clear(): void { this.state = g.createSignalState(); }
}

export class FocalPointDetector {
  private last: FocalSummary | null = null;
  constructor(private readonly now: Clock = Date.now) {}

  analyze(stories: readonly ClusteredEvent[], signals: SignalSummary): FocalSummary {
    this.last = analyzeFocalPoints(stories, signals, this.now());
    return this.last;
  }

  getLastSummary(): FocalSummary | null { return this.last; }

  getFocalPointForCountry(code: string): FocalPoint | null {
    const wanted = code.toUpperCase();
    return this.last?.focalPoints.find((p) => p.entityType === 'country' && p.entityId === wanted) ?? null;
  }

  getCountryUrgency(code: string): FocalUrgencyLevel | null { return this.getFocalPointForCountry(code)?.urgency ?? null; }

  /** Urgency per country code, the form the instability index takes. */
  getCountryUrgencyMap(): Map<string, FocalUrgencyLevel> {
    const map = new Map<string, FocalUrgencyLevel>();
    for (const p of this.last?.focalPoints ?? []) if (p.entityType === 'country' && !map.has(p.entityId)) map.set(p.entityId, p.urgency);
    return map;
  }

  getNewsCorrelationContext(codes: readonly string[]): string { return newsCorrelationContext(this.last?.focalPoints ?? [], codes); }
  getSignalIcons(types: readonly g.SignalType[]): string { return signalMarks(types); }
}

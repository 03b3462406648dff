// The window's Country Instability Index: one intake state, the previous scores and the focal-point
// urgencies, living for the life of the document. The data loader feeds inputs here as they arrive; the
// panels, the country brief and the change alerts read scores here.
import { getCountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import * as intake from './cii-intake';
import type * as inputs from './cii-inputs';
import type { CountryScore, FocalUrgency } from './cii-score';
import { computeCountryScore, computeCountryScores } from './cii-scores';
import { advancePreviousScores, createPreviousScores } from './previous-scores';
import { inSlices } from './sliced';

export type { CountryScore } from './cii-score';

let state = intake.createCiiState();
let previous = createPreviousScores();
let focalUrgency = new Map<string, FocalUrgency>();

const geo = getCountryIndex;

type InputListener = () => void;
const inputListeners = new Set<InputListener>();

/** Called after every intake, so a reader can render as soon as data first arrives. Returns the unsubscribe. */
export function onCIIInput(listener: InputListener): () => void {
  inputListeners.add(listener);
  return () => inputListeners.delete(listener);
}

function notified<A extends unknown[]>(ingest: (...args: A) => void): (...args: A) => void {
  return (...args) => {
    ingest(...args);
    for (const listener of [...inputListeners]) {
      try { listener(); } catch (error) { console.warn('[CII] input listener failed:', error); }
    }
  };
}

export const ingestProtestsForCII = notified((p: readonly inputs.ProtestInput[]) => intake.ingestProtests(state, geo(), p));
export const ingestConflictsForCII = notified((e: readonly inputs.ConflictEventInput[]) => intake.ingestConflictEvents(state, geo(), e));
export const ingestConflictIntensityForCII = notified((m: Record<string, inputs.IntensityInput>) => intake.ingestConflictIntensity(state, geo(), m));
export const ingestHumanitarianForCII = notified((m: Record<string, inputs.HumanitarianInput>) => intake.ingestHumanitarian(state, geo(), m));
export const ingestDisplacementForCII = notified((o: readonly inputs.DisplacementInput[]) => intake.ingestDisplacement(state, geo(), o));
export const ingestClimateForCII = notified((a: readonly inputs.ClimateInput[]) => intake.ingestClimate(state, a));
export const ingestMilitaryForCII = notified((f: readonly inputs.MilitaryInput[], v: readonly inputs.MilitaryInput[]) => intake.ingestMilitary(state, geo(), f, v));
/** Military intake built in slices; the returned step commits it (and tells the listeners). */
export async function prepareMilitaryForCII(f: readonly inputs.MilitaryInput[], v: readonly inputs.MilitaryInput[]): Promise<() => void> {
  const commit = await intake.prepareMilitary(geo(), f, v, inSlices);
  return notified(() => commit(state));
}
export const ingestNewsForCII = notified((stories: readonly ClusteredEvent[]) => intake.ingestNews(state, geo(), stories));
export const ingestStrikesForCII = notified((s: readonly inputs.StrikeInput[]) => intake.ingestStrikes(state, geo(), s));
export const ingestOutagesForCII = notified((o: readonly inputs.OutageInput[]) => intake.ingestOutages(state, geo(), o));
export const ingestAviationForCII = notified((d: readonly inputs.AviationInput[]) => intake.ingestAviation(state, geo(), d));
export const ingestSirensForCII = notified((current: number, last24h: number) => intake.ingestSirens(state, current, last24h));
export const ingestAdvisoriesForCII = notified((a: readonly inputs.AdvisoryInput[]) => intake.ingestAdvisories(state, geo(), a));
export const ingestGpsJammingForCII = notified((c: readonly inputs.GpsJammingInput[]) => intake.ingestGpsJamming(state, geo(), c));
export const ingestShippingForCII = notified((d: readonly inputs.ShippingInput[]) => intake.ingestShipping(state, geo(), d));
export const ingestFiresForCII = notified((f: readonly inputs.FireInput[]) => intake.ingestFires(state, geo(), f));
export const ingestAnomaliesForCII = notified((a: readonly inputs.AnomalyInput[]) => intake.ingestTemporalAnomalies(state, geo(), a));

/** Focal-point urgency per country code, replaced whole by each focal-point pass. */
export function setFocalPointUrgency(byCountry: ReadonlyMap<string, FocalUrgency>): void {
  focalUrgency = new Map(byCountry);
}

/** Every scored country, highest first; records the scores as the trend's previous ones (on a time basis). */
export function calculateCII(now = Date.now()): CountryScore[] {
  const scores = computeCountryScores(state, geo(), { now, previous: previous.scores, focalUrgency });
  advancePreviousScores(previous, scores, now);
  return scores;
}

/** One country's score from unrounded components, or null when no input speaks for it. */
export const calculateCountryScore = (code: string, now = Date.now()): number | null =>
  computeCountryScore(state, code.toUpperCase(), { now, focalUrgency });

export const hasCIIData = (): boolean => intake.countriesWithData(state).size > 0;

/** The country's assembled record (for the country brief), or null. */
export const getCountryData = (code: string) => intake.countryRecord(state, code.toUpperCase());

export function __resetCIIForTests(): void {
  state = intake.createCiiState();
  previous = createPreviousScores();
  focalUrgency = new Map();
}

// What AI Insights takes from the window's focal pass: its focal points, the convergences it read, and the
// context handed to the world brief (the focal-point text, then the tense theatre postures of the pass).
import type { FocalPassResult, PassPosture } from '../analysis/focal-pass';
import type { FocalView } from './insights-panel';

const TENSE = new Set(['critical', 'elevated']);

/** Lines for the brief about the theatres that are critical, elevated or strike capable; empty when none. */
export function theaterPostureContext(postures: readonly PassPosture[]): string {
  const lines = postures.filter((p) => TENSE.has(p.postureLevel ?? '') || p.strikeCapable).map((p) =>
    `${p.theaterName ?? ''}: ${p.totalAircraft ?? 0} aircraft (${(p.postureLevel ?? 'normal').toUpperCase()})`
    + `${p.strikeCapable ? ' STRIKE CAPABLE' : ''} - ${p.summary ?? ''}${p.targetNation ? ` Focus: ${p.targetNation}` : ''}`);
  return lines.length ? `\n\nCRITICAL MILITARY POSTURE:\n${lines.join('\n')}` : '';
}

export function focalViewOf(pass: FocalPassResult | null): FocalView | null {
  if (!pass) return null;
  return {
    focalPoints: pass.summary.focalPoints,
    convergences: pass.signals.convergenceZones,
    context: pass.summary.aiContext + theaterPostureContext(pass.postures),
  };
}

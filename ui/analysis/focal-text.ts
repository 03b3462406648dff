// The focal points as context text for the briefs and the correlation of news with countries. Pure.
import type { FocalPoint } from './focal-points';
import { FOCAL_WORDING, SIGNAL_MARKS } from './focal-points';
import type { SignalType } from './geo-signals';

export const signalMarks = (types: readonly SignalType[]): string => types.map((t) => SIGNAL_MARKS[t] ?? '').join('');

export function focalContext(points: readonly FocalPoint[]): string {
  const lines = ['[INTELLIGENCE SYNTHESIS]'];
  const critical = points.filter((p) => p.urgency === 'critical');
  const elevated = points.filter((p) => p.urgency === 'elevated');
  const correlated = points.filter((p) => p.newsMentions > 0 && p.signalCount > 0);
  if (critical.length) {
    lines.push('', 'CRITICAL FOCAL POINTS:');
    for (const p of critical.slice(0, 3)) {
      lines.push(`- ${p.displayName} [CRITICAL] ${signalMarks(p.signalTypes)}: ${p.narrative}`);
      if (p.correlationEvidence[0]) lines.push(`  → ${p.correlationEvidence[0]}`);
    }
  }
  if (elevated.length) {
    lines.push('', 'ELEVATED WATCH:');
    for (const p of elevated.slice(0, 3)) lines.push(`- ${p.displayName}: ${p.newsMentions} news, ${p.signalCount} signals`);
  }
  if (correlated.length) {
    lines.push('', 'NEWS-SIGNAL CORRELATIONS:');
    for (const p of correlated.slice(0, 5)) {
      lines.push(`- ${p.displayName}: news coverage + ${p.signalTypes.map((t) => FOCAL_WORDING[t]).join(', ')} detected`);
    }
  }
  return lines.join('\n');
}

/** What the news says about the given countries' focal points, for the country briefs (first 3 with news). */
export function newsCorrelationContext(points: readonly FocalPoint[], codes: readonly string[]): string {
  const wanted = new Set(codes.map((c) => c.toUpperCase()));
  const lines: string[] = [];
  const withNews = points.filter((p) => p.entityType === 'country' && wanted.has(p.entityId) && p.newsMentions > 0);
  for (const p of withNews.slice(0, 3)) {
    const headline = p.topHeadlines[0] ? `"${p.topHeadlines[0].title.slice(0, 80)}..."` : '';
    lines.push(`${p.displayName}: ${headline}`);
    if (p.correlationEvidence[0]) lines.push(`  → ${p.correlationEvidence[0]}`);
  }
  return lines.join('\n');
}

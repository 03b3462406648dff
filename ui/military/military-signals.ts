// The signal record the military detectors raise (type "military_surge"), as the signal history reads it.
export interface MilitarySignal {
  id: string;
  type: 'military_surge';
  source: 'Military Flight Tracking';
  title: string;
  description: string;
  severity: 'critical' | 'high' | 'medium';
  confidence: number;
  category: 'military';
  timestamp: number;
  location: { latitude: number; longitude: number; name: string };
  data: Record<string, unknown>;
  metadata: Record<string, unknown>;
}

/** "<n>x <model>" for the three most frequent models, joined by ", ". */
export function topModels(counts: ReadonlyMap<string, number>): string {
  return [...counts].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([model, n]) => `${n}x ${model}`).join(', ');
}

export function modelOf(f: { aircraftModel?: string; aircraftType?: string }): string {
  return f.aircraftModel || f.aircraftType || 'unknown';
}

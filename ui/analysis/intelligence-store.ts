// The window's intelligence stores: the signal history (correlation and military signals) and the unified
// alerts. Any change is announced once as "ov:intelligence-updated" on the document, which the findings
// badge follows.
import { calculateCII } from './cii';
import type { HistorySignal } from './findings';
import type { GeoConvergence } from './geo-grid';
import { isInLearningPeriod } from './learning-period';
import { alertCountsByPriority, createAlertStore, recentAlerts, updateAlerts, type UnifiedAlert } from './unified-alerts';

export const INTELLIGENCE_UPDATED = 'ov:intelligence-updated';
const HISTORY_LIMIT = 100;
const RECENT_SIGNAL_MS = 1_800_000;

let history: HistorySignal[] = [];
let alerts = createAlertStore();

function announce(): void {
  if (typeof document !== 'undefined') document.dispatchEvent(new CustomEvent(INTELLIGENCE_UPDATED));
}

export function addSignalsToHistory(signals: readonly HistorySignal[]): void {
  const valid = signals.filter((s) => s && typeof s.id === 'string' && Number.isFinite(s.timestamp));
  if (!valid.length) return;
  history = [...history, ...valid].slice(-HISTORY_LIMIT);
  announce();
}

export const getRecentSignals = (now = Date.now()): HistorySignal[] => history.filter((s) => now - s.timestamp <= RECENT_SIGNAL_MS);

/** One update pass over the current grid convergences and the instability scores. */
export function updateUnifiedAlerts(convergences: readonly GeoConvergence[], now = Date.now()): void {
  const before = JSON.stringify(alerts.alerts.map((a) => [a.id, a.timestamp, a.priority, a.summaryParts.length]));
  updateAlerts(alerts, convergences, calculateCII(now), isInLearningPeriod(now), now);
  if (JSON.stringify(alerts.alerts.map((a) => [a.id, a.timestamp, a.priority, a.summaryParts.length])) !== before) announce();
}

export const getRecentAlerts = (hours = 24, now = Date.now()): UnifiedAlert[] => recentAlerts(alerts, hours, now);
export const getAlertCounts = (now = Date.now()) => alertCountsByPriority(getRecentAlerts(24, now));

export function __resetIntelligenceForTests(): void {
  history = [];
  alerts = createAlertStore();
}

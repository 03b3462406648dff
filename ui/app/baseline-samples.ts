// Temporal-baseline samples from the data loads: each load records its global count with the server's
// baseline and asks whether the count is unusual for the weekday; anomalies that come back go to the signal
// aggregator and the instability index (whose input listeners redraw its panel). The hazard tasks send
// "satellite_fires", the news load "news", the military load "military_flights" and "vessels", the AIS signals "ais_gaps".
import { checkTemporalAnomalies, type BaselineTransport, type TemporalAnomaly } from '../analysis/temporal-baseline';
import { signalAggregator } from '../analysis/focal-pass';
import { ingestAnomaliesForCII } from '../analysis/cii';
import { globalFetch } from '../services/api-client';

async function send(path: string, init?: RequestInit): Promise<Response> {
  const res = await globalFetch(path, { ...init, headers: { Accept: 'application/json', ...(init?.body ? { 'Content-Type': 'application/json' } : {}) } });
  if (!res.ok) throw new Error(`HTTP ${res.status}`);
  return res;
}

/** The baseline's two requests on the routed API (the sidecar on the desktop). */
export const baselineTransport: BaselineTransport = {
  post: async (path, body) => { await send(path, { method: 'POST', body: JSON.stringify(body) }); },
  get: async (path) => (await send(path)).json(),
};

function deliverAnomalies(anomalies: readonly TemporalAnomaly[]): void {
  signalAggregator.ingestTemporalAnomalies(anomalies);
  ingestAnomaliesForCII(anomalies);
}

/** Records one sample (region "global") and hands any anomaly on; never raises. */
export async function recordBaselineSample(
  type: string,
  count: number,
  deps: { transport?: BaselineTransport; deliver?: (anomalies: readonly TemporalAnomaly[]) => void } = {},
): Promise<TemporalAnomaly[]> {
  if (!Number.isFinite(count) || count < 0) return [];
  try {
    const anomalies = await checkTemporalAnomalies([{ type, region: 'global', count }], deps.transport ?? baselineTransport);
    if (anomalies.length) (deps.deliver ?? deliverAnomalies)(anomalies);
    return anomalies;
  } catch (error) {
    console.warn('[TemporalBaseline] Check failed:', error);
    return [];
  }
}

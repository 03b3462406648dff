// The Service Status panel's desktop readiness summary: which acceptance checks hold, how many key-backed
// features are on, and which parts of the interface fall back to something less than the full local path.
// Pure: the local-backend record and the feature lookup are passed in. Texts are read when the block is built,
// after the language is chosen; the English texts in the tables below are only what the keys stand for.
import { t } from '../i18n';

/** What the desktop knows about its local API: reachable or not, its port, and the cloud base it falls back to. */
export interface LocalBackendRecord { enabled: boolean; port?: number; remoteBase?: string }

type FeatureOn = (featureId: string) => boolean;

const CHECKS: readonly [id: string, label: string, ready: (backend: LocalBackendRecord | null, on: FeatureOn) => boolean][] = [
  ['startup', 'Desktop startup + sidecar API health', (backend) => Boolean(backend?.enabled)],
  ['map', 'Map rendering (local layers + static geo assets)', () => true],
  ['core-intel', 'Core intelligence panels (Live News, Monitor, Strategic Risk)', () => true],
  ['summaries', 'Summaries (provider-backed or browser fallback)', (_b, on) => ['aiOllama', 'aiGroq', 'aiOpenRouter'].some(on)],
  ['market', 'Market panel live data paths', () => true],
  ['live-tracking', 'At least one live-tracking mode (AIS or OpenSky)', (_b, on) => on('aisRelay') || on('openskyRelay')],
];

const CHECK_KEYS: Record<string, string> = { 'core-intel': 'coreIntel', 'live-tracking': 'liveTracking' };
const text = (key: string, values?: Record<string, unknown>) => t(`components.serviceStatus.readiness.${key}`, values);

export const KEY_BACKED_FEATURES = [
  'aiOllama', 'aiGroq', 'aiOpenRouter', 'economicFred', 'internetOutages', 'acledConflicts', 'abuseChThreatIntel',
  'alienvaultOtxThreatIntel', 'abuseIpdbThreatIntel', 'aisRelay', 'openskyRelay', 'wingbitsEnrichment', 'energyEia',
] as const;

const FALLBACKS: readonly [id: string, panel: string, locality: 'fully-local' | 'api-key' | 'cloud-fallback', text: string][] = [
  ['live-news', 'LiveNewsPanel', 'fully-local', 'Channel fallback video IDs are used when live detection fails.'],
  ['monitor', 'MonitorPanel', 'fully-local', 'Keyword monitoring runs fully client-side on loaded news corpus.'],
  ['strategic-risk', 'StrategicRiskPanel', 'api-key', 'Panel stays available with local aggregate scoring when cached backend scores are unavailable.'],
  ['map-layers-core', 'Map layers (conflicts/outages/cyber/ais/flights)', 'api-key', 'Unavailable feeds are disabled while map rendering remains active for local/static layers.'],
  ['summaries', 'Summaries', 'api-key', 'Browser summarizer executes when hosted LLM providers are unavailable.'],
  ['market-panel', 'MarketPanel', 'fully-local', 'Multi-source market fetchers degrade to remaining providers and cached values.'],
  ['wingbits-enrichment', 'Map layers (flight enrichment)', 'api-key', 'Flight tracks continue with heuristic classification when Wingbits credentials are unavailable.'],
  // The desktop's own fallback is the cloud API base, not a third-party proxy.
  ['opensky-relay-cloud', 'Map layers (military flights relay)', 'cloud-fallback', 'If relay is unreachable, service falls back to the cloud API and then no-data mode.'],
];

export interface DesktopReadiness {
  backendLine: { ok: boolean; text: string };
  checks: { id: string; label: string; ready: boolean }[];
  ready: number;
  available: number;
  featureTotal: number;
  fallbacks: { panel: string; text: string }[];
}

export function desktopReadiness(backend: LocalBackendRecord | null, on: FeatureOn, defaults: { port: number; remoteBase: string }): DesktopReadiness {
  const checks = CHECKS.map(([id, , ready]) => ({ id, label: text(`checks.${CHECK_KEYS[id] ?? id}`), ready: ready(backend, on) }));
  const backendLine = backend?.enabled
    ? { ok: true, text: text('backendActive', { port: backend.port ?? defaults.port, base: backend.remoteBase || defaults.remoteBase }) }
    : { ok: false, text: text('backendUnavailable') };
  return {
    backendLine,
    checks,
    ready: checks.filter((c) => c.ready).length,
    available: KEY_BACKED_FEATURES.filter((f) => on(f)).length,
    featureTotal: KEY_BACKED_FEATURES.length,
    fallbacks: FALLBACKS.filter(([, , locality]) => locality !== 'fully-local').map(([id]) => ({ panel: text(`fallbackPanels.${id}`), text: text(`fallbackTexts.${id}`) })),
  };
}

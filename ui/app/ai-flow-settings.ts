// The AI-flow and display switches of the general settings tab, and the live stream quality. Each switch is
// stored as "true" / "false" and announced with the window event "ai-flow-changed" ({ key, value }).
export type AiFlowSetting = 'browserModel' | 'cloudLlm' | 'mapNewsFlash' | 'headlineMemory' | 'badgeAnimation';

export const AI_FLOW_KEYS: Record<AiFlowSetting, { storageKey: string; defaultValue: boolean }> = {
  browserModel: { storageKey: 'ov-ai-flow-browser-model', defaultValue: false },
  cloudLlm: { storageKey: 'ov-ai-flow-cloud-llm', defaultValue: true },
  mapNewsFlash: { storageKey: 'ov-map-news-flash', defaultValue: true },
  headlineMemory: { storageKey: 'ov-headline-memory', defaultValue: false },
  badgeAnimation: { storageKey: 'ov-badge-animation', defaultValue: false },
};

export const AI_FLOW_EVENT = 'ai-flow-changed';
export const STREAM_QUALITY_KEY = 'ov-stream-quality';
export const STREAM_QUALITY_EVENT = 'stream-quality-changed';
export const STREAM_QUALITIES = ['auto', 'small', 'medium', 'large', 'hd720'] as const;
export type StreamQuality = (typeof STREAM_QUALITIES)[number];

// A write that storage refuses still applies until the page reloads.
const unsaved = new Map<AiFlowSetting, boolean>();

export function getAiFlowSetting(name: AiFlowSetting): boolean {
  const { storageKey, defaultValue } = AI_FLOW_KEYS[name];
  const pending = unsaved.get(name);
  if (pending !== undefined) return pending;
  try {
    const raw = localStorage.getItem(storageKey);
    return raw === null ? defaultValue : raw === 'true';
  } catch {
    return defaultValue;
  }
}

export function setAiFlowSetting(name: AiFlowSetting, value: boolean): void {
  try {
    localStorage.setItem(AI_FLOW_KEYS[name].storageKey, String(value));
    unsaved.delete(name);
  } catch {
    unsaved.set(name, value);
  }
  window.dispatchEvent(new CustomEvent(AI_FLOW_EVENT, { detail: { key: name, value } }));
}

export function getStreamQuality(): StreamQuality {
  let raw: string | null = null;
  try { raw = localStorage.getItem(STREAM_QUALITY_KEY); } catch { /* storage unavailable */ }
  return (STREAM_QUALITIES as readonly string[]).includes(raw ?? '') ? (raw as StreamQuality) : 'auto';
}

export function setStreamQuality(quality: StreamQuality): void {
  try { localStorage.setItem(STREAM_QUALITY_KEY, quality); } catch { /* applies until reload */ }
  window.dispatchEvent(new CustomEvent(STREAM_QUALITY_EVENT, { detail: quality }));
}

export function aiStatusKey(cloud: boolean, browser: boolean): string {
  if (cloud && browser) return 'components.insights.statusBoth';
  if (cloud) return 'components.insights.statusCloud';
  if (browser) return 'components.insights.statusBrowser';
  return 'components.insights.statusNone';
}

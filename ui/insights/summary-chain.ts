// The summary chain: a handful of headlines become a short brief. Each available provider is asked in turn
// through the local API (local model server, then Groq, then OpenRouter); an answer that is skipped, a
// fallback or empty passes to the next; last comes the in-interface model. The same endpoint translates.
// Pure of DOM: the request, the feature check and the in-interface model are injected.

export interface SummarizeAnswer {
  summary?: string;
  provider?: string;
  model?: string;
  cached?: boolean;
  skipped?: boolean;
  fallback?: boolean;
  reason?: string;
  error?: string;
}

export interface SummaryRequest {
  provider: string;
  headlines: string[];
  mode: 'brief' | 'translate';
  geoContext: string;
  variant: string;
  lang: string;
}

export interface SummaryResult { summary: string; provider: string; model: string; cached: boolean }

export interface SummaryChainDeps {
  isAvailable(feature: string): boolean;
  request(body: SummaryRequest): Promise<SummarizeAnswer>;
  variant: string;
  /** The in-interface text-to-text model, or null while it is not ready. */
  browserModel?: () => { summarize(prompt: string, modelId?: string): Promise<string>; modelId: string } | null;
  /** Beta mode ("orvane-beta-mode"): the small local model is tried first once it is loaded. */
  beta?: { enabled(): boolean; loaded(): boolean; startLoading(): void };
  warn?: (message: string, error?: unknown) => void;
}

export interface SummaryOptions { skipCloudProviders?: boolean; skipBrowserFallback?: boolean }

export const SUMMARY_PROVIDERS = [
  { feature: 'aiOllama', provider: 'ollama', label: 'Ollama' },
  { feature: 'aiGroq', provider: 'groq', label: 'Groq AI' },
  { feature: 'aiOpenRouter', provider: 'openrouter', label: 'OpenRouter' },
] as const;

const TOTAL_STEPS = 4;

/** The prompt of the in-interface model: the first 5 headlines, each cut to 80 characters. */
export function browserPrompt(headlines: readonly string[]): string {
  return 'Summarize the most important headline in 2 concise sentences (under 60 words): ' +
    headlines.slice(0, 5).map((h) => h.slice(0, 80)).join('. ');
}

/** A small model often echoes the instruction or stops after a word; such output is not a summary. */
export const acceptableBrowserSummary = (text: string): boolean => text.trim().length >= 20 && !/summarize/i.test(text);

export async function summarizeHeadlines(
  deps: SummaryChainDeps,
  headlines: readonly string[],
  onProgress?: (step: number, total: number, message: string) => void,
  geoContext = '',
  lang = 'en',
  options: SummaryOptions = {},
): Promise<SummaryResult | null> {
  const clean = headlines.map((h) => String(h ?? '').trim()).filter(Boolean);
  if (clean.length < 2) return null;
  const warn = deps.warn ?? ((m: string, e?: unknown) => console.warn(m, e));
  if (deps.beta?.enabled()) return betaChain(deps, clean, onProgress, geoContext, lang, warn);
  if (!options.skipCloudProviders) {
    for (const [i, p] of SUMMARY_PROVIDERS.entries()) {
      if (!deps.isAvailable(p.feature)) continue;
      onProgress?.(i + 1, TOTAL_STEPS, `Connecting to ${p.label}...`);
      try {
        const answer = await deps.request({ provider: p.provider, headlines: clean, mode: 'brief', geoContext: geoContext || '', variant: deps.variant, lang: lang || 'en' });
        const summary = typeof answer?.summary === 'string' ? answer.summary.trim() : '';
        if (answer?.skipped || answer?.fallback || !summary) continue;
        return { summary, provider: answer.cached ? 'cache' : p.provider, model: answer.model || p.provider, cached: Boolean(answer.cached) };
      } catch (error) {
        warn(`[Summarization] ${p.label} failed:`, error);
      }
    }
  }
  if (!options.skipBrowserFallback) {
    onProgress?.(TOTAL_STEPS, TOTAL_STEPS, 'Loading local AI model...');
    const local = await browserSummary(deps, clean, undefined, warn);
    if (local) return local;
  }
  warn('[Summarization] All providers failed');
  return null;
}

async function browserSummary(deps: SummaryChainDeps, headlines: string[], modelId: string | undefined, warn: (m: string, e?: unknown) => void): Promise<SummaryResult | null> {
  const model = deps.browserModel?.();
  if (!model) return null;
  try {
    const text = (await model.summarize(browserPrompt(headlines), modelId)).trim();
    if (acceptableBrowserSummary(text)) return { summary: text, provider: 'browser', model: modelId ?? (model.modelId || 't5-small'), cached: false };
  } catch (error) {
    warn('[Summarization] Browser T5 failed:', error);
  }
  return null;
}

// Beta: the small local model first once it is loaded (Groq is still asked in the background, its answer
// unused); until then its loading starts, the providers answer, and the local model is the last resort.
async function betaChain(
  deps: SummaryChainDeps, headlines: string[], onProgress: ((step: number, total: number, message: string) => void) | undefined,
  geoContext: string, lang: string, warn: (m: string, e?: unknown) => void,
): Promise<SummaryResult | null> {
  const available = deps.browserModel?.() !== null && deps.browserModel !== undefined;
  if (available && deps.beta!.loaded()) {
    onProgress?.(1, TOTAL_STEPS, 'Running local AI model (beta)...');
    const local = await browserSummary(deps, headlines, 'summarization-beta', warn);
    if (local) {
      if (deps.isAvailable('aiGroq')) {
        void deps.request({ provider: 'groq', headlines, mode: 'brief', geoContext, variant: deps.variant, lang: lang || 'en' }).catch(() => undefined);
      }
      return local;
    }
  } else if (available) {
    deps.beta!.startLoading();
  }
  const cloud = await summarizeHeadlines({ ...deps, beta: undefined }, headlines, onProgress, geoContext, lang, { skipBrowserFallback: true });
  if (cloud) return cloud;
  onProgress?.(TOTAL_STEPS, TOTAL_STEPS, 'Waiting for local AI model...');
  const local = await browserSummary(deps, headlines, deps.beta!.loaded() ? 'summarization-beta' : undefined, warn);
  if (local) return local;
  onProgress?.(TOTAL_STEPS, TOTAL_STEPS, 'No providers available');
  warn('[BETA] All providers failed');
  return null;
}

/** The text in the target language from the first provider that gives one, or null. */
export async function translateHeadline(deps: SummaryChainDeps, text: string, targetLang: string): Promise<string | null> {
  if (!text.trim()) return null;
  for (const p of SUMMARY_PROVIDERS) {
    if (!deps.isAvailable(p.feature)) continue;
    try {
      const answer = await deps.request({ provider: p.provider, headlines: [text], mode: 'translate', geoContext: '', variant: targetLang, lang: '' });
      const translated = typeof answer?.summary === 'string' ? answer.summary.trim() : '';
      if (translated && !answer.skipped && !answer.fallback) return translated;
    } catch (error) {
      (deps.warn ?? console.warn)(`${p.label} translation failed`, error);
    }
  }
  return null;
}

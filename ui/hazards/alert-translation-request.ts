// The text-translation seam of the siren alerts: the summary route in "translate" mode, asked provider by
// provider (those whose keys are configured), the first usable text winning. Any trouble (route missing or
// failing, breaker open, skipped or fallback answers) gives null, so the alerts keep their immediate form.
import { guardedCall } from '../services/guarded-call';
import { featureGate } from '../services/runtime-config';

export const SUMMARIZE_PATH = '/api/news/v1/summarize-article';
const PROVIDERS: readonly [provider: string, feature: string][] = [['ollama', 'aiOllama'], ['groq', 'aiGroq'], ['openrouter', 'aiOpenRouter']];

interface SummaryAnswer { summary?: unknown; skipped?: unknown; fallback?: unknown }

export async function requestAlertTranslation(
  prompt: string,
  deps: { call?: typeof guardedCall; available?: (feature: string) => boolean | Promise<boolean> } = {},
): Promise<string | null> {
  const call = deps.call ?? guardedCall;
  const available = deps.available ?? featureGate;
  for (const [provider, feature] of PROVIDERS) {
    if (!(await Promise.resolve(available(feature)).catch(() => false))) continue;
    try {
      const answer = await call<SummaryAnswer>({
        path: SUMMARIZE_PATH,
        request: { provider, headlines: [prompt], mode: 'translate', geoContext: '', variant: 'en', lang: '' },
        defaultValue: { summary: '', fallback: true },
      });
      const text = typeof answer?.summary === 'string' ? answer.summary.trim() : '';
      if (text && !answer.skipped && !answer.fallback) return text;
    } catch (error) {
      console.warn(`[OREF] ${provider} translation failed`, error);
    }
  }
  return null;
}

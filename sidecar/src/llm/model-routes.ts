// The API paths answered by a language model: headline briefs and translations, server-side threat
// classification, country briefs and situation deduction. All go through the provider chain; a provider that
// is not configured, fails or answers nothing yields an answer with `skipped` or `fallback` so the interface
// moves on (the next provider, the in-interface model, or its own keyword classifier) instead of an HTTP error.
import { createHash } from 'node:crypto';
import { TtlCache } from '../lib/ttl-cache';
import type { AdapterFactory } from '../adapters/registry';
import { EVENT_CATEGORIES, THREAT_LEVELS } from '../../../ui/news/threat-tables';
import { createLlmChain, isLlmProviderId, type ChainOutcome, type LlmChain } from './chain';
import type { LlmProviderId } from './chat';
import {
  briefMessages, classifyMessages, cleanHeadlines, countryBriefMessages, deductionMessages, languageCode, translateMessages,
} from './prompts';

export const SUMMARIZE_PATH = '/api/news/v1/summarize-article';
export const CLASSIFY_PATH = '/api/intelligence/v1/classify-event';
export const COUNTRY_BRIEF_PATH = '/api/intelligence/v1/get-country-intel-brief';
export const DEDUCT_PATH = '/api/intelligence/v1/deduct-situation';

export interface SummaryAnswer {
  summary: string;
  provider: string;
  model: string;
  cached: boolean;
  tokens?: number;
  skipped?: boolean;
  fallback?: boolean;
  reason?: string;
  error?: string;
  errorType?: string;
}

const HOUR = 3_600_000;
const NO_PROVIDER = 'No language-model provider configured';
const keyOf = (...parts: unknown[]) => createHash('sha256').update(JSON.stringify(parts)).digest('hex');

function failedAnswer(outcome: ChainOutcome, provider: string): SummaryAnswer {
  const tried = outcome.attempts.filter((a) => a.kind !== 'not-configured');
  const last = tried[tried.length - 1];
  if (!last) {
    const reason = outcome.attempts[0]?.message ?? NO_PROVIDER;
    return { summary: '', provider, model: '', cached: false, skipped: true, reason: outcome.attempts.length > 1 ? NO_PROVIDER : reason };
  }
  return { summary: '', provider: provider || last.provider, model: '', cached: false, fallback: true, error: last.message, errorType: last.kind };
}

/** summarize-article: a brief of the headlines, or (mode "translate") the first headline in the language `variant`. */
export async function summarizeArticle(values: Record<string, unknown>, chain: LlmChain, cache: TtlCache<SummaryAnswer>): Promise<SummaryAnswer> {
  const requested = typeof values.provider === 'string' ? values.provider.trim().toLowerCase() : '';
  if (requested && !isLlmProviderId(requested)) {
    return { summary: '', provider: requested.slice(0, 40), model: '', cached: false, skipped: true, reason: 'Unknown provider' };
  }
  const mode = values.mode === 'translate' ? 'translate' : 'brief';
  const headlines = cleanHeadlines(values.headlines, 100, mode === 'translate' ? 8000 : 500);
  if (headlines.length === 0) return { summary: '', provider: requested, model: '', cached: false, skipped: true, reason: 'No headlines' };
  const variant = typeof values.variant === 'string' ? values.variant : '';
  const geoContext = typeof values.geoContext === 'string' ? values.geoContext : '';
  const lang = languageCode(values.lang);
  const key = keyOf(requested, mode, headlines, geoContext, variant, lang);
  const hit = cache.get(key);
  if (hit) return { ...hit, cached: true };
  const messages = mode === 'translate'
    ? translateMessages(headlines[0]!, variant || lang)
    : briefMessages(headlines, geoContext, variant, lang);
  const only = requested ? [requested as LlmProviderId] : undefined;
  const outcome = await chain.complete({ messages, maxTokens: mode === 'translate' ? 600 : 220 }, { only });
  if (!outcome.answer) return failedAnswer(outcome, requested);
  const answer: SummaryAnswer = {
    summary: outcome.answer.text, provider: outcome.answer.provider, model: outcome.answer.model, cached: false, tokens: outcome.answer.tokens,
  };
  cache.set(key, answer, 2 * HOUR);
  return answer;
}

/** The first JSON object in a model's answer (models like to wrap it in prose or a code fence). */
export function firstJsonObject(text: string): Record<string, unknown> | null {
  const start = text.indexOf('{');
  const end = text.lastIndexOf('}');
  if (start < 0 || end <= start) return null;
  try {
    const value = JSON.parse(text.slice(start, end + 1));
    return value && typeof value === 'object' && !Array.isArray(value) ? value as Record<string, unknown> : null;
  } catch {
    return null;
  }
}

export interface Classification { category: string; subcategory: string; confidence: number }

/** A model's classification, checked against the levels and categories the interface knows; null otherwise. */
export function readClassification(text: string): Classification | null {
  const json = firstJsonObject(text);
  if (!json) return null;
  const level = typeof json.level === 'string' ? json.level.trim().toLowerCase() : '';
  if (!(THREAT_LEVELS as readonly string[]).includes(level)) return null;
  const rawCategory = typeof json.category === 'string' ? json.category.trim().toLowerCase() : '';
  const category = EVENT_CATEGORIES.has(rawCategory) ? rawCategory : 'general';
  const c = typeof json.confidence === 'number' ? json.confidence : Number(json.confidence);
  const confidence = Number.isFinite(c) ? Math.min(1, Math.max(0, c)) : 0.5;
  return { category, subcategory: level, confidence };
}

export const modelRoutesAdapter: AdapterFactory = ({ config, secrets, log }) => {
  const chain = createLlmChain({ secrets, env: process.env, allowOrigins: config.fetchAllowOrigins });
  const summaries = new TtlCache<SummaryAnswer>(500);
  const classifications = new TtlCache<Classification | null>(2000);
  const briefs = new TtlCache<{ brief: string; provider: string; model: string }>(200);
  const warn = (what: string, outcome: ChainOutcome) => {
    const failures = outcome.attempts.filter((a) => a.kind !== 'not-configured');
    if (failures.length) log.warn(`[LLM] ${what}: ${failures.map((a) => `${a.provider} ${a.kind} (${a.message})`).join('; ')}`);
  };

  return {
    name: 'language-models',
    onSecretChange: (name) => {
      // New keys or a new local model may answer differently; the classifications stay (they are per title).
      if (/^(GROQ|OPENROUTER|OLLAMA)_/.test(name)) {
        summaries.clear();
        briefs.clear();
      }
    },
    handlers: {
      [SUMMARIZE_PATH]: async (values) => {
        const answer = await summarizeArticle(values, chain, summaries);
        if (answer.fallback) log.warn(`[LLM] summarize-article: ${answer.provider} ${answer.errorType} (${answer.error})`);
        return answer;
      },
      [CLASSIFY_PATH]: async (values) => {
        const title = String(values.title ?? '').replace(/\s+/g, ' ').trim();
        const key = title.toLowerCase();
        const known = classifications.get(key);
        if (known !== undefined) return { classification: known, cached: true };
        if (!chain.anyAvailable()) return { classification: null, skipped: true, reason: NO_PROVIDER };
        const outcome = await chain.complete({ messages: classifyMessages(title, [...EVENT_CATEGORIES]), maxTokens: 80, temperature: 0 });
        if (!outcome.answer) {
          warn('classify-event', outcome);
          return { classification: null, fallback: true };
        }
        const classification = readClassification(outcome.answer.text);
        classifications.set(key, classification, HOUR);
        return { classification, provider: outcome.answer.provider, model: outcome.answer.model };
      },
      [COUNTRY_BRIEF_PATH]: async (values) => {
        const code = String(values.countryCode ?? '').trim().toUpperCase();
        if (!/^[A-Z]{2}$/.test(code)) return { brief: '', error: 'country_code must be a two-letter code' };
        const context = String(values.context ?? '').slice(0, 2200);
        const key = keyOf(code, context);
        const hit = briefs.get(key);
        if (hit) return { ...hit, countryCode: code, cached: true };
        const outcome = await chain.complete({ messages: countryBriefMessages(code, context), maxTokens: 400 });
        if (!outcome.answer) {
          warn('get-country-intel-brief', outcome);
          return { brief: '', countryCode: code, unavailable: true, reason: outcome.attempts.at(-1)?.message ?? NO_PROVIDER };
        }
        const brief = { brief: outcome.answer.text, provider: outcome.answer.provider, model: outcome.answer.model };
        briefs.set(key, brief, HOUR);
        return { ...brief, countryCode: code, cached: false };
      },
      [DEDUCT_PATH]: async (values) => {
        const query = String(values.query ?? '').trim();
        const outcome = await chain.complete({ messages: deductionMessages(query, String(values.geoContext ?? '')), maxTokens: 900 });
        if (!outcome.answer) {
          warn('deduct-situation', outcome);
          return { analysis: '', provider: '', model: '', unavailable: true, reason: outcome.attempts.at(-1)?.message ?? NO_PROVIDER };
        }
        return { analysis: outcome.answer.text, provider: outcome.answer.provider, model: outcome.answer.model };
      },
    },
  };
};

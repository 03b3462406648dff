// The three language-model providers, in the order the summary chain asks them: the user's local server
// (Ollama, or LM Studio and other servers that speak only the OpenAI-style /v1 paths), Groq, OpenRouter.
// Keys and the local address are read at call time, so a key saved in the settings applies to the next call.
// Base addresses and model names are configurable (tests point them at a loopback fake).
import type { SecretStore } from '../local/secrets';
import { LlmError, postChat, type ChatEndpoint, type ChatRequest, type ChatResult, type LlmProviderId } from './chat';

export interface LlmProvider {
  id: LlmProviderId;
  label: string;
  /** Why the provider cannot be asked (missing key or address), or null when it can. */
  unavailableReason(): string | null;
  complete(request: ChatRequest): Promise<ChatResult>;
}

export interface LlmProviderOptions {
  secrets: SecretStore;
  env: NodeJS.ProcessEnv;
  allowOrigins: ReadonlySet<string>;
}

function intEnv(env: NodeJS.ProcessEnv, name: string, fallback: number): number {
  const n = Number(env[name]);
  return Number.isInteger(n) && n >= 50 && n <= 600_000 ? n : fallback;
}

const trimBase = (url: string) => url.trim().replace(/\/+$/, '');

function hostedProvider(
  id: 'groq' | 'openrouter',
  label: string,
  secret: 'GROQ_API_KEY' | 'OPENROUTER_API_KEY',
  defaults: { base: string; model: string },
  { secrets, env, allowOrigins }: LlmProviderOptions,
): LlmProvider {
  const prefix = `ORVANE_${id.toUpperCase()}`;
  const extraHeaders: Record<string, string> = id === 'openrouter' ? { 'X-Title': 'Orvane' } : {};
  return {
    id,
    label,
    unavailableReason: () => (secrets.get(secret) ? null : `${secret} not configured`),
    complete(request) {
      const key = secrets.get(secret);
      if (!key) return Promise.reject(new LlmError(`${secret} not configured`, 'not-configured'));
      const endpoint: ChatEndpoint = {
        url: `${trimBase(env[`${prefix}_BASE_URL`] || defaults.base)}/chat/completions`,
        headers: { Authorization: `Bearer ${key}`, ...extraHeaders },
        model: env[`${prefix}_MODEL`] || defaults.model,
        dialect: 'openai',
        timeoutMs: intEnv(env, 'ORVANE_LLM_TIMEOUT_MS', 30_000),
        allowOrigins,
      };
      return postChat(endpoint, request);
    },
  };
}

/** The user's server address as an http(s) origin and path, or null when it is not one. */
function localBase(raw: string | undefined): URL | null {
  if (!raw) return null;
  try {
    const url = new URL(raw.trim());
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

function localProvider({ secrets, env, allowOrigins }: LlmProviderOptions): LlmProvider {
  // Which dialect answered last, per address, so an LM Studio server is not asked /api/chat every time.
  const dialectByBase = new Map<string, ChatEndpoint['dialect']>();
  const reason = () => {
    if (!secrets.get('OLLAMA_API_URL')) return 'OLLAMA_API_URL not configured';
    if (!localBase(secrets.get('OLLAMA_API_URL'))) return 'OLLAMA_API_URL is not an http or https address';
    if (!secrets.get('OLLAMA_MODEL')) return 'OLLAMA_MODEL not configured';
    return null;
  };
  return {
    id: 'ollama',
    label: 'Ollama',
    unavailableReason: reason,
    async complete(request) {
      const why = reason();
      if (why) throw new LlmError(why, 'not-configured');
      const url = localBase(secrets.get('OLLAMA_API_URL'))!;
      let base = trimBase(url.href);
      // An address given with its /v1 suffix names the OpenAI-style surface directly.
      const openAiOnly = /\/v1$/.test(base);
      if (openAiOnly) base = base.slice(0, -3);
      const endpointFor = (dialect: ChatEndpoint['dialect']): ChatEndpoint => ({
        url: dialect === 'ollama' ? `${base}/api/chat` : `${base}/v1/chat/completions`,
        // The OpenAI-style surface wants some bearer; local servers ignore it.
        headers: dialect === 'openai' ? { Authorization: 'Bearer ollama' } : {},
        model: secrets.get('OLLAMA_MODEL')!,
        dialect,
        // The first request may load the model into memory, which can take a while.
        timeoutMs: intEnv(env, 'ORVANE_LOCAL_LLM_TIMEOUT_MS', 90_000),
        // The user named this server, so it may be on loopback or the home network.
        allowOrigins: new Set([...allowOrigins, url.origin]),
      });
      const first = openAiOnly ? 'openai' : (dialectByBase.get(base) ?? 'ollama');
      try {
        const result = await postChat(endpointFor(first), request);
        dialectByBase.set(base, first);
        return result;
      } catch (err) {
        // A server without the native path (LM Studio) answers 404/405 without naming a model: try /v1.
        const pathMissing = err instanceof LlmError && (err.status === 404 || err.status === 405) && !/model/i.test(err.message);
        if (first !== 'ollama' || !pathMissing) throw err;
      }
      const result = await postChat(endpointFor('openai'), request);
      dialectByBase.set(base, 'openai');
      return result;
    },
  };
}

/** The providers in chain order: local server, Groq, OpenRouter. */
export function createLlmProviders(options: LlmProviderOptions): LlmProvider[] {
  return [
    localProvider(options),
    hostedProvider('groq', 'Groq AI', 'GROQ_API_KEY', { base: 'https://api.groq.com/openai/v1', model: 'llama-3.1-8b-instant' }, options),
    hostedProvider('openrouter', 'OpenRouter', 'OPENROUTER_API_KEY', { base: 'https://openrouter.ai/api/v1', model: 'meta-llama/llama-3.3-70b-instruct:free' }, options),
  ];
}

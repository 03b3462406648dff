// The language-model chain: asks the configured providers in order (local server, Groq, OpenRouter) until one
// answers with text. Every route that needs a model goes through here.
//
// Use from another route or adapter:
//   const chain = createLlmChain({ secrets, env: process.env, allowOrigins: config.fetchAllowOrigins });
//   const { answer, attempts } = await chain.complete({ messages, maxTokens: 300 });
//   answer → { text, provider, model, tokens } or null; attempts list each provider that was tried or skipped
//   with the reason (`kind` "not-configured", "auth", "rate-limited", "upstream", "timeout", "empty", …).
//   Pass { only: ['groq'] } to ask one provider. Build messages with prompts.ts: untrusted text (headlines,
//   context) goes in as quoted data, and the answer is plain text for the caller to show as text.
import type { SecretStore } from '../local/secrets';
import { LlmError, type ChatRequest, type LlmErrorKind, type LlmProviderId } from './chat';
import { createLlmProviders, type LlmProvider } from './providers';

export interface ChainAnswer { text: string; provider: LlmProviderId; model: string; tokens: number }
export interface ChainAttempt { provider: LlmProviderId; kind: LlmErrorKind; message: string }
export interface ChainOutcome { answer: ChainAnswer | null; attempts: ChainAttempt[] }

export const LLM_PROVIDER_IDS: readonly LlmProviderId[] = ['ollama', 'groq', 'openrouter'];

export const isLlmProviderId = (value: unknown): value is LlmProviderId =>
  typeof value === 'string' && (LLM_PROVIDER_IDS as readonly string[]).includes(value);

export class LlmChain {
  constructor(readonly providers: readonly LlmProvider[], private readonly secrets?: SecretStore) {}

  provider(id: LlmProviderId): LlmProvider | undefined {
    return this.providers.find((p) => p.id === id);
  }

  /** True when at least one provider has what it needs to be asked. */
  anyAvailable(): boolean {
    return this.providers.some((p) => p.unavailableReason() === null);
  }

  async complete(request: ChatRequest, options: { only?: readonly LlmProviderId[] } = {}): Promise<ChainOutcome> {
    const attempts: ChainAttempt[] = [];
    for (const provider of this.providers) {
      if (options.only && !options.only.includes(provider.id)) continue;
      const why = provider.unavailableReason();
      if (why) {
        attempts.push({ provider: provider.id, kind: 'not-configured', message: why });
        continue;
      }
      try {
        const result = await provider.complete(request);
        return { answer: { ...result, provider: provider.id }, attempts };
      } catch (err) {
        const kind: LlmErrorKind = err instanceof LlmError ? err.kind : 'upstream';
        attempts.push({ provider: provider.id, kind, message: this.redact(err instanceof Error ? err.message : String(err)) });
      }
    }
    return { answer: null, attempts };
  }

  // A provider may echo what it was sent; keys never leave in an answer or a log line.
  private redact(message: string): string {
    let out = message;
    for (const secret of this.secrets?.allValues() ?? []) if (secret.length >= 4) out = out.split(secret).join('[redacted]');
    return out.slice(0, 300);
  }
}

export function createLlmChain(options: { secrets: SecretStore; env: NodeJS.ProcessEnv; allowOrigins: ReadonlySet<string> }): LlmChain {
  return new LlmChain(createLlmProviders(options), options.secrets);
}

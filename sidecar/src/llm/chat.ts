// One chat completion against one language-model provider. Groq, OpenRouter and LM Studio speak the
// OpenAI-style /chat/completions; Ollama also has its native /api/chat. Every failure becomes an LlmError with
// a kind the chain and the routes turn into `skipped`, `fallback` or `error`; upstream text is never trusted.
import { FetchError, safeFetch } from '../net/safe-fetch';
import { asRecord, clipText, toNumber } from '../adapters/upstream-values';

export type LlmProviderId = 'ollama' | 'groq' | 'openrouter';

export type LlmErrorKind = 'not-configured' | 'auth' | 'rate-limited' | 'upstream' | 'timeout' | 'empty' | 'network' | 'bad-request';

export class LlmError extends Error {
  constructor(message: string, readonly kind: LlmErrorKind, readonly status = 0) {
    super(message);
    this.name = 'LlmError';
  }
}

export interface ChatMessage { role: 'system' | 'user'; content: string }

export interface ChatRequest {
  messages: ChatMessage[];
  maxTokens: number;
  temperature?: number;
}

export interface ChatResult { text: string; model: string; tokens: number }

export interface ChatEndpoint {
  url: string;
  headers: Record<string, string>;
  model: string;
  /** 'openai' for /chat/completions, 'ollama' for the native /api/chat. */
  dialect: 'openai' | 'ollama';
  timeoutMs: number;
  allowOrigins: ReadonlySet<string>;
}

/** Longest answer kept from a model; briefs are a paragraph or two. */
export const MAX_ANSWER_CHARS = 6000;
const MAX_BODY_BYTES = 2 * 1024 * 1024;

/** Model text as plain text: reasoning blocks removed, control characters dropped, trimmed and bounded. */
export function cleanModelText(raw: string): string {
  return raw
    .replace(/<think>[\s\S]*?(<\/think>|$)/gi, '')
    // eslint-disable-next-line no-control-regex
    .replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/g, '')
    .trim()
    .slice(0, MAX_ANSWER_CHARS);
}

function bodyFor(endpoint: ChatEndpoint, request: ChatRequest): string {
  if (endpoint.dialect === 'ollama') {
    return JSON.stringify({
      model: endpoint.model, messages: request.messages, stream: false,
      options: { temperature: request.temperature ?? 0.3, num_predict: request.maxTokens },
    });
  }
  return JSON.stringify({
    model: endpoint.model, messages: request.messages, stream: false,
    temperature: request.temperature ?? 0.3, max_tokens: request.maxTokens,
  });
}

/** The provider's own error text: OpenAI `{error:{message}}` or Ollama `{error:"…"}`. */
export function providerErrorText(json: unknown): string {
  const error = asRecord(json).error;
  if (typeof error === 'string') return clipText(error, 300);
  return clipText(asRecord(error).message, 300);
}

function kindOfStatus(status: number): LlmErrorKind {
  if (status === 401 || status === 403 || status === 402) return 'auth';
  if (status === 429 || status === 498) return 'rate-limited';
  if (status === 400 || status === 404 || status === 413 || status === 422) return 'bad-request';
  return 'upstream';
}

/** Reads a completion body of either dialect; errors inside a 200 answer and empty output throw. */
export function readCompletion(json: unknown, dialect: ChatEndpoint['dialect'], fallbackModel: string): ChatResult {
  const body = asRecord(json);
  const said = providerErrorText(json);
  if (said) throw new LlmError(said, 'upstream');
  let content: unknown;
  let tokens = 0;
  if (dialect === 'ollama') {
    content = asRecord(body.message).content;
    tokens = (toNumber(body.prompt_eval_count) ?? 0) + (toNumber(body.eval_count) ?? 0);
  } else {
    const choice = asRecord(Array.isArray(body.choices) ? body.choices[0] : undefined);
    content = asRecord(choice.message).content;
    tokens = toNumber(asRecord(body.usage).total_tokens) ?? 0;
  }
  const text = typeof content === 'string' ? cleanModelText(content) : '';
  if (!text) throw new LlmError('the model returned no text', 'empty');
  const model = clipText(body.model, 120) || fallbackModel;
  return { text, model, tokens: Math.max(0, Math.round(tokens)) };
}

export async function postChat(endpoint: ChatEndpoint, request: ChatRequest): Promise<ChatResult> {
  let res;
  try {
    res = await safeFetch(endpoint.url, {
      method: 'POST',
      body: bodyFor(endpoint, request),
      headers: { 'Content-Type': 'application/json', Accept: 'application/json', ...endpoint.headers },
      timeoutMs: endpoint.timeoutMs,
      maxBytes: MAX_BODY_BYTES,
      allowOrigins: endpoint.allowOrigins,
    });
  } catch (err) {
    if (err instanceof FetchError) throw new LlmError(err.message, err.kind === 'timeout' ? 'timeout' : 'network');
    throw err;
  }
  const text = res.body.toString('utf8');
  let json: unknown;
  try { json = JSON.parse(text); } catch { json = undefined; }
  if (res.status < 200 || res.status >= 300) {
    const said = providerErrorText(json);
    throw new LlmError(`HTTP ${res.status}${said ? `: ${said}` : ''}`, kindOfStatus(res.status), res.status);
  }
  if (json === undefined) throw new LlmError('the answer is not JSON', 'upstream', res.status);
  return readCompletion(json, endpoint.dialect, endpoint.model);
}

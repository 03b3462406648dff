// Live checks of a key against its provider, where the provider offers a cheap one. Each probe answers the
// same {valid, message} as the format check; a probe that cannot reach its provider says so in the message.
import { FetchError, safeFetch } from '../net/safe-fetch';
import type { SecretCheck } from './secret-checks';
import type { SecretName } from './secrets';

type Probe = (value: string, context: Record<string, unknown>) => Promise<SecretCheck>;

const PROBE_TIMEOUT_MS = 5000;

// The user's own model server is usually on loopback or the home network; it may be reached because the user
// named this exact origin, and only for this one request.
const ollamaProbe: Probe = async (value) => {
  const origin = new URL(value).origin;
  const base = value.replace(/\/+$/, '');
  for (const [path, list] of [['/api/tags', 'models'], ['/v1/models', 'data']] as const) {
    try {
      const res = await safeFetch(`${base}${path}`, {
        timeoutMs: PROBE_TIMEOUT_MS,
        maxBytes: 1024 * 1024,
        allowOrigins: new Set([origin]),
        maxRedirects: 0,
      });
      if (res.status < 200 || res.status >= 300) continue;
      const body = JSON.parse(res.body.toString('utf8')) as Record<string, unknown>;
      if (Array.isArray(body[list])) {
        const count = (body[list] as unknown[]).length;
        return { valid: true, message: `Verified (${count} model${count === 1 ? '' : 's'})` };
      }
    } catch (err) {
      if (err instanceof FetchError && err.kind !== 'network') return { valid: false, message: `Could not reach ${origin}: ${err.message}` };
      if (err instanceof FetchError) return { valid: false, message: `Could not reach ${origin}; is the server running?` };
      // A body that is not JSON: try the other path.
    }
  }
  return { valid: false, message: `${origin} does not answer like a model server (no model list)` };
};

export const SECRET_PROBES: Partial<Record<SecretName, Probe>> = {
  OLLAMA_API_URL: ollamaProbe,
};

// The models offered by the user's own language-model server: its native list first, then the OpenAI-style
// list, each under a 5-second limit; embedding models are left out (they cannot write summaries).
//
// Exports: fetchModelNames(serverUrl, fetchFn?) -> string[] (empty when the server gave nothing usable)

const MODEL_LIST_TIMEOUT_MS = 5000;

type FetchFn = (input: string, init?: RequestInit) => Promise<Response>;

async function listAt(url: string, pick: (body: Record<string, unknown>) => unknown[], fetchFn: FetchFn): Promise<string[]> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), MODEL_LIST_TIMEOUT_MS);
  try {
    const response = await fetchFn(url, { signal: controller.signal });
    if (!response.ok) return [];
    const body = (await response.json()) as unknown;
    if (!body || typeof body !== 'object') return [];
    const items = pick(body as Record<string, unknown>);
    return Array.isArray(items) ? items.filter((n): n is string => typeof n === 'string' && n.length > 0 && !n.includes('embed')) : [];
  } catch {
    return [];
  } finally {
    clearTimeout(timer);
  }
}

const field = (key: string) => (item: unknown) => (item && typeof item === 'object' ? (item as Record<string, unknown>)[key] : undefined);

export async function fetchModelNames(serverUrl: string, fetchFn: FetchFn = (i, init) => globalThis.fetch(i, init)): Promise<string[]> {
  const base = serverUrl.trim().replace(/\/+$/, '');
  if (!base) return [];
  const native = await listAt(`${base}/api/tags`, (b) => (Array.isArray(b.models) ? b.models.map(field('name')) : []), fetchFn);
  if (native.length) return native;
  return listAt(`${base}/v1/models`, (b) => (Array.isArray(b.data) ? b.data.map(field('id')) : []), fetchFn);
}

// Requests to the sidecar's own administration paths ("/api/local-..."): the access token asked from the host,
// kept only once the host gave a real one, and one fresh-token retry on a 401. Used by the runtime
// configuration (key updates, verification) and the settings window (debug switch, traffic log).
//
// Exports: createSidecarAdmin(deps) -> SidecarAdmin, SidecarAdminDeps

export interface SidecarAdminDeps {
  /** The host's get_local_api_token (fails or answers text). */
  fetchToken(): Promise<unknown>;
  baseUrl(): string | Promise<string>;
  fetch(input: string, init?: RequestInit): Promise<Response>;
}

export interface SidecarAdmin {
  /** The token, or null when the host has none; a failed or empty answer is asked again next time. */
  token(): Promise<string | null>;
  request(path: string, init?: { method?: string; json?: unknown }): Promise<Response>;
}

export function createSidecarAdmin(deps: SidecarAdminDeps): SidecarAdmin {
  let cached: Promise<string | null> | null = null;

  const token = (): Promise<string | null> => {
    if (cached) return cached;
    const pending = deps.fetchToken().then(
      (answer) => {
        const text = typeof answer === 'string' ? answer.trim() : '';
        if (!text && cached === pending) cached = null;
        return text || null;
      },
      (error: unknown) => {
        if (cached === pending) cached = null;
        throw error;
      },
    );
    cached = pending;
    return pending;
  };

  const send = async (path: string, init: { method?: string; json?: unknown }, bearer: string | null) => {
    const headers: Record<string, string> = {};
    if (init.json !== undefined) headers['Content-Type'] = 'application/json';
    if (bearer) headers.Authorization = `Bearer ${bearer}`;
    return deps.fetch(`${await deps.baseUrl()}${path}`, {
      method: init.method ?? 'GET',
      headers,
      body: init.json === undefined ? undefined : JSON.stringify(init.json),
    });
  };

  return {
    token,
    async request(path, init = {}) {
      const first = await token().catch(() => null);
      const response = await send(path, init, first);
      if (response.status !== 401) return response;
      // The sidecar was restarted with a new token, or the first one never arrived: ask once more.
      cached = null;
      const fresh = await token().catch(() => null);
      if (!fresh || fresh === first) return response;
      return send(path, init, fresh);
    },
  };
}

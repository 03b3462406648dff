// The user's local model folder as the interface sees it: the local API keeps the setting and serves the
// folder's files read-only; this module asks it which models the folder holds, fetches their files, and
// changes the folder. Desktop only (there is no local API elsewhere).
export const MODEL_FOLDER_EVENT = 'ov:model-folder-changed';

export interface ModelFolderState { path: string; models: string[] }

async function answer(response: Response): Promise<ModelFolderState> {
  const body = await response.json().catch(() => null) as { path?: unknown; models?: unknown; error?: unknown; violations?: { description?: string }[] } | null;
  if (!response.ok) {
    const detail = body?.violations?.[0]?.description ?? (typeof body?.error === 'string' ? body.error : `HTTP ${response.status}`);
    throw new Error(detail);
  }
  return {
    path: typeof body?.path === 'string' ? body.path : '',
    models: Array.isArray(body?.models) ? body.models.filter((m): m is string => typeof m === 'string') : [],
  };
}

export async function getModelFolder(fetchFn: typeof fetch = fetch): Promise<ModelFolderState> {
  return answer(await fetchFn('/api/local-model-dir'));
}

/** Sets (or, with an empty path, clears) the folder; the window hears MODEL_FOLDER_EVENT on success. */
export async function setModelFolder(path: string, fetchFn: typeof fetch = fetch): Promise<ModelFolderState> {
  const state = await answer(await fetchFn('/api/local-model-dir', {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ path }),
  }));
  window.dispatchEvent(new CustomEvent(MODEL_FOLDER_EVENT, { detail: state }));
  return state;
}

export const fetchModelFolderFile = (file: string, fetchFn: typeof fetch = fetch) =>
  fetchFn(`/api/local-model-file?file=${encodeURIComponent(file)}`);

// Model files from the user's local model folder reach the worker through the page: the worker asks for
// "<model id>/<file>" and the page fetches it from the local API's read-only folder route (which holds the
// access token the worker never sees). Models the folder does not hold still come from the bundled folder.
import type { FromMlWorker, ToMlWorker } from './ml-protocol';

export type ModelFileAnswer = Extract<ToMlWorker, { type: 'model-file' }>;

/** Worker side: a fetch for the model runtime, and the handler of the page's bridge messages. */
export function createModelFileBridge(post: (message: FromMlWorker) => void, bundledBase: string, direct: (url: string) => Promise<Response>) {
  const base = bundledBase.replace(/\/+$/, '');
  let folderModels = new Set<string>();
  const waiting = new Map<string, (answer: ModelFileAnswer) => void>();
  let counter = 0;

  /** `file` is "<model id>/<name>", relative to the model folder. */
  async function fetchModelFile(file: string): Promise<Response> {
    const relative = file.replace(/^\/+/, '');
    if (!folderModels.has(relative.split('/')[0]!)) return direct(`${base}/${relative}`);
    const requestId = `file-${++counter}`;
    const answer = await new Promise<ModelFileAnswer>((resolve) => {
      waiting.set(requestId, resolve);
      post({ type: 'model-file-request', requestId, file: relative });
    });
    return new Response(answer.bytes ?? answer.error ?? '', { status: answer.status });
  }

  /** True when the message was the bridge's own. */
  function handle(message: ToMlWorker): boolean {
    if (message.type === 'model-source') {
      folderModels = new Set(message.folderModels);
      return true;
    }
    if (message.type === 'model-file') {
      waiting.get(message.requestId)?.(message);
      waiting.delete(message.requestId);
      return true;
    }
    return false;
  }

  return { fetchModelFile, handle, folderModels: (): ReadonlySet<string> => folderModels };
}

/** Page side: the answer to one request, never thrown (a failure is a status and a message). */
export async function answerModelFile(requestId: string, file: string, fetchFile: (file: string) => Promise<Response>): Promise<ModelFileAnswer> {
  try {
    const response = await fetchFile(file);
    if (!response.ok) {
      const body = await response.json().catch(() => null) as { error?: string } | null;
      return { type: 'model-file', requestId, status: response.status, error: body?.error ?? `HTTP ${response.status}` };
    }
    return { type: 'model-file', requestId, status: 200, bytes: await response.arrayBuffer() };
  } catch (error) {
    return { type: 'model-file', requestId, status: 502, error: error instanceof Error ? error.message : String(error) };
  }
}

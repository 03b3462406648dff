// The user's local model folder: a setting (an absolute path to an existing folder, kept with the sidecar's
// settings) and a read-only file route the ML worker loads models through. Only files inside that one folder
// are served: each path segment is a plain name (no "..", no hidden names, no separators), and the real
// path after symbolic links must still lie inside the folder's real path. Files above the size cap are refused.
import { createReadStream } from 'node:fs';
import { readdir, realpath, stat } from 'node:fs/promises';
import { isAbsolute, join, sep } from 'node:path';
import { HttpError, validationError } from '../http/reply';
import type { Route } from '../routes/types';

export const MODEL_DIR_PATH = '/api/local-model-dir';
export const MODEL_FILE_PATH = '/api/local-model-file';
/** Larger than the biggest model the worker knows (250 MB), small enough to refuse a stray disk image. */
export const MODEL_FILE_MAX_BYTES = 512 * 1024 * 1024;

const SEGMENT = /^[A-Za-z0-9_][A-Za-z0-9._-]*$/;
const MAX_SEGMENTS = 4;
const TYPES: Record<string, string> = { json: 'application/json', txt: 'text/plain; charset=utf-8' };

/** The plain-name segments of a requested file, or null when any segment could leave the folder. */
export function modelFileSegments(file: string): string[] | null {
  const segments = file.split('/');
  if (segments.length > MAX_SEGMENTS) return null;
  return segments.every((s) => SEGMENT.test(s) && s !== '..' && !s.includes('..')) ? segments : null;
}

const within = (root: string, path: string) => path === root || path.startsWith(root.endsWith(sep) ? root : root + sep);

/** The real path of a file inside the folder, after every check; HttpError otherwise. */
export async function resolveModelFile(folder: string, file: string, maxBytes = MODEL_FILE_MAX_BYTES): Promise<{ path: string; size: number }> {
  if (!folder) throw new HttpError(404, 'No local model folder is set; choose one in the settings');
  const segments = modelFileSegments(file);
  if (!segments) throw new HttpError(400, 'Invalid model file name; use plain names such as "sentiment/onnx/model.onnx"');
  let root: string;
  let path: string;
  try {
    root = await realpath(folder);
  } catch {
    throw new HttpError(404, 'The local model folder no longer exists; choose it again in the settings');
  }
  try {
    path = await realpath(join(root, ...segments));
  } catch {
    throw new HttpError(404, `No file ${file} in the local model folder`, { file });
  }
  // A symbolic link inside the folder must not lead out of it.
  if (!within(root, path)) throw new HttpError(403, `${file} leads outside the local model folder`, { file });
  const info = await stat(path);
  if (!info.isFile()) throw new HttpError(404, `No file ${file} in the local model folder`, { file });
  if (info.size > maxBytes) throw new HttpError(413, `${file} is larger than ${maxBytes} bytes`, { file });
  return { path, size: info.size };
}

/** Model folders (one level down) that hold an ONNX model, directly or under "onnx/". */
export async function listModels(folder: string): Promise<string[]> {
  if (!folder) return [];
  try {
    const entries = await readdir(folder, { withFileTypes: true });
    const found: string[] = [];
    for (const entry of entries) {
      if (!entry.isDirectory() || !SEGMENT.test(entry.name)) continue;
      for (const candidate of ['model.onnx', 'onnx/model.onnx', 'onnx/model_quantized.onnx']) {
        if (await stat(join(folder, entry.name, candidate)).then((s) => s.isFile(), () => false)) { found.push(entry.name); break; }
      }
    }
    return found.sort();
  } catch {
    return [];
  }
}

async function checkedFolder(value: string): Promise<string> {
  const violation = (description: string) => validationError([{ field: 'path', description }]);
  if (!isAbsolute(value)) throw violation('must be an absolute path');
  const info = await stat(value).catch(() => null);
  if (!info?.isDirectory()) throw violation('must be an existing folder');
  return value;
}

const modelDirGet: Route = {
  path: MODEL_DIR_PATH,
  method: 'GET',
  async handle({ services }) {
    const path = services.settings.modelDir;
    return { json: { path, models: await listModels(path) } };
  },
};

const modelDirSet: Route = {
  path: MODEL_DIR_PATH,
  method: 'POST',
  async handle({ values, services }) {
    const given = typeof values.path === 'string' ? values.path.trim() : '';
    const path = given ? await checkedFolder(given) : '';
    services.settings.modelDir = path;
    services.settings.save();
    services.log.info(path ? 'local model folder set' : 'local model folder cleared');
    return { json: { path, models: await listModels(path) } };
  },
};

const modelFile: Route = {
  path: MODEL_FILE_PATH,
  method: 'GET',
  async handle({ values, services, req, res }) {
    const file = String(values.file ?? '');
    const { path, size } = await resolveModelFile(services.settings.modelDir, file);
    const ext = file.slice(file.lastIndexOf('.') + 1).toLowerCase();
    res.writeHead(200, { 'content-type': TYPES[ext] ?? 'application/octet-stream', 'content-length': size, 'cache-control': 'no-store' });
    await new Promise<void>((resolve) => {
      const stream = createReadStream(path);
      stream.on('error', () => { res.destroy(); resolve(); });
      req.on('close', () => stream.destroy());
      stream.pipe(res);
      res.on('close', resolve);
    });
    return { streamed: true, status: 200 };
  },
};

export const modelFolderRoutes: Route[] = [modelDirGet, modelDirSet, modelFile];

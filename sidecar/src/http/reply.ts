// Answers and errors of the local API. Every error body is JSON with an "error" text that says what to do.
import type { IncomingMessage, ServerResponse } from 'node:http';

export interface Violation {
  field: string;
  description: string;
}

export type Reply =
  | { status?: number; json: unknown; headers?: Record<string, string> }
  | { status?: number; body: string | Buffer; contentType: string; headers?: Record<string, string> }
  | { streamed: true; status: number }
  | { status: 204 };

export class HttpError extends Error {
  constructor(
    readonly status: number,
    message: string,
    readonly extra: Record<string, unknown> = {},
    /** Close the connection after answering instead of reading the rest of an oversized request. */
    readonly closeConnection = false,
  ) {
    super(message);
  }
}

export function validationError(violations: Violation[]): HttpError {
  return new HttpError(400, 'Validation failed', { violations });
}

export function writeReply(res: ServerResponse, reply: Reply): number {
  if ('streamed' in reply) return reply.status;
  const status = reply.status ?? 200;
  if ('json' in reply) {
    const text = JSON.stringify(reply.json);
    res.writeHead(status, {
      'content-type': 'application/json; charset=utf-8',
      'content-length': Buffer.byteLength(text),
      'cache-control': 'no-store',
      ...reply.headers,
    });
    res.end(text);
  } else if ('body' in reply) {
    res.writeHead(status, {
      'content-type': reply.contentType,
      'content-length': Buffer.byteLength(reply.body),
      ...reply.headers,
    });
    res.end(reply.body);
  } else {
    res.writeHead(status);
    res.end();
  }
  return status;
}

export function errorReply(err: HttpError): Reply {
  return { status: err.status, json: { error: err.message, ...err.extra } };
}

/** Reads the request body as JSON, refusing more than `maxBytes` (413) and malformed JSON (400). */
export async function readJsonBody(req: IncomingMessage, maxBytes: number): Promise<unknown> {
  const declared = Number(req.headers['content-length']);
  if (Number.isFinite(declared) && declared > maxBytes) {
    throw new HttpError(413, `Request body is larger than ${maxBytes} bytes; send less data`, {}, true);
  }
  const chunks: Buffer[] = [];
  let total = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    total += chunk.length;
    if (total > maxBytes) {
      throw new HttpError(413, `Request body is larger than ${maxBytes} bytes; send less data`, {}, true);
    }
    chunks.push(chunk);
  }
  const text = Buffer.concat(chunks, total).toString('utf8').trim();
  if (!text) return {};
  try {
    return JSON.parse(text);
  } catch {
    throw new HttpError(400, 'Request body is not valid JSON', {
      violations: [{ field: '(body)', description: 'must be a JSON object' }],
    });
  }
}

/**
 * Reads and discards what is left of a refused request body (at most `maxBytes`, for at most `timeoutMs`), so the
 * client, still sending, gets the error answer instead of a broken pipe when the connection closes.
 */
export function drainRequestBody(req: IncomingMessage, maxBytes = 32 * 1024 * 1024, timeoutMs = 2000): Promise<void> {
  if (req.complete || req.destroyed) return Promise.resolve();
  return new Promise((resolve) => {
    let seen = 0;
    const done = () => {
      clearTimeout(timer);
      req.off('data', onData).off('end', done).off('close', done).off('error', done);
      resolve();
    };
    const onData = (chunk: Buffer) => {
      seen += chunk.length;
      if (seen > maxBytes) done();
    };
    const timer = setTimeout(done, timeoutMs);
    req.on('data', onData).once('end', done).once('close', done).once('error', done);
    req.resume();
  });
}


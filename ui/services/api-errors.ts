// Errors of the API clients and the decoding of an answer into data or one of them.
//
// Exports:
//   ValidationError  "Validation failed", `violations` from a 400 body
//   ApiError         "Request failed with status <status>", `statusCode`, `body` (raw text)
//   decodeResponse(response)  parsed JSON of a 2xx answer (empty body or 204 = {}), else throws one of the above

export class ValidationError extends Error {
  readonly violations: unknown[];
  constructor(violations: unknown[]) {
    super('Validation failed');
    this.name = 'ValidationError';
    this.violations = violations;
  }
}

export class ApiError extends Error {
  readonly statusCode: number;
  readonly body: string;
  constructor(statusCode: number, body: string) {
    super(`Request failed with status ${statusCode}`);
    this.name = 'ApiError';
    this.statusCode = statusCode;
    this.body = body;
  }
}

function violationsOf(text: string): unknown[] | null {
  try {
    const parsed = JSON.parse(text) as unknown;
    if (typeof parsed === 'object' && parsed !== null && 'violations' in parsed) {
      const list = (parsed as { violations: unknown }).violations;
      return Array.isArray(list) ? list : [list];
    }
  } catch { /* not JSON: an ApiError below */ }
  return null;
}

/**
 * A 2xx answer is parsed as JSON; an empty body (or 204) reads as an empty record rather than a parse failure,
 * a body that is not JSON still raises the parser's error. Every other answer becomes ValidationError or ApiError.
 */
export async function decodeResponse<T = unknown>(response: Response): Promise<T> {
  const text = await response.text();
  if (response.ok) {
    if (response.status === 204 || text.trim() === '') return {} as T;
    return JSON.parse(text) as T;
  }
  if (response.status === 400) {
    const violations = violationsOf(text);
    if (violations) throw new ValidationError(violations);
  }
  throw new ApiError(response.status, text);
}

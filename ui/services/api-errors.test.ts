import { describe, expect, it } from 'vitest';
import { ApiError, decodeResponse, ValidationError } from './api-errors';

const answer = (status: number, body: string | null) => new Response(body, { status });

describe('decoding answers', () => {
  const errors: Array<[string, number, string, string, Record<string, unknown>]> = [
    ['400 with violations', 400, '{"violations":[{"field":"page_size","description":"must be a number"}]}', 'ValidationError',
      { message: 'Validation failed', violations: [{ field: 'page_size', description: 'must be a number' }] }],
    ['400 JSON without violations', 400, '{"error":"bad"}', 'ApiError', { statusCode: 400, body: '{"error":"bad"}' }],
    ['400 not JSON', 400, 'Bad Request', 'ApiError', { statusCode: 400, body: 'Bad Request', message: 'Request failed with status 400' }],
    ['500', 500, '{"error":"boom"}', 'ApiError', { statusCode: 500, message: 'Request failed with status 500' }],
    ['501 of a provider not built', 501, '', 'ApiError', { statusCode: 501, body: '' }],
  ];
  it.each(errors)('%s', async (_label, status, body, kind, fields) => {
    const error = await decodeResponse(answer(status, body)).then(() => null, (e: unknown) => e);
    expect(error).toBeInstanceOf(kind === 'ValidationError' ? ValidationError : ApiError);
    expect(error).toMatchObject(fields);
  });

  it('reads 2xx bodies: JSON, empty, 204; a non-JSON 2xx raises the parser error', async () => {
    await expect(decodeResponse(answer(200, '{"quotes":[1]}'))).resolves.toEqual({ quotes: [1] });
    await expect(decodeResponse(answer(200, ''))).resolves.toEqual({});
    await expect(decodeResponse(answer(204, null))).resolves.toEqual({});
    await expect(decodeResponse(answer(200, '<html>'))).rejects.toBeInstanceOf(SyntaxError);
  });
});

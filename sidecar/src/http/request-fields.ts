// Request fields as the shared route table declares them (ui/services/api-routes.ts): the same declaration
// drives the interface's encoder and the checks here, so the two cannot drift apart.
import {
  EXTRA_ROUTES_BY_PATH,
  ROUTES_BY_PATH,
  type RouteField,
  type Violation,
  validateBody,
  validateQuery,
} from '../../../ui/services/api-routes';

export type FieldValues = Record<string, unknown>;

/** The declared fields of a path (service domain or other path), or none. */
export function fieldsFor(path: string): readonly RouteField[] {
  return ROUTES_BY_PATH.get(path)?.fields ?? EXTRA_ROUTES_BY_PATH.get(path)?.fields ?? [];
}

/** Checks the request and returns its declared fields keyed by their camelCase names, typed. */
export function checkRequest(
  fields: readonly RouteField[],
  input: { method: string; query: URLSearchParams; body: unknown },
): { values: FieldValues; violations: Violation[] } {
  const route = { fields };
  if (input.method === 'POST') {
    const violations = validateBody(route, input.body);
    const values: FieldValues = {};
    const record = (input.body ?? {}) as Record<string, unknown>;
    for (const field of fields) if (record[field.wire] !== undefined) values[field.name] = record[field.wire];
    return { values, violations };
  }
  const violations = validateQuery(route, input.query);
  const values: FieldValues = {};
  for (const field of fields) {
    const all = input.query.getAll(field.wire);
    if (field.type === 'repeated-string') {
      values[field.name] = all;
      continue;
    }
    if (all.length !== 1 || all[0] === '') continue;
    const text = all[0]!;
    values[field.name] = field.type === 'number' ? Number(text) : field.type === 'boolean' ? text === 'true' : text;
  }
  return { values, violations };
}

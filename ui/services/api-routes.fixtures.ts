// Valid sample requests for every route of the table, built from its field declarations: used by tests that
// walk the whole table against the running sidecar.
//
// Exports: sampleRequest(route) -> request record (camelCase), sampleValue(field)

import { ENUMS, type ApiRoute, type RouteField } from './api-routes';

export function sampleValue(field: RouteField): unknown {
  switch (field.type) {
    case 'string': return field.oneOf ? field.oneOf[0] : 'US';
    case 'number': return field.min !== undefined && field.min > 1 ? field.min : Math.min(1, field.max ?? 1);
    case 'boolean': return true;
    case 'enum': {
      const members = ENUMS[field.enumPrefix ?? ''] ?? [];
      return `${field.enumPrefix}${members.find((m) => m !== 'UNSPECIFIED') ?? 'UNSPECIFIED'}`;
    }
    case 'repeated-string': return ['AAPL', 'MSFT'];
    case 'list':
      if (field.items === 'object') {
        return [Object.fromEntries((field.itemFields ?? []).map((f) => [f.name, sampleValue(f)]))];
      }
      return ['first', 'second'];
    case 'object': return {};
  }
}

export function sampleRequest(route: Pick<ApiRoute, 'fields'>): Record<string, unknown> {
  return Object.fromEntries(route.fields.map((field) => [field.name, sampleValue(field)]));
}

// Routes for every path of the shared route table that the sidecar serves and has no own route for: each
// dispatches to the provider adapter that answers it, or answers 501 naming the path.
import { EXTRA_ROUTES, SERVICE_ROUTES } from '../../../ui/services/api-routes';
import { HttpError } from '../http/reply';
import type { Services } from '../services';
import type { Method, Route } from './types';

export function apiTableRoutes(services: Services): Route[] {
  const entries: { path: string; method: Method }[] = [
    ...SERVICE_ROUTES.map((r) => ({ path: r.path, method: r.method as Method })),
    ...EXTRA_ROUTES.filter((r) => r.sidecar).flatMap((r) => r.methods.map((method) => ({ path: r.path, method }))),
  ];
  return entries.map(({ path, method }) => ({
    path,
    method,
    async handle(ctx) {
      const handler = services.adapters.get(path)?.handlers[path];
      if (!handler) throw new HttpError(501, `No provider adapter answers ${path} yet`, { path });
      return { json: await handler(ctx.values, ctx) };
    },
  }));
}

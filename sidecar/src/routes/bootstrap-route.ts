// The start-up hydration map: whatever the adapters already hold in their caches, without any upstream call,
// so the interface's 800 ms wait is never spent on the network.
import type { Route } from './types';

export const bootstrapRoute: Route = {
  path: '/api/bootstrap',
  method: 'GET',
  async handle({ services }) {
    const data: Record<string, unknown> = {};
    for (const adapter of services.adapterModules) {
      for (const [key, read] of Object.entries(adapter.hydration ?? {})) {
        try {
          const value = read();
          if (value !== undefined && value !== null) data[key] = value;
        } catch (err) {
          services.log.warn(`hydration key ${key} failed: ${(err as Error).message}`);
        }
      }
    }
    return { json: { data } };
  },
};

// Public disaster and weather feeds the interface used to call directly: NASA EONET, GDACS and the US
// National Weather Service. The sidecar fetches them with a descriptive User-Agent (the NWS refuses requests
// without one) and answers the feed's own JSON, so the interface keeps its parsing. A failure answers the
// feed's empty shape with `upstreamUnavailable`.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { recordOf } from './upstream-values';

const USER_AGENT = 'Orvane/1.0 (desktop dashboard)';

export const publicFeedsAdapter: AdapterFactory = ({ config }) => {
  const make = (name: string, env: string, base: string, ttlMs: number) =>
    new Provider({ name, baseUrlEnv: env, defaultBaseUrl: base, timeoutMs: 20_000, concurrency: 2, ttlMs }, process.env, config.fetchAllowOrigins);
  const eonet = make('EONET', 'ORVANE_EONET_BASE_URL', 'https://eonet.gsfc.nasa.gov', 10 * 60_000);
  const gdacs = make('GDACS', 'ORVANE_GDACS_BASE_URL', 'https://www.gdacs.org', 10 * 60_000);
  const nws = make('NWS', 'ORVANE_NWS_BASE_URL', 'https://api.weather.gov', 5 * 60_000);
  const headers = (accept: string) => ({ 'user-agent': USER_AGENT, accept });

  return {
    name: 'public-feeds',
    handlers: {
      '/api/eonet-events': async (values) => {
        const days = Math.min(Math.max(Number(values.days) || 30, 1), 365);
        try {
          const body = recordOf(await eonet.getJson(`/api/v3/events?status=open&days=${days}`, { headers: headers('application/json') }));
          if (!Array.isArray(body.events)) throw new Error('no events list');
          return { events: body.events };
        } catch {
          return { events: [], upstreamUnavailable: true };
        }
      },
      '/api/gdacs-events': async () => {
        try {
          const body = recordOf(await gdacs.getJson('/gdacsapi/api/events/geteventlist/MAP', { headers: headers('application/json') }));
          if (!Array.isArray(body.features)) throw new Error('no feature list');
          return { type: 'FeatureCollection', features: body.features };
        } catch {
          return { type: 'FeatureCollection', features: [], upstreamUnavailable: true };
        }
      },
      '/api/nws-alerts': async () => {
        try {
          const body = recordOf(await nws.getJson('/alerts/active', { headers: headers('application/geo+json') }));
          if (!Array.isArray(body.features)) throw new Error('no feature list');
          return { type: 'FeatureCollection', features: body.features };
        } catch {
          return { type: 'FeatureCollection', features: [], upstreamUnavailable: true };
        }
      },
    },
  };
};

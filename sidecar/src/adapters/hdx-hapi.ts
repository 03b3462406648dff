// Conflict: humanitarian summary per country from HDX HAPI's monthly conflict-event aggregates (a republication
// of ACLED's). HAPI asks for an application identifier, base64 of "<app>:<e-mail>", which is not a secret:
// ORVANE_HAPI_APP_IDENTIFIER overrides the built-in one.
import { findCountry } from './country-points';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, countOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/conflict/v1/get-humanitarian-summary';
const DEFAULT_APP_IDENTIFIER = Buffer.from('orvane-desktop:hapi@orvane.app').toString('base64');

export interface HumanitarianSummary {
  countryCode: string;
  countryName: string;
  referencePeriod: string;
  conflictEventsTotal: number;
  conflictPoliticalViolenceEvents: number;
  conflictDemonstrations: number;
  conflictFatalities: number;
}

/** Country totals of the newest reference month; null when the country has no rows. */
export function summarise(iso2: string, rows: unknown[]): HumanitarianSummary | null {
  const recs = rows.map(recordOf).filter((r) => textOf(r.reference_period_start, 40));
  if (recs.length === 0) return null;
  const newest = recs.map((r) => textOf(r.reference_period_start, 40)).sort().at(-1)!;
  const month = recs.filter((r) => textOf(r.reference_period_start, 40) === newest);
  const sum = (type: string, field: string) => month.filter((r) => r.event_type === type).reduce((s, r) => s + countOf(r[field]), 0);
  const violence = sum('political_violence', 'events');
  const demonstrations = sum('demonstration', 'events');
  return {
    countryCode: iso2,
    countryName: textOf(month[0]!.location_name, 100),
    referencePeriod: newest.slice(0, 7),
    // Civilian targeting is also political violence, so the total counts violence and demonstrations only.
    conflictEventsTotal: violence + demonstrations,
    conflictPoliticalViolenceEvents: violence,
    conflictDemonstrations: demonstrations,
    conflictFatalities: sum('political_violence', 'fatalities'),
  };
}

export const hdxHapiAdapter: AdapterFactory = ({ config }) => {
  const hapi = new Provider(
    { name: 'HDX HAPI', baseUrlEnv: 'ORVANE_HAPI_BASE_URL', defaultBaseUrl: 'https://hapi.humdata.org', timeoutMs: 20_000, concurrency: 4, ttlMs: 6 * 60 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  const appId = (process.env.ORVANE_HAPI_APP_IDENTIFIER ?? '').trim() || DEFAULT_APP_IDENTIFIER;

  return {
    name: 'hdx-hapi',
    handlers: {
      [PATH]: async (values) => {
        const country = findCountry(String(values.countryCode ?? ''));
        if (!country) return { summary: null, error: 'Unknown country code' };
        try {
          const body = recordOf(await hapi.getJson(
            `/api/v2/coordination-context/conflict-events?location_code=${country.iso3}&output_format=json&limit=10000&offset=0&app_identifier=${encodeURIComponent(appId)}`,
          ));
          if (!Array.isArray(body.data)) return { summary: null, upstreamUnavailable: true };
          return { summary: summarise(country.iso2, arrayOf(body.data)) };
        } catch {
          return { summary: null, upstreamUnavailable: true };
        }
      },
    },
  };
};

// The market, economy and prediction services of the window, created once: the panels' tasks use them, and
// the country brief asks the two country lookups below (a country's prediction markets, its main stock index).
import { tryInvokeHost } from '../app/runtime-seam';
import { globalFetch } from '../services/api-client';
import { EconomyService } from './economy-service';
import { MarketService, type CountryStockIndex } from './market-service';
import { PredictionService, PredictionUpstream } from './prediction-service';
import type { PredictionMarket } from './predictions';
import { limitedCall, marketRequests } from './request-limit';

// The prediction site's public data API and page addresses (configuration).
const PREDICTION_API = 'https://gamma-api.polymarket.com';
const PREDICTION_SITE = 'https://polymarket.com';

export const marketService = new MarketService();
export const economyService = new EconomyService();
export const predictionService = new PredictionService(
  new PredictionUpstream({
    direct: async (path, query) => {
      const res = await fetch(`${PREDICTION_API}/${path}?${query}`, { headers: { Accept: 'application/json' }, signal: AbortSignal.timeout(5000) });
      return { ok: res.ok, status: res.status, body: res.ok ? await res.json() : null };
    },
    host: (path, query) => tryInvokeHost<string>('fetch_polymarket', { path, params: query }),
    proxy: (query) => marketRequests.run(async () => {
      const res = await globalFetch(`/api/polymarket?${query}`);
      let body: unknown = null;
      try {
        body = await res.json();
      } catch {
        // not JSON: the chain moves on
      }
      return { ok: res.ok, status: res.status, body };
    }),
    service: (request) => limitedCall({ path: '/api/prediction/v1/list-prediction-markets', request: { pageSize: request.pageSize, category: request.category }, defaultValue: { markets: [] } }),
  }),
  { siteBase: PREDICTION_SITE },
);

/** Up to five open prediction markets about the country (its English name), largest volume first; none on failure. */
export const fetchCountryMarkets = (country: string): Promise<PredictionMarket[]> => predictionService.fetchCountryMarkets(country);

/** The country's main stock index (alpha-2 code) with its week change; "not available" on any failure. */
export const fetchCountryStockIndex = (code: string): Promise<CountryStockIndex> => marketService.fetchCountryStockIndex(code);

export type { CountryStockIndex, PredictionMarket };

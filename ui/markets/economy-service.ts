// Economy services over the economic, trade and supply-chain routes. Each returns the empty answer of its
// shape on failure (the route's breaker or a catch), so panels only render.
import type { guardedCall } from '../services/guarded-call';
import { limitedCall } from './request-limit';
import { indicatorFromSeries, MACRO_SERIES, oilMetric, rankTechReadiness, type Indicator, type OilMetric, type ReadinessEntry, type WorldBankRow } from './economy';

type Call = typeof guardedCall;

export interface OilAnswer {
  wtiPrice: OilMetric | null;
  brentPrice: OilMetric | null;
  usProduction: OilMetric | null;
  usInventory: OilMetric | null;
  fetchedAt: string;
}

export interface BisData {
  policyRates: { centralBank: string; countryCode: string; rate: number; previousRate: number; date: string }[];
  exchangeRates: { countryName: string; countryCode: string; realEer: number; realChange: number; date: string }[];
  creditToGdp: { countryName: string; countryCode: string; creditGdpRatio: number; previousRatio: number; date: string }[];
  fetchedAt: string;
}

export interface Flagged {
  fetchedAt?: string;
  upstreamUnavailable?: boolean;
  configured?: boolean;
  cached?: boolean;
  cachedAt?: number;
}

export type TradeAnswers = {
  restrictions: { restrictions: Record<string, unknown>[] } & Flagged;
  tariffs: { datapoints: { year: number; tariffRate: number; productSector?: string }[] } & Flagged;
  flows: { flows: { year: number; exportValueUsd: number; importValueUsd: number; yoyExportChange: number; yoyImportChange: number }[] } & Flagged;
  barriers: { barriers: Record<string, unknown>[] } & Flagged;
};

export type SupplyAnswers = {
  chokepoints: { chokepoints: Record<string, unknown>[] } & Flagged;
  shipping: { indices: Record<string, unknown>[] } & Flagged;
  minerals: { minerals: Record<string, unknown>[] } & Flagged;
};

const safe = async <T>(p: Promise<T>, empty: T): Promise<T> => {
  try {
    return (await p) ?? empty;
  } catch {
    return empty;
  }
};

export class EconomyService {
  constructor(private readonly call: Call = limitedCall) {}

  /** The indicators, and false for `configured` when the sidecar reports the key missing. */
  async fetchMacroIndicators(): Promise<{ indicators: Indicator[]; configured: boolean }> {
    let configured = true;
    const all = await Promise.all(
      MACRO_SERIES.map(async (series) => {
        const answer = await safe(this.call<{ series?: { observations?: { date: string; value: number }[] }; configured?: boolean }>({
          path: '/api/economic/v1/get-fred-series', request: { seriesId: series.id, limit: 120 }, defaultValue: {},
        }), {});
        if (answer.configured === false) configured = false;
        return indicatorFromSeries(series, answer.series?.observations ?? []);
      }),
    );
    return { indicators: all.filter((i): i is Indicator => i !== null), configured };
  }

  async fetchOil(): Promise<OilAnswer> {
    const answer = await safe(this.call<{ prices?: Parameters<typeof oilMetric>[0][] }>({ path: '/api/economic/v1/get-energy-prices', request: { commodities: [] }, defaultValue: { prices: [] } }), {});
    const by = (c: string) => {
      const p = (answer.prices ?? []).find((x) => x.commodity === c);
      return p ? oilMetric(p) : null;
    };
    return { wtiPrice: by('wti'), brentPrice: by('brent'), usProduction: by('production'), usInventory: by('inventory'), fetchedAt: new Date().toISOString() };
  }

  async fetchBis(): Promise<BisData> {
    const [policy, eer, credit] = await Promise.all([
      safe(this.call<{ rates?: BisData['policyRates'] }>({ path: '/api/economic/v1/get-bis-policy-rates', defaultValue: { rates: [] } }), {}),
      safe(this.call<{ rates?: BisData['exchangeRates'] }>({ path: '/api/economic/v1/get-bis-exchange-rates', defaultValue: { rates: [] } }), {}),
      safe(this.call<{ entries?: BisData['creditToGdp'] }>({ path: '/api/economic/v1/get-bis-credit', defaultValue: { entries: [] } }), {}),
    ]);
    return { policyRates: policy.rates ?? [], exchangeRates: eer.rates ?? [], creditToGdp: credit.entries ?? [], fetchedAt: new Date().toISOString() };
  }

  async fetchTrade(): Promise<TradeAnswers> {
    const get = <T extends object>(path: string, request: Record<string, unknown>, empty: T) => safe(this.call<T>({ path, request, defaultValue: empty }), empty);
    const [restrictions, tariffs, flows, barriers] = await Promise.all([
      get('/api/trade/v1/get-trade-restrictions', { countries: [], limit: 50 }, { restrictions: [] }),
      get('/api/trade/v1/get-tariff-trends', { reportingCountry: '840', partnerCountry: '156', productSector: '', years: 10 }, { datapoints: [] }),
      get('/api/trade/v1/get-trade-flows', { reportingCountry: '840', partnerCountry: '156', years: 10 }, { flows: [] }),
      get('/api/trade/v1/get-trade-barriers', { countries: [], measureType: '', limit: 50 }, { barriers: [] }),
    ]);
    return { restrictions, tariffs, flows, barriers } as TradeAnswers;
  }

  async fetchSupplyChain(): Promise<SupplyAnswers> {
    const get = <T extends object>(path: string, empty: T) => safe(this.call<T>({ path, defaultValue: empty }), empty);
    const [chokepoints, shipping, minerals] = await Promise.all([
      get('/api/supply-chain/v1/get-chokepoint-status', { chokepoints: [] }),
      get('/api/supply-chain/v1/get-shipping-rates', { indices: [] }),
      get('/api/supply-chain/v1/get-critical-minerals', { minerals: [] }),
    ]);
    return { chokepoints, shipping, minerals } as SupplyAnswers;
  }

  /** One World Bank indicator's rows; each request is its own breaker entry (the route keys by request). */
  async worldBankRows(indicatorCode: string, years: number): Promise<WorldBankRow[]> {
    const answer = await safe(this.call<{ data?: WorldBankRow[] }>({ path: '/api/economic/v1/list-world-bank-indicators', request: { indicatorCode, countryCode: '', year: years }, defaultValue: { data: [] } }), {});
    return answer.data ?? [];
  }

  async fetchTechReadiness(): Promise<ReadinessEntry[]> {
    const [internet, mobile, broadband, rdSpend] = await Promise.all([
      this.worldBankRows('IT.NET.USER.ZS', 5), this.worldBankRows('IT.CEL.SETS.P2', 5), this.worldBankRows('IT.NET.BBND.P2', 5), this.worldBankRows('GB.XPD.RSDV.GD.ZS', 7),
    ]);
    return rankTechReadiness({ internet, mobile, broadband, rdSpend });
  }
}

// The prediction service: one upstream request through a chain of sources (the site's public API directly,
// the desktop host's `fetch_polymarket`, the sidecar proxy, the prediction route), then the top list and a
// country's markets through the "Polymarket" breaker.
import { createCircuitBreaker, getBreaker, type CircuitBreaker } from '../services/circuit-breaker';
import {
  appendMarkets, countryPredictions, countryTags, finalPredictions, predictionsFromEvents, type PredictionLinks, type PredictionMarket,
} from './predictions';

export type PredictionPath = 'events' | 'markets';

export interface UpstreamResponse {
  ok: boolean;
  status: number;
  body: unknown;
}

export interface PredictionSources {
  /** GET base + path + query on the public API; throws on a network error. */
  direct(path: string, query: string): Promise<UpstreamResponse>;
  /** The desktop host command; null when there is no host or it failed. */
  host(path: string, query: string): Promise<string | null>;
  /** GET "/api/polymarket" with the given query. */
  proxy(query: string): Promise<UpstreamResponse>;
  /** list-prediction-markets. */
  service(request: { category: string; pageSize: number }): Promise<{ markets?: { id?: string; title?: string; yesPrice?: number; volume?: number; closesAt?: number }[] }>;
}

const PROBE_QUERY = 'closed=false&active=true&archived=false&order=volume&ascending=false&limit=1';
const SYNTHETIC_EVENT_ID = 'orvane-prediction-service';

export class PredictionUpstream {
  private reachable: boolean | null = null;
  private probe: Promise<boolean> | null = null;

  constructor(private readonly sources: PredictionSources) {}

  private isReachable(): Promise<boolean> {
    if (this.reachable !== null) return Promise.resolve(this.reachable);
    this.probe ??= this.sources
      .direct('events', PROBE_QUERY)
      .then((r) => r.ok, () => false)
      .then((ok) => (this.reachable = ok));
    return this.probe;
  }

  async request(path: PredictionPath, params: Record<string, string>): Promise<UpstreamResponse> {
    const query = new URLSearchParams(params).toString();
    if (await this.isReachable()) {
      try {
        const res = await this.sources.direct(path, query);
        if (res.ok) return res;
      } catch {
        this.reachable = false;
      }
    }
    const hostBody = await this.sources.host(path, query).catch(() => null);
    if (hostBody) {
      try {
        return { ok: true, status: 200, body: JSON.parse(hostBody) };
      } catch {
        // not JSON: try the next source
      }
    }
    const proxyParams = new URLSearchParams({ endpoint: path });
    for (const [k, v] of Object.entries(params)) {
      if (k === 'end_date_min' || k === 'active' || k === 'archived') continue;
      proxyParams.set(k === 'tag_slug' ? 'tag' : k, v);
    }
    const proxied = await this.sources.proxy(proxyParams.toString()).catch(() => null);
    if (proxied?.ok && Array.isArray(proxied.body) && proxied.body.length > 0) return proxied;
    const service = await this.sources.service({ category: params.tag_slug ?? '', pageSize: Number(params.limit) || 50 }).catch(() => null);
    const markets = (service?.markets ?? []).map((m) => ({
      question: String(m.title ?? ''),
      outcomePrices: JSON.stringify([String(m.yesPrice ?? 0.5), String(1 - (m.yesPrice ?? 0.5))]),
      volumeNum: Number(m.volume) || 0,
      slug: String(m.id ?? ''),
      ...(m.closesAt ? { endDate: new Date(m.closesAt).toISOString() } : {}),
    }));
    if (markets.length) {
      if (path === 'markets') return { ok: true, status: 200, body: markets };
      // One synthetic event holding the service's markets; its volume is theirs summed, so it passes the
      // volume floor, and its empty slug gives no page link.
      const volume = markets.reduce((a, m) => a + m.volumeNum, 0);
      return { ok: true, status: 200, body: [{ id: SYNTHETIC_EVENT_ID, title: markets[0].question, slug: '', volume, markets }] };
    }
    return this.sources.proxy(proxyParams.toString()).catch(() => ({ ok: false, status: 0, body: null }));
  }
}

export const NO_MARKETS_MESSAGE = 'No markets returned — upstream may be down';

function polymarketBreaker(): CircuitBreaker<PredictionMarket[]> {
  return getBreaker<PredictionMarket[]>('Polymarket') ?? createCircuitBreaker<PredictionMarket[]>({ name: 'Polymarket', cacheTtlMs: 600_000, persistCache: true });
}

export class PredictionService {
  constructor(
    private readonly upstream: PredictionUpstream,
    private readonly links: PredictionLinks,
    private readonly now: () => number = Date.now,
  ) {}

  private eventsFor(tags: readonly string[], limit: string): Promise<unknown[]> {
    const filters = { closed: 'false', active: 'true', archived: 'false', end_date_min: new Date(this.now()).toISOString(), order: 'volume', ascending: 'false' };
    // An unreadable answer counts as no data for its tag only.
    return Promise.all(tags.map((tag) => this.upstream.request('events', { tag_slug: tag, ...filters, limit }).then((r) => (r.ok ? r.body : null), () => null)));
  }

  async fetchTopPredictions(tags: readonly string[]): Promise<PredictionMarket[]> {
    return polymarketBreaker().execute(async () => {
      const now = this.now();
      let found = predictionsFromEvents({ eventsByTag: await this.eventsFor(tags, '20'), now, links: this.links });
      if (found.length < 15) {
        const filters = { closed: 'false', active: 'true', archived: 'false', end_date_min: new Date(now).toISOString(), order: 'volume', ascending: 'false', limit: '100' };
        const markets = await this.upstream.request('markets', filters).then((r) => (r.ok ? r.body : null), () => null);
        found = appendMarkets(found, markets, this.links, 20);
      }
      const kept = finalPredictions(found, now);
      if (kept.length === 0 && found.length === 0) throw new Error(NO_MARKETS_MESSAGE);
      return kept;
    }, []);
  }

  async fetchCountryMarkets(country: string): Promise<PredictionMarket[]> {
    try {
      return countryPredictions(country, await this.eventsFor(countryTags(country), '30'), this.now(), this.links);
    } catch (error) {
      console.warn(`[Polymarket] fetchCountryMarkets(${country}) failed:`, error);
      return [];
    }
  }
}

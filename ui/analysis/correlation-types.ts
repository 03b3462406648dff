// Records and fixed word lists of the correlation signals, shared by the page and the analysis worker.

export type CorrelationSignalType =
  | 'prediction_leads_news' | 'velocity_spike' | 'explained_market_move' | 'silent_divergence'
  | 'flow_price_divergence' | 'convergence' | 'triangulation' | 'flow_drop'
  | 'geo_convergence' | 'keyword_spike' | 'news_leads_markets' | 'sector_cascade' | 'military_surge';

export interface CorrelationSignalData {
  newsVelocity?: number;
  marketChange?: number;
  predictionShift?: number;
  relatedTopics?: string[];
  correlatedEntities?: string[];
  correlatedNews?: string[];
  baseline?: number;
  multiplier?: number;
  explanation?: string;
  term?: string;
  sourceCount?: number;
  lat?: number;
  lon?: number;
  regionName?: string;
  focalPointContext?: string[];
  newsCorrelation?: string;
}

export interface CorrelationSignal {
  id: string;
  type: CorrelationSignalType;
  title: string;
  description: string;
  /** 0..1, the one confidence scale every analysis reads. */
  confidence: number;
  timestamp: number;
  data: CorrelationSignalData;
}

/** A prediction market as the correlation reads it; `yesPrice` is a percentage. */
export interface CorrelationPrediction { id?: string; title: string; yesPrice: number; url?: string }

/** A market quote as the correlation reads it; `change` is a percentage. */
export interface CorrelationQuote { symbol: string; name?: string; display?: string; change: number | null }

/** "ai" is one of the trending noise words, so it is never measured. */
const NOISE_TOPICS = new Set(['ai']);

export const MEASURED_TOPICS: readonly string[] = [
  'iran', 'israel', 'ukraine', 'russia', 'china', 'taiwan', 'oil', 'crypto', 'fed', 'interest', 'inflation',
  'recession', 'war', 'sanctions', 'tariff', 'ai', 'tech', 'layoff', 'trump', 'biden', 'election',
].filter((t) => !NOISE_TOPICS.has(t));

/** Words of a prediction's title to the topics whose coverage would explain its move. */
export const PREDICTION_TOPICS: Readonly<Record<string, readonly string[]>> = {
  iran: ['iran', 'israel', 'oil', 'sanctions'],
  israel: ['israel', 'iran', 'war', 'gaza'],
  ukraine: ['ukraine', 'russia', 'war', 'nato'],
  russia: ['russia', 'ukraine', 'sanctions'],
  china: ['china', 'taiwan', 'tariff', 'trade'],
  taiwan: ['taiwan', 'china'],
  trump: ['trump', 'election', 'tariff'],
  fed: ['fed', 'interest', 'inflation', 'recession'],
  bitcoin: ['crypto', 'bitcoin'],
  recession: ['recession', 'fed', 'inflation'],
};

export const PIPELINE_WORDS: readonly string[] = ['pipeline', 'pipelines', 'line', 'terminal'];
export const FLOW_WORDS: readonly string[] = [
  'flow', 'throughput', 'capacity', 'outage', 'leak', 'rupture', 'shutdown', 'maintenance', 'curtailment',
  'force majeure', 'halt', 'halted', 'reduced', 'reduction', 'drop', 'offline', 'suspend', 'suspended', 'stoppage',
];

export const ENERGY_SYMBOLS: readonly string[] = ['CL=F', 'NG=F'];

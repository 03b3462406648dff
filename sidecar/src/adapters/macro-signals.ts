// Market Radar: seven signals computed from daily closes (yen, bitcoin, QQQ, XLP), the network hash rate and
// the fear-and-greed index. Pure: takes the fetched series, returns the answer.
import { round } from './upstream-values';

export interface Series {
  closes: number[];
  volumes: number[];
}

const roc = (closes: number[], days: number): number | null => {
  if (closes.length <= days) return null;
  const base = closes[closes.length - 1 - days];
  return base > 0 ? round(((closes[closes.length - 1] - base) / base) * 100, 2) : null;
};

const mean = (xs: number[]): number => xs.reduce((a, b) => a + b, 0) / xs.length;

export interface MacroInputs {
  jpy?: Series;
  btc?: Series;
  qqq?: Series;
  xlp?: Series;
  /** Daily hash rates (any unit), oldest first. */
  hashRates?: number[];
  fearGreed?: { value: number; classification: string; history: number[] };
}

export function computeMacroSignals(input: MacroInputs, now = Date.now()) {
  const jpyRoc = input.jpy ? roc(input.jpy.closes, 30) : null;
  // A falling dollar-yen rate is the yen strengthening: carry trades unwind and liquidity tightens.
  const liquidity = { status: jpyRoc === null ? 'UNKNOWN' : jpyRoc < -2 ? 'SQUEEZE' : 'NORMAL', value: jpyRoc, sparkline: input.jpy?.closes.slice(-30) ?? [] };

  const btc5 = input.btc ? roc(input.btc.closes, 5) : null;
  const qqq5 = input.qqq ? roc(input.qqq.closes, 5) : null;
  const flowStructure = {
    status: btc5 === null || qqq5 === null ? 'UNKNOWN' : Math.abs(btc5 - qqq5) > 5 ? 'PASSIVE GAP' : 'ALIGNED',
    btcReturn5: btc5,
    qqqReturn5: qqq5,
  };

  const qqq20 = input.qqq ? roc(input.qqq.closes, 20) : null;
  const xlp20 = input.xlp ? roc(input.xlp.closes, 20) : null;
  const macroRegime = { status: qqq20 === null || xlp20 === null ? 'UNKNOWN' : qqq20 > xlp20 ? 'RISK-ON' : 'DEFENSIVE', qqqRoc20: qqq20, xlpRoc20: xlp20 };

  const btcCloses = input.btc?.closes ?? [];
  const btcPrice = btcCloses.at(-1) ?? null;
  const sma50 = btcCloses.length >= 50 ? round(mean(btcCloses.slice(-50)), 2) : null;
  const last30 = btcCloses.slice(-30);
  const vol30 = (input.btc?.volumes ?? []).slice(-30);
  const volSum = vol30.reduce((a, b) => a + b, 0);
  const vwap = volSum > 0 ? round(last30.reduce((a, c, i) => a + c * (vol30[i] ?? 0), 0) / volSum, 2) : null;
  let trend = 'UNKNOWN';
  if (btcPrice !== null && sma50 !== null && vwap !== null) {
    trend = btcPrice > sma50 && btcPrice > vwap ? 'BULLISH' : btcPrice < sma50 && btcPrice < vwap ? 'BEARISH' : 'NEUTRAL';
  }
  const technicalTrend = { status: trend, btcPrice, sma50, vwap30d: vwap, sparkline: last30 };

  const rates = input.hashRates ?? [];
  const hashChange = rates.length >= 2 && rates[0] > 0 ? round(((rates.at(-1)! - rates[0]) / rates[0]) * 100, 2) : null;
  const hashRate = { status: hashChange === null ? 'UNKNOWN' : hashChange > 3 ? 'GROWING' : hashChange < -3 ? 'DECLINING' : 'STABLE', change30d: hashChange };
  // Hashprice model: miners stay profitable while the price outgrows the hash rate.
  const btc30 = input.btc ? roc(input.btc.closes, 30) : null;
  const miningCost = {
    status: hashChange === null || btc30 === null ? 'UNKNOWN' : btc30 >= hashChange ? 'PROFITABLE' : 'SQUEEZE',
    btcChange30d: btc30,
  };

  const fg = input.fearGreed;
  const fearGreed = fg
    ? { status: fg.classification.toUpperCase(), value: Math.max(0, Math.min(100, fg.value)), history: fg.history }
    : { status: 'UNKNOWN', value: null, history: [] as number[] };

  const signals = { liquidity, flowStructure, macroRegime, technicalTrend, hashRate, miningCost, fearGreed };
  const BULLISH = new Set(['NORMAL', 'ALIGNED', 'RISK-ON', 'BULLISH', 'GROWING', 'PROFITABLE', 'GREED', 'EXTREME GREED']);
  const known = Object.values(signals).filter((s) => s.status !== 'UNKNOWN');
  const bullishCount = known.filter((s) => BULLISH.has(s.status)).length;
  return {
    timestamp: new Date(now).toISOString(),
    verdict: known.length === 0 ? 'UNKNOWN' : bullishCount / known.length >= 0.57 ? 'BUY' : 'CASH',
    bullishCount,
    totalCount: known.length,
    unavailable: known.length === 0,
    signals,
    meta: { qqqSparkline: input.qqq?.closes.slice(-30) ?? [] },
  };
}

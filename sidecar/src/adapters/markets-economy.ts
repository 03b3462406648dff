// The market, prediction, economy, trade and supply-chain adapters, registered together.
import { bisAdapter } from './bis';
import { coingeckoAdapter } from './coingecko';
import { eiaAdapter } from './eia';
import { finnhubAdapter } from './finnhub';
import { fredAdapter } from './fred';
import { marketChartsAdapter } from './market-charts';
import { polymarketAdapter } from './polymarket';
import type { AdapterFactory } from './registry';
import { supplyChainAdapter } from './supply-chain';
import { worldBankAdapter } from './world-bank';
import { wtoAdapter } from './wto';

export const MARKETS_ECONOMY_ADAPTERS: AdapterFactory[] = [
  finnhubAdapter, marketChartsAdapter, coingeckoAdapter, polymarketAdapter, fredAdapter, eiaAdapter, bisAdapter,
  worldBankAdapter, wtoAdapter, supplyChainAdapter,
];

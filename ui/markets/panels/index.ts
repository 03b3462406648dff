// The market panels as one chunk, loaded when the first of them comes into view.
export { EconomicPanel } from './economic-panel';
export { GccInvestmentsPanel } from './gcc-panel';
export { EtfFlowsPanel, StablecoinsPanel } from './fund-panels';
export { GulfEconomiesPanel } from './gulf-panel';
export { MacroSignalsPanel } from './macro-signals-panel';
export { PREDICTIONS_INFO, PredictionsPanel } from './predictions-panel';
export { CommoditiesPanel, CryptoPanel, HeatmapPanel, MarketsPanel } from './quote-panels';
export { SupplyChainPanel } from './supply-chain-panel';
export { TechReadinessPanel } from './tech-readiness-panel';
export { TradePolicyPanel } from './trade-panel';
export { GULF_INVESTMENTS } from '../../map/datasets/gulf-investments';

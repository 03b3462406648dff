// The GCC investments browser's filtering, sorting and labels over the Gulf investments dataset. Pure.
import type { GulfInvestment } from '../map/datasets/gulf-investments';

export interface GccFilters {
  country: string;
  sector: string;
  entity: string;
  status: string;
  search: string;
}

export type GccSortKey = 'assetName' | 'investmentUSD' | 'targetCountry' | 'yearAnnounced';

export const SECTOR_LABELS: Record<string, string> = {
  ports: 'Ports', pipelines: 'Pipelines', energy: 'Energy', datacenters: 'Data Centers', airports: 'Airports', railways: 'Railways',
  telecoms: 'Telecoms', water: 'Water', logistics: 'Logistics', mining: 'Mining', 'real-estate': 'Real Estate', manufacturing: 'Manufacturing',
};

export const STATUS_COLORS: Record<string, string> = {
  operational: '#22c55e', 'under-construction': '#f59e0b', announced: '#60a5fa', rumoured: '#a78bfa', cancelled: '#ef4444',
};
export const statusColor = (status: string): string => STATUS_COLORS[status] ?? '#6b7280';

export function matchesFilters(r: GulfInvestment, f: GccFilters): boolean {
  if (f.country !== 'ALL' && r.investingCountry !== f.country) return false;
  if (f.sector !== 'ALL' && r.sector !== f.sector) return false;
  if (f.entity !== 'ALL' && r.investingEntity !== f.entity) return false;
  if (f.status !== 'ALL' && r.status !== f.status) return false;
  const q = f.search.trim().toLowerCase();
  return !q || [r.assetName, r.targetCountry, r.description].some((t) => (t ?? '').toLowerCase().includes(q));
}

/** Values compare as they are; missing ones as empty text. */
export function sortInvestments(rows: readonly GulfInvestment[], key: GccSortKey, ascending: boolean): GulfInvestment[] {
  const value = (r: GulfInvestment): string | number => r[key] ?? '';
  return [...rows].sort((a, b) => {
    const x = value(a);
    const y = value(b);
    const c = typeof x === 'number' && typeof y === 'number' ? x - y : String(x).localeCompare(String(y));
    return ascending ? c : -c;
  });
}

/** Millions of US dollars: "$120B" from 100 000, "$1.5B" from 1 000, "$850M" below, "Undisclosed" when missing. */
export function formatInvestment(millions: number | undefined): string {
  if (typeof millions !== 'number' || !Number.isFinite(millions)) return 'Undisclosed';
  if (millions >= 100_000) return `$${Math.round(millions / 1000)}B`;
  if (millions >= 1000) return `$${(millions / 1000).toFixed(1)}B`;
  return `$${millions.toLocaleString('en-US')}M`;
}

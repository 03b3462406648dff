// JSON and CSV exports of the dashboard's current data.
import type { AppContext, ClusteredEventLike, MarketQuoteLike, NewsItemLike, PredictionMarketLike } from './app-context';

export interface ExportRecord {
  news: Array<ClusteredEventLike | NewsItemLike>;
  markets: MarketQuoteLike[];
  predictions: PredictionMarketLike[];
  timestamp: number;
}

export function buildExportRecord(ctx: Pick<AppContext, 'latestClusters' | 'allNews' | 'latestMarkets' | 'latestPredictions'>, now = Date.now()): ExportRecord {
  return {
    news: ctx.latestClusters.length > 0 ? ctx.latestClusters : ctx.allNews,
    markets: ctx.latestMarkets,
    predictions: ctx.latestPredictions,
    timestamp: now,
  };
}

export function exportFileName(extension: 'json' | 'csv', now = new Date()): string {
  return `orvane-${now.toISOString().replace(/[:.]/g, '-')}.${extension}`;
}

/**
 * One CSV field, always quoted with inner quotes doubled. Text starting with "=", "+", "-", "@", a tab or a
 * carriage return gets a leading apostrophe so a spreadsheet shows it instead of running it as a formula.
 */
export function csvField(value: unknown): string {
  let text = value === null || value === undefined ? '' : String(value);
  if (typeof value === 'string' && /^[=+\-@\t\r]/.test(text)) text = `'${text}`;
  return `"${text.replace(/"/g, '""')}"`;
}

function isoTime(value: unknown): string {
  if (value === null || value === undefined || value === '') return '';
  const date = value instanceof Date ? value : new Date(value as string | number);
  return Number.isNaN(date.getTime()) ? '' : date.toISOString();
}

function isCluster(entry: ClusteredEventLike | NewsItemLike): entry is ClusteredEventLike {
  return typeof (entry as ClusteredEventLike).primaryTitle === 'string';
}

export function toCsv(record: ExportRecord): string {
  const lines: string[] = [];
  const row = (fields: unknown[]) => lines.push(fields.map(csvField).join(','));
  if (record.news.length > 0) {
    lines.push('=== NEWS ===', 'Title,Source,Link,Published,IsAlert');
    for (const entry of record.news) {
      if (isCluster(entry)) row([entry.primaryTitle, entry.primarySource, entry.primaryLink, isoTime(entry.lastUpdated), String(Boolean(entry.isAlert))]);
      else row([entry.title, entry.source, entry.link, isoTime(entry.pubDate), String(Boolean(entry.isAlert))]);
    }
    lines.push('');
  }
  if (record.markets.length > 0) {
    lines.push('=== MARKETS ===', 'Symbol,Name,Price,Change');
    for (const m of record.markets) row([m.symbol, m.name ?? '', m.price ?? '', m.change ?? '']);
    lines.push('');
  }
  if (record.predictions.length > 0) {
    lines.push('=== PREDICTIONS ===', 'Title,Yes Price,Volume');
    for (const p of record.predictions) row([p.title, p.yesPrice ?? '', p.volume ?? '']);
    lines.push('');
  }
  return lines.join('\n');
}

export function toJson(record: ExportRecord): string {
  return JSON.stringify(record, null, 2);
}

/** Offers a blob as a file download; the address is freed once the download has had time to start. */
export function downloadBlob(blob: Blob, fileName: string, revokeAfterMs = 1000): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), revokeAfterMs);
}

/** Offers text as a file download. */
export function downloadText(text: string, fileName: string, type: string): void {
  downloadBlob(new Blob([text], { type }), fileName);
}

import { describe, expect, it } from 'vitest';
import { buildExportRecord, csvField, exportFileName, toCsv, toJson } from './data-export';

describe('csvField', () => {
  it.each([
    ['plain', '"plain"'],
    ['say "hi", ok', '"say ""hi"", ok"'],
    ['line\nbreak', '"line\nbreak"'],
    ['=HYPERLINK("http://x")', '"\'=HYPERLINK(""http://x"")"'],
    ['+1 rally', '"\'+1 rally"'],
    ['-2 drop', '"\'-2 drop"'],
    ['@SUM(A1)', '"\'@SUM(A1)"'],
    ['\tcmd', '"\'\tcmd"'],
    ['\rcmd', '"\'\rcmd"'],
    [-1.25, '"-1.25"'],
    [null, '""'],
    [undefined, '""'],
  ])('%j → %s', (value, expected) => expect(csvField(value)).toBe(expected));
});

describe('exports', () => {
  const base = { allNews: [], latestClusters: [], latestMarkets: [], latestPredictions: [] };

  it('prefers stories over headlines and writes the three sections', () => {
    const record = buildExportRecord({
      ...base,
      allNews: [{ title: 'ignored', source: 's', link: 'l' }],
      latestClusters: [{ primaryTitle: 'Quake, "large"', primarySource: 'Reuters', primaryLink: 'https://r/x', lastUpdated: Date.UTC(2026, 0, 2), isAlert: true }],
      latestMarkets: [{ symbol: 'SPX', name: 'S&P 500', price: 5000, change: -1.5 }, { symbol: 'X', name: 'No price' }],
      latestPredictions: [{ title: 'Will it?', yesPrice: 42 }],
    }, 1000);
    expect(toCsv(record).split('\n')).toEqual([
      '=== NEWS ===', 'Title,Source,Link,Published,IsAlert',
      '"Quake, ""large""","Reuters","https://r/x","2026-01-02T00:00:00.000Z","true"', '',
      '=== MARKETS ===', 'Symbol,Name,Price,Change', '"SPX","S&P 500","5000","-1.5"', '"X","No price","",""', '',
      '=== PREDICTIONS ===', 'Title,Yes Price,Volume', '"Will it?","42",""', '',
    ]);
    expect(JSON.parse(toJson(record)).timestamp).toBe(1000);
  });

  it('headlines with missing or bad dates, and empty sections left out', () => {
    const record = buildExportRecord({ ...base, allNews: [{ title: 'A', source: 'S', link: 'L' }, { title: 'B', source: 'S', link: 'L', pubDate: 'garbage' }] });
    expect(toCsv(record)).toBe('=== NEWS ===\nTitle,Source,Link,Published,IsAlert\n"A","S","L","","false"\n"B","S","L","","false"\n');
    expect(toCsv(buildExportRecord(base))).toBe('');
  });

  it('file names replace colons and dots', () => {
    expect(exportFileName('csv', new Date(Date.UTC(2026, 4, 6, 7, 8, 9, 10)))).toBe('orvane-2026-05-06T07-08-09-010Z.csv');
  });
});

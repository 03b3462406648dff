// The country story: what the brief knows about a country, drawn as a tall 1080 × 1920 card for saving or
// sharing. Sections without data are left out. Text is drawn on a canvas, so nothing here is markup.
import { cutText } from './brief-logic';

export interface CountryStory {
  countryCode: string;
  countryName: string;
  cii: { score: number; level: string; trend: string; change24h: number; components: Record<string, number> } | null;
  news: { title: string; threatLevel: string }[];
  markets: { title: string; yesPrice: number }[];
  threats: { critical: number; high: number; medium: number; categories: string[] };
  signals: Record<string, number>;
  theater: StoryTheater | null;
  convergence: { score: number; signalTypes: string[]; regionalDescriptions: string[] } | null;
}

export interface StoryTheater {
  theaterName: string; postureLevel: string; totalAircraft: number; totalVessels: number;
  fighters: number; tankers: number; awacs: number; strikeCapable: boolean;
}

/** A theater posture as the focal pass keeps it; the counts a lighter record lacks read as 0. */
export type TheaterLike = { theaterName?: string; shortName?: string; targetNation?: string | null; postureLevel?: string } & Partial<Record<'totalAircraft' | 'totalVessels' | 'fighters' | 'tankers' | 'awacs', number>> & { strikeCapable?: boolean };

export const LEVEL_COLORS: Readonly<Record<string, string>> = { critical: '#ef4444', high: '#f97316', elevated: '#eab308', normal: '#22c55e', low: '#3b82f6' };
export const THREAT_COLORS: Readonly<Record<string, string>> = { critical: '#ef4444', high: '#f97316', medium: '#eab308', low: '#22c55e', info: '#3b82f6' };
const THREAT_WEIGHT: Readonly<Record<string, number>> = { critical: 4, high: 3, medium: 2, low: 1, info: 0 };

export interface StoryInput {
  code: string; name: string;
  cii: CountryStory['cii'];
  headlines: readonly { title: string; threatLevel?: string; category?: string }[];
  markets: readonly { title: string; yesPrice: number }[];
  signals: Record<string, number>;
  postures?: readonly TheaterLike[];
  convergence?: CountryStory['convergence'];
}

const wholeCount = (n: unknown) => (typeof n === 'number' && Number.isFinite(n) ? Math.max(0, Math.round(n)) : 0);

/** The theater aimed at this country (by name) or named for its code. */
export function theaterFor(postures: readonly TheaterLike[], code: string, name: string): StoryTheater | null {
  const p = postures.find((t) => (t.targetNation && t.targetNation === name) || t.shortName === code);
  if (!p) return null;
  return {
    theaterName: p.theaterName ?? p.shortName ?? '', postureLevel: p.postureLevel ?? 'normal', totalAircraft: wholeCount(p.totalAircraft),
    totalVessels: wholeCount(p.totalVessels), fighters: wholeCount(p.fighters), tankers: wholeCount(p.tankers), awacs: wholeCount(p.awacs), strikeCapable: p.strikeCapable === true,
  };
}

export function buildCountryStory(input: StoryInput): CountryStory {
  const level = (h: { threatLevel?: string }) => h.threatLevel ?? 'info';
  const news = [...input.headlines].sort((a, b) => (THREAT_WEIGHT[level(b)] ?? 0) - (THREAT_WEIGHT[level(a)] ?? 0)).slice(0, 5)
    .map((h) => ({ title: h.title, threatLevel: level(h) }));
  const count = (l: string) => input.headlines.filter((h) => level(h) === l).length;
  const categories = [...new Set(input.headlines.map((h) => h.category).filter((c): c is string => !!c && c !== 'general'))];
  return {
    countryCode: input.code, countryName: input.name, cii: input.cii, news,
    markets: input.markets.slice(0, 4).map((m) => ({ title: m.title, yesPrice: m.yesPrice })),
    threats: { critical: count('critical'), high: count('high'), medium: count('medium'), categories },
    signals: { ...input.signals },
    theater: theaterFor(input.postures ?? [], input.code, input.name),
    convergence: input.convergence && input.convergence.signalTypes.length ? input.convergence : null,
  };
}

const W = 1080;
const H = 1920;
const M = 72;
const FONT = 'system-ui, "DejaVu Sans", sans-serif';

/** Draws the card; the canvas is returned for the caller to encode. */
export function drawCountryStory(story: CountryStory, today = new Date()): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = W;
  canvas.height = H;
  const g = canvas.getContext('2d');
  if (!g) throw new Error('No 2D canvas');
  g.fillStyle = '#0b0f17';
  g.fillRect(0, 0, W, H);
  let y = M;
  const text = (s: string, x: number, size: number, color = '#e5e7eb', weight = 'normal') => {
    g.font = `${weight} ${size}px ${FONT}`;
    g.fillStyle = color;
    g.fillText(cutText(s, 90), x, y);
  };
  const section = (title: string) => { y += 70; text(title, M, 30, '#9ca3af', 'bold'); y += 50; };
  // sections come in order of importance; one that would run into the footer is left out with the rest
  const room = () => y < H - 420;

  y += 30;
  text('◉ ORVANE', M, 34, '#60a5fa', 'bold');
  g.textAlign = 'right';
  text(today.toISOString().slice(0, 10), W - M, 30, '#9ca3af');
  g.textAlign = 'left';
  y += 130;
  text(story.countryName.toUpperCase(), M, 96, '#ffffff', 'bold');
  y += 60;
  text(story.countryCode, M, 36, '#9ca3af');

  if (story.cii) {
    const c = story.cii;
    const color = LEVEL_COLORS[c.level] ?? '#9ca3af';
    y += 120;
    text(`${Math.round(c.score)}/100`, M, 110, color, 'bold');
    const change = Math.round(c.change24h);
    text(`${change >= 0 ? '+' : ''}${change} 24h`, M + 520, 40, change > 0 ? '#ef4444' : change < 0 ? '#22c55e' : '#9ca3af');
    y += 60;
    text(`${c.level.toUpperCase()} · ${c.trend.toUpperCase()}`, M, 34, color, 'bold');
    y += 30;
    g.fillStyle = '#1f2937';
    g.fillRect(M, y, W - 2 * M, 18);
    g.fillStyle = color;
    g.fillRect(M, y, ((W - 2 * M) * Math.max(0, Math.min(100, c.score))) / 100, 18);
    y += 40;
    for (const [name, value] of Object.entries(c.components)) { y += 46; text(`${name}: ${Math.round(value)}`, M, 32); }
  }
  const active = Object.entries(story.signals).filter(([, n]) => n > 0);
  if (active.length && room()) {
    section('ACTIVE SIGNALS');
    for (const [name, n] of active.slice(0, 8)) { text(`${n} ${name.replace(/_/g, ' ')}`, M, 32); y += 44; }
  }
  if (story.convergence && room()) {
    section('SIGNAL CONVERGENCE');
    text(`${Math.round(story.convergence.score)}/100 convergence`, M, 34, '#f97316', 'bold');
    y += 46;
    text(story.convergence.signalTypes.join(', '), M, 30);
    for (const line of story.convergence.regionalDescriptions.slice(0, 2)) { y += 44; text(line, M, 28, '#9ca3af'); }
  }
  if (story.news.length && room()) {
    section('TOP HEADLINES');
    for (const n of story.news) {
      g.fillStyle = THREAT_COLORS[n.threatLevel] ?? THREAT_COLORS.info!;
      g.fillRect(M, y - 24, 10, 30);
      text(n.title, M + 26, 30);
      y += 48;
    }
  }
  if (story.theater && room()) {
    const p = story.theater;
    section('MILITARY POSTURE');
    text(`${p.theaterName} · ${p.postureLevel.toUpperCase()}`, M, 32, LEVEL_COLORS[p.postureLevel] ?? '#e5e7eb', 'bold');
    y += 46;
    text(`✈ ${p.totalAircraft} aircraft   ⚓ ${p.totalVessels} vessels`, M, 30);
    y += 44;
    text(`${p.fighters} fighters · ${p.tankers} tankers · ${p.awacs} AWACS`, M, 28, '#9ca3af');
    if (p.strikeCapable) { y += 44; text('⚠ STRIKE CAPABLE', M, 30, '#ef4444', 'bold'); }
  }
  if (story.markets.length && room()) {
    section('PREDICTION MARKETS');
    for (const m of story.markets) { text(`${Math.round(m.yesPrice)}% · ${m.title}`, M, 30); y += 46; }
  }
  const t = story.threats;
  if (t.critical + t.high + t.medium > 0 && room()) {
    section('THREAT BREAKDOWN');
    text(`${t.critical} critical · ${t.high} high · ${t.medium} medium`, M, 32);
    if (t.categories.length) { y += 46; text(t.categories.map((c) => c[0]!.toUpperCase() + c.slice(1)).join(', '), M, 30, '#9ca3af'); }
  }
  y = H - 110;
  text('Orvane · orvane.app', M, 30, '#9ca3af', 'bold');
  y += 44;
  text('Real-time global intelligence monitoring', M, 26, '#6b7280');
  return canvas;
}

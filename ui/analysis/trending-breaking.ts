// Breaking alerts: from each batch of fresh headlines, the most severe critical or high headline of a
// trustworthy source becomes one banner alert; civil-defence sirens raise the same banner. Ids are remembered
// for 30 minutes and alerts are spaced by a 60-second cool-down that only an escalation to critical skips.
// Pure: time and settings are injected, the raised alerts are returned for the caller to dispatch.
import type { NewsItem } from '../news/types';

export const BREAKING_SETTINGS_KEY = 'ov-breaking-alerts-v1';
/** Window event sent after this window changed the stored settings (a storage event only reaches other windows). */
export const BREAKING_SETTINGS_EVENT = 'ov:breaking-settings-changed';

export interface BreakingAlertSettings {
  enabled: boolean;
  soundEnabled: boolean;
  desktopNotificationsEnabled: boolean;
  sensitivity: 'critical-and-high' | 'critical-only';
}

export const DEFAULT_BREAKING_SETTINGS: Readonly<BreakingAlertSettings> = Object.freeze({
  enabled: true, soundEnabled: true, desktopNotificationsEnabled: true, sensitivity: 'critical-and-high',
});

export interface BreakingAlert {
  id: string;
  headline: string;
  source: string;
  link?: string;
  threatLevel: 'critical' | 'high';
  timestamp: Date;
  origin: 'rss_alert' | 'oref_siren';
}

export interface SirenAlert { id?: string; cat?: string | number; title?: string; alertDate?: string | number; data?: string[] }

/** Document event the sirens panel sends with each live answer that holds alerts (`detail`: the alerts, in English where known). */
export const SIREN_ALERTS_EVENT = 'ov:siren-alerts';

const MEMORY_MS = 30 * 60_000;
const COOLDOWN_MS = 60_000;
/** Oldest headline that is still news. */
export const MAX_AGE_MS = 15 * 60_000;
/** Feeds whose clocks run a little fast are still accepted; a date further ahead is not believed. */
export const MAX_AHEAD_MS = 5 * 60_000;

export function normalizeBreakingSettings(raw: unknown): BreakingAlertSettings {
  const r = raw && typeof raw === 'object' && !Array.isArray(raw) ? (raw as Record<string, unknown>) : {};
  const bool = (k: keyof BreakingAlertSettings) => (typeof r[k] === 'boolean' ? (r[k] as boolean) : DEFAULT_BREAKING_SETTINGS[k] as boolean);
  return {
    enabled: bool('enabled'),
    soundEnabled: bool('soundEnabled'),
    desktopNotificationsEnabled: bool('desktopNotificationsEnabled'),
    sensitivity: r.sensitivity === 'critical-only' ? 'critical-only' : 'critical-and-high',
  };
}

/** 32-bit string hash (h = h × 31 + code, wrapping), absolute value in base 36. */
export function hashString(text: string): string {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return Math.abs(h).toString(36);
}

function hostOf(link: string | undefined): string {
  try {
    return link ? new URL(link).hostname : '';
  } catch {
    return '';
  }
}

/** The alert id of a headline. Letters of every script count, so two Cyrillic or Arabic titles never share one. */
export function alertIdOf(title: string, source: string, link?: string): string {
  const normalised = title.toLowerCase().replace(/[^\p{L}\p{N}_\s]/gu, '').trim().slice(0, 80);
  return hashString(`${normalised}|${source}|${hostOf(link)}`);
}

export interface BreakingDeps {
  now(): number;
  settings(): BreakingAlertSettings;
  tierOf(item: NewsItem): number;
}

export class BreakingAlerts {
  private readonly raised = new Map<string, number>();
  private lastAt = -Infinity;
  private lastLevel: 'critical' | 'high' | null = null;

  constructor(private readonly deps: BreakingDeps) {}

  /** The alert to raise for this batch, or null. */
  check(items: readonly NewsItem[]): BreakingAlert | null {
    const settings = this.deps.settings();
    if (!settings.enabled) return null;
    const now = this.deps.now();
    let best: NewsItem | null = null;
    for (const item of items) {
      const level = item.threat?.level;
      if (!item.isAlert || (level !== 'critical' && level !== 'high')) continue;
      if (settings.sensitivity === 'critical-only' && level !== 'critical') continue;
      const at = item.pubDate instanceof Date ? item.pubDate.getTime() : NaN;
      if (!Number.isFinite(at) || now - at > MAX_AGE_MS || at - now > MAX_AHEAD_MS) continue;
      if (item.threat!.source === 'keyword' && this.deps.tierOf(item) >= 3) continue;
      if (this.recentlyRaised(alertIdOf(item.title, item.source, item.link), now)) continue;
      if (!best) best = item;
      else if (level === 'critical' && best.threat!.level !== 'critical') best = item;
      else if (level === best.threat!.level && at > best.pubDate.getTime()) best = item;
    }
    if (!best) return null;
    const level = best.threat!.level as 'critical' | 'high';
    if (now - this.lastAt < COOLDOWN_MS && !(level === 'critical' && this.lastLevel !== 'critical')) return null;
    const id = alertIdOf(best.title, best.source, best.link);
    this.remember(id, now, level);
    return {
      id, headline: best.title, source: best.source, ...(best.link ? { link: best.link } : {}),
      threatLevel: level, timestamp: best.pubDate, origin: 'rss_alert',
    };
  }

  /** One banner alert for the current sirens, unless the same set was raised in the last 30 minutes. */
  sirens(alerts: readonly SirenAlert[]): BreakingAlert | null {
    if (!this.deps.settings().enabled || alerts.length === 0) return null;
    const now = this.deps.now();
    const first = alerts[0]!;
    const areas = alerts.flatMap((a) => (Array.isArray(a.data) ? a.data.filter((d) => typeof d === 'string') : []));
    let headline = first.title?.trim() || 'Siren alert';
    if (areas.length) headline += ` — ${areas.slice(0, 3).join(', ')}${areas.length > 3 ? ` +${areas.length - 3} areas` : ''}`;
    const keys = alerts.map((a) => a.id ?? `${a.cat ?? ''}|${a.title ?? ''}|${a.alertDate ?? ''}`).sort();
    const id = `oref:${hashString(keys.join(','))}`;
    if (this.recentlyRaised(id, now)) return null;
    this.remember(id, now, 'critical');
    return { id, headline, source: 'OREF Pikud HaOref', threatLevel: 'critical', timestamp: new Date(now), origin: 'oref_siren' };
  }

  reset(): void {
    this.raised.clear();
    this.lastAt = -Infinity;
    this.lastLevel = null;
  }

  private recentlyRaised(id: string, now: number): boolean {
    const at = this.raised.get(id);
    return at !== undefined && now - at < MEMORY_MS;
  }

  private remember(id: string, now: number, level: 'critical' | 'high'): void {
    for (const [key, at] of this.raised) if (now - at >= MEMORY_MS) this.raised.delete(key);
    this.raised.set(id, now);
    this.lastAt = now;
    this.lastLevel = level;
  }
}

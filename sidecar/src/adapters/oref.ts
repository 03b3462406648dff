// Civil-defence alerts from the Home Front Command's public alert files (no key): the current alert (an
// empty body when there is none) and the alert history, whose times are Israel local time. The interface
// translates the Hebrew texts. A failed fetch answers the error "alert feed unavailable" so the interface
// can keep its last alerts marked stale instead of showing "no sirens".
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/oref-alerts';
export const FEED_UNAVAILABLE = 'alert feed unavailable';
const HEADERS = { referer: 'https://www.oref.org.il/', 'x-requested-with': 'XMLHttpRequest', accept: 'application/json' };
const DAY_MS = 86_400_000;

const zoneParts = new Intl.DateTimeFormat('en-US', { timeZone: 'Asia/Jerusalem', hourCycle: 'h23', year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit', second: '2-digit' });

/** "2024-04-14 01:23:45" in Israel local time → epoch ms (0 when unreadable). */
export function israelLocalToUtc(text: string): number {
  const m = /^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2}))?/.exec(text.trim());
  if (!m) return 0;
  const asUtc = Date.UTC(+m[1]!, +m[2]! - 1, +m[3]!, +m[4]!, +m[5]!, +(m[6] ?? 0));
  // The zone's offset at that instant, found by formatting the naive instant in the zone and comparing.
  const p = Object.fromEntries(zoneParts.formatToParts(new Date(asUtc)).map((x) => [x.type, x.value]));
  const shown = Date.UTC(+p.year!, +p.month! - 1, +p.day!, +p.hour!, +p.minute!, +p.second!);
  return asUtc - (shown - asUtc);
}

/** The current-alert file: an alert object, or nothing (empty body, BOM, whitespace). */
export function parseCurrent(text: string, now: number) {
  const body = text.replace(/^\uFEFF/, '').trim();
  if (!body) return [];
  const a = recordOf(JSON.parse(body));
  const id = textOf(String(a.id ?? ''), 64);
  if (!id) return [];
  return [{ id, title: textOf(a.title, 300), data: arrayOf(a.data).map((d) => textOf(d, 200)).filter(Boolean), desc: textOf(a.desc, 500), cat: textOf(String(a.cat ?? ''), 8), alertDate: now }];
}

/** A short stable hash of a text (FNV-1a), so two titles of one minute never share an alert id. */
function textHash(text: string): string {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
  return (h >>> 0).toString(36);
}

/** History rows grouped into waves (one wave per alert minute and title), newest first. */
export function parseHistory(text: string) {
  const body = text.replace(/^\uFEFF/, '').trim();
  const rows = body ? arrayOf(JSON.parse(body)).map(recordOf) : [];
  const waves = new Map<string, { timestamp: number; alerts: { id: string; title: string; data: string[]; desc: string; alertDate: number }[] }>();
  for (const r of rows) {
    const at = israelLocalToUtc(textOf(r.alertDate, 40));
    const title = textOf(r.title, 300);
    if (!at || !title) continue;
    const minute = Math.floor(at / 60_000) * 60_000;
    const key = `${minute}|${title}`;
    const wave = waves.get(key) ?? { timestamp: minute, alerts: [] };
    const area = textOf(r.data, 200);
    const existing = wave.alerts[0];
    if (existing) { if (area && !existing.data.includes(area)) existing.data.push(area); }
    else wave.alerts.push({ id: `h-${minute}-${textHash(title)}`, title, data: area ? [area] : [], desc: '', alertDate: at });
    waves.set(key, wave);
  }
  return [...waves.values()].sort((a, b) => b.timestamp - a.timestamp);
}

export const orefAdapter: AdapterFactory = ({ config }) => {
  const oref = new Provider(
    { name: 'OREF', baseUrlEnv: 'ORVANE_OREF_BASE_URL', defaultBaseUrl: 'https://www.oref.org.il', timeoutMs: 8000, concurrency: 2, ttlMs: 8000 },
    process.env,
    config.fetchAllowOrigins,
  );
  const history = async () => parseHistory(await oref.getText('/WarningMessages/History/AlertsHistory.json', { headers: HEADERS, ttlMs: 60_000 }));

  return {
    name: 'oref',
    handlers: {
      [PATH]: async (values) => {
        const now = Date.now();
        if (values.endpoint === 'history') {
          try {
            const waves = await history();
            return { history: waves.slice(0, 50), historyCount24h: waves.filter((w) => now - w.timestamp <= DAY_MS).length };
          } catch {
            return { history: [], historyCount24h: 0, error: FEED_UNAVAILABLE, upstreamUnavailable: true };
          }
        }
        try {
          const alerts = parseCurrent(await oref.getText('/WarningMessages/alert/alerts.json', { headers: HEADERS }), now);
          const waves = await history().catch(() => null);
          return {
            configured: true, alerts, timestamp: now,
            historyCount24h: waves ? waves.filter((w) => now - w.timestamp <= DAY_MS).length : 0,
            totalHistoryCount: waves?.length ?? 0,
          };
        } catch {
          return { configured: true, alerts: [], historyCount24h: 0, totalHistoryCount: 0, timestamp: now, error: FEED_UNAVAILABLE, upstreamUnavailable: true };
        }
      },
    },
  };
};

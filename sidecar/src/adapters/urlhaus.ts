// Cyber: recent malware-distribution URLs from abuse.ch URLhaus (URLHAUS_AUTH_KEY in the Auth-Key header),
// joined with AbuseIPDB's blacklist (abuseipdb.ts) when its key is set.
// URLhaus reports its outcome in `query_status`, also inside HTTP 200: "no_results" is an empty answer, any
// other non-"ok" value (such as "unknown_auth_key") is a failure. The records carry no position.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { toBlacklistThreats } from './abuseipdb';
import { arrayOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const PATH = '/api/cyber/v1/list-cyber-threats';
type Threat = Record<string, unknown>;

export function toThreats(body: unknown) {
  const b = recordOf(body);
  const status = textOf(b.query_status, 40);
  if (status === 'no_results') return [];
  if (status !== 'ok') throw new Error(`URLhaus answered ${status || 'without a status'}`);
  return arrayOf(b.urls).map(recordOf).flatMap((u) => {
    const indicator = textOf(u.url, 2048);
    if (!indicator) return [];
    const online = u.url_status === 'online';
    return [{
      id: `urlhaus-${textOf(String(u.id ?? ''), 32)}`,
      type: 'CYBER_THREAT_TYPE_MALWARE_HOST',
      source: 'CYBER_THREAT_SOURCE_URLHAUS',
      indicator,
      indicatorType: 'url',
      host: textOf(u.host, 255),
      severity: online ? 'CRITICALITY_LEVEL_HIGH' : 'CRITICALITY_LEVEL_MEDIUM',
      firstSeenAt: utcTimeOf(textOf(u.date_added, 40).replace(/ UTC$/, 'Z').replace(' ', 'T')),
      tags: arrayOf(u.tags).map((t) => textOf(t, 40)).filter(Boolean),
    }];
  });
}

export const urlhausAdapter: AdapterFactory = ({ config, secrets }) => {
  const urlhaus = new Provider(
    { name: 'URLhaus', baseUrlEnv: 'ORVANE_URLHAUS_BASE_URL', defaultBaseUrl: 'https://urlhaus-api.abuse.ch', timeoutMs: 15_000, concurrency: 1, ttlMs: 15 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  // The free blacklist quota is a handful of calls a day: six hours of cache keeps well inside it.
  const abuseipdb = new Provider(
    { name: 'AbuseIPDB', baseUrlEnv: 'ORVANE_ABUSEIPDB_BASE_URL', defaultBaseUrl: 'https://api.abuseipdb.com/api/v2', timeoutMs: 20_000, concurrency: 1, ttlMs: 6 * 3_600_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  /** One source's threats; null when it is not configured, 'failed' when it did not answer usefully. */
  const fromSource = async (key: string | undefined, load: (key: string) => Promise<Threat[]>) => {
    if (!key) return null;
    try {
      return await load(key);
    } catch {
      return 'failed' as const;
    }
  };
  return {
    name: 'urlhaus',
    onSecretChange: (name) => {
      if (name === 'URLHAUS_AUTH_KEY') urlhaus.clearCache();
      if (name === 'ABUSEIPDB_API_KEY') abuseipdb.clearCache();
    },
    handlers: {
      // URLhaus gives the malware hosts (no position); AbuseIPDB the reported addresses placed by country.
      [PATH]: async (values) => {
        const empty = { threats: [], pagination: { nextCursor: '', totalCount: 0 } };
        const results = await Promise.all([
          fromSource(secrets.get('URLHAUS_AUTH_KEY'), async (key) => toThreats(await urlhaus.getJson('/v1/urls/recent/limit/1000/', { headers: { 'auth-key': key } }))),
          fromSource(secrets.get('ABUSEIPDB_API_KEY'), async (key) =>
            toBlacklistThreats(await abuseipdb.getJson('/blacklist?confidenceMinimum=100&limit=1000', { headers: { Key: key, Accept: 'application/json' } }))),
        ]);
        const configured = results.filter((r) => r !== null);
        if (!configured.length) return { ...empty, configured: false };
        const lists = configured.filter((r): r is Threat[] => r !== 'failed');
        if (!lists.length) return { ...empty, configured: true, upstreamUnavailable: true };
        const start = Number(values.start) || 0;
        const threats = lists.flat()
          .filter((t) => Number(t.firstSeenAt || t.lastSeenAt || 0) >= start)
          .slice(0, Number(values.pageSize) || 1000);
        return { threats, configured: true, ...(lists.length < configured.length ? { partial: true } : {}), pagination: { nextCursor: '', totalCount: threats.length } };
      },
    },
  };
};

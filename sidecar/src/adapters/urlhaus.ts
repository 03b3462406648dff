// Cyber: recent malware-distribution URLs from abuse.ch URLhaus (URLHAUS_AUTH_KEY in the Auth-Key header).
// URLhaus reports its outcome in `query_status`, also inside HTTP 200: "no_results" is an empty answer, any
// other non-"ok" value (such as "unknown_auth_key") is a failure. The records carry no position.
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const PATH = '/api/cyber/v1/list-cyber-threats';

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
  return {
    name: 'urlhaus',
    onSecretChange: (name) => {
      if (name === 'URLHAUS_AUTH_KEY') urlhaus.clearCache();
    },
    handlers: {
      [PATH]: async (values) => {
        const empty = { threats: [], pagination: { nextCursor: '', totalCount: 0 } };
        const key = secrets.get('URLHAUS_AUTH_KEY');
        if (!key) return { ...empty, configured: false };
        try {
          const start = Number(values.start) || 0;
          const threats = toThreats(await urlhaus.getJson('/v1/urls/recent/limit/1000/', { headers: { 'auth-key': key } }))
            .filter((t) => t.firstSeenAt >= start)
            .slice(0, Number(values.pageSize) || 1000);
          return { threats, configured: true, pagination: { nextCursor: '', totalCount: threats.length } };
        } catch {
          return { ...empty, configured: true, upstreamUnavailable: true };
        }
      },
    },
  };
};

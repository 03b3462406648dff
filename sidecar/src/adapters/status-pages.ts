// Infrastructure: public status of cloud, developer, communication, AI and SaaS vendors, read from their
// hosted status pages in the common status-page format (GET <page>/api/v2/status.json → status.indicator).
// A page that fails is reported as UNSPECIFIED ("unknown"), never as operational; the update time is the
// page's own (0 when it gives none).
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { recordOf, textOf, utcTimeOf } from './upstream-values';

const PATH = '/api/infrastructure/v1/list-service-statuses';

/** id, display name, status page (every page here is assumed to serve the v2 status document). */
export const STATUS_PAGES: readonly [string, string, string][] = [
  ['cloudflare', 'Cloudflare', 'https://www.cloudflarestatus.com'],
  ['vercel', 'Vercel', 'https://www.vercel-status.com'],
  ['netlify', 'Netlify', 'https://www.netlifystatus.com'],
  ['digitalocean', 'DigitalOcean', 'https://status.digitalocean.com'],
  ['render', 'Render', 'https://status.render.com'],
  ['github', 'GitHub', 'https://www.githubstatus.com'],
  ['npm', 'npm', 'https://status.npmjs.org'],
  ['docker', 'Docker', 'https://www.dockerstatus.com'],
  ['bitbucket', 'Bitbucket', 'https://bitbucket.status.atlassian.com'],
  ['circleci', 'CircleCI', 'https://status.circleci.com'],
  ['jira', 'Jira', 'https://jira-software.status.atlassian.com'],
  ['confluence', 'Confluence', 'https://confluence.status.atlassian.com'],
  ['discord', 'Discord', 'https://discordstatus.com'],
  ['zoom', 'Zoom', 'https://status.zoom.us'],
  ['anthropic', 'Anthropic', 'https://status.anthropic.com'],
  ['openai', 'OpenAI', 'https://status.openai.com'],
  ['twilio', 'Twilio', 'https://status.twilio.com'],
  ['datadog', 'Datadog', 'https://status.datadoghq.com'],
  ['sentry', 'Sentry', 'https://status.sentry.io'],
  ['supabase', 'Supabase', 'https://status.supabase.com'],
];

const STATUS_BY_INDICATOR: Record<string, string> = {
  none: 'SERVICE_OPERATIONAL_STATUS_OPERATIONAL',
  minor: 'SERVICE_OPERATIONAL_STATUS_DEGRADED',
  major: 'SERVICE_OPERATIONAL_STATUS_PARTIAL_OUTAGE',
  critical: 'SERVICE_OPERATIONAL_STATUS_MAJOR_OUTAGE',
  maintenance: 'SERVICE_OPERATIONAL_STATUS_MAINTENANCE',
};
const UNKNOWN = 'SERVICE_OPERATIONAL_STATUS_UNSPECIFIED';

export interface ServiceStatusRecord {
  id: string;
  name: string;
  status: string;
  description: string;
  updatedAt: number;
}

export function toServiceStatus(id: string, name: string, body: unknown): ServiceStatusRecord {
  const b = recordOf(body);
  const status = recordOf(b.status);
  const mapped = STATUS_BY_INDICATOR[textOf(status.indicator, 32)];
  return {
    id, name,
    status: mapped ?? UNKNOWN,
    description: mapped ? textOf(status.description, 200) : 'Status unavailable',
    updatedAt: utcTimeOf(recordOf(b.page).updated_at),
  };
}

export const statusPagesAdapter: AdapterFactory = ({ config }) => {
  // Tests point every vendor at one fixture server: <base>/<id>/api/v2/status.json.
  const override = (process.env.ORVANE_STATUS_PAGE_BASE_URL ?? '').replace(/\/+$/, '');
  const pages = new Provider(
    { name: 'Status pages', baseUrlEnv: 'ORVANE_STATUS_PAGE_BASE_URL', defaultBaseUrl: 'https://www.githubstatus.com', timeoutMs: 8000, concurrency: 6, ttlMs: 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  let last: { statuses: ServiceStatusRecord[] } | undefined;

  return {
    name: 'status-pages',
    hydration: { serviceStatuses: () => last },
    handlers: {
      [PATH]: async (values) => {
        const statuses = await Promise.all(STATUS_PAGES.map(async ([id, name, page]) => {
          try {
            return toServiceStatus(id, name, await pages.getJson(`${override ? `${override}/${id}` : page}/api/v2/status.json`));
          } catch {
            return toServiceStatus(id, name, null);
          }
        }));
        const reached = statuses.some((s) => s.status !== UNKNOWN);
        if (reached) last = { statuses };
        const wanted = String(values.status ?? '');
        const picked = wanted && wanted !== UNKNOWN ? statuses.filter((s) => s.status === wanted) : statuses;
        return reached ? { statuses: picked } : { statuses: picked, upstreamUnavailable: true };
      },
    },
  };
};

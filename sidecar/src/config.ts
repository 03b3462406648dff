// Everything the server reads from its environment, read once at start. The host sets the LOCAL_API_*
// variables; the ORVANE_* ones are for development and tests (pointing adapters at a fixture server).
import { parseOriginList } from './net/address-policy';
import { STREAM_HOSTS } from '../../ui/live/streams';

export interface ServerConfig {
  port: number;
  portFile: string | null;
  resourceDir: string | null;
  dataDir: string | null;
  mode: string;
  token: string;
  /** Catalogue file read at run time instead of the one bundled at build time. */
  feedCatalogueFile: string | null;
  /** Origins that outbound requests may reach even on loopback or private addresses (test fixtures only). */
  fetchAllowOrigins: Set<string>;
  feedTimeoutMs: number;
  feedMaxBytes: number;
  feedConcurrency: number;
  digestBudgetMs: number;
  maxRequestBodyBytes: number;
  hlsAllowedHosts: Set<string>;
  /** Upstream feed behind /api/fwdstart (the newsletter has no feed of its own at a stable address). */
  fwdstartFeedUrl: string;
}

function intFrom(value: string | undefined, fallback: number, min: number, max: number): number {
  const n = Number(value);
  return Number.isInteger(n) && n >= min && n <= max ? n : fallback;
}

export const DEFAULT_PORT = 46123;

// Hosts whose live playlists the player may stream through the local proxy: those of the interface's stream
// table (one list, so a new channel cannot be refused by a stale copy).
const DEFAULT_HLS_HOSTS = [...STREAM_HOSTS, 'cnbcplus-live.akamaized.net'];

export function readConfig(env: NodeJS.ProcessEnv = process.env): ServerConfig {
  const hlsHosts = (env.ORVANE_HLS_ALLOWED_HOSTS ?? '').split(/[,\s]+/).filter(Boolean);
  return {
    port: intFrom(env.LOCAL_API_PORT, DEFAULT_PORT, 0, 65535),
    portFile: env.LOCAL_API_PORT_FILE || null,
    resourceDir: env.LOCAL_API_RESOURCE_DIR || null,
    dataDir: env.LOCAL_API_DATA_DIR || null,
    mode: env.LOCAL_API_MODE || 'standalone',
    token: (env.LOCAL_API_TOKEN ?? '').trim(),
    feedCatalogueFile: env.ORVANE_FEED_CATALOGUE || null,
    fetchAllowOrigins: parseOriginList(env.ORVANE_FETCH_ALLOW_ORIGINS),
    feedTimeoutMs: intFrom(env.ORVANE_FEED_TIMEOUT_MS, 8000, 100, 120_000),
    feedMaxBytes: intFrom(env.ORVANE_FEED_MAX_BYTES, 4 * 1024 * 1024, 1024, 64 * 1024 * 1024),
    feedConcurrency: intFrom(env.ORVANE_FEED_CONCURRENCY, 24, 1, 256),
    digestBudgetMs: intFrom(env.ORVANE_DIGEST_BUDGET_MS, 6500, 100, 120_000),
    maxRequestBodyBytes: intFrom(env.ORVANE_MAX_BODY_BYTES, 1024 * 1024, 1024, 64 * 1024 * 1024),
    hlsAllowedHosts: new Set([...DEFAULT_HLS_HOSTS, ...hlsHosts].map((h) => h.toLowerCase())),
    fwdstartFeedUrl: env.ORVANE_FWDSTART_FEED_URL || 'https://www.fwdstart.me/feed',
  };
}

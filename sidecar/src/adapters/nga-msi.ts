// Maritime: NGA broadcast navigational warnings (active list, no key), and the cable-health estimate derived
// from them: a cable with a fault warning near its route is "fault", one with other cable work "degraded",
// every other cable "ok" with low confidence (no warning is no proof of health).
import { UNDERSEA_CABLES } from '../../../ui/map/datasets/undersea-cables';
import { cableActivity, parseIssueDate, type NavWarning } from '../../../ui/hazards/cable-activity';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, numberOf, recordOf, textOf } from './upstream-values';

const WARNINGS_PATH = '/api/maritime/v1/list-navigational-warnings';
const HEALTH_PATH = '/api/infrastructure/v1/get-cable-health';
const FEED = '/api/publications/broadcast-warn?output=json&status=active';
const AREA_NAMES: Record<string, string> = { '4': 'NAVAREA IV', '12': 'NAVAREA XII', A: 'HYDROLANT', P: 'HYDROPAC', C: 'HYDROARC' };

export function toNavWarning(raw: unknown): NavWarning | null {
  const w = recordOf(raw);
  const area = textOf(w.navArea ?? w.area, 8);
  const year = numberOf(w.msgYear ?? w.year);
  const number = numberOf(w.msgNumber ?? w.number);
  const text = textOf(w.text, 8000);
  if (!area || year === null || number === null || !text) return null;
  const subregion = textOf(w.subregion, 40);
  return {
    id: `${area}-${year}-${number}`,
    area: `${AREA_NAMES[area] ?? area}${subregion ? ` ${subregion}` : ''}`,
    text,
    issuedAt: parseIssueDate(textOf(w.issueDate, 40)) ?? 0,
    authority: textOf(w.authority, 200),
  };
}

interface CableHealth {
  status: string;
  score: number;
  confidence: number;
  lastUpdated: number;
  evidence: { source: string; summary: string; ts: number }[];
}

export function cableHealthFrom(warnings: readonly NavWarning[], now: number): Record<string, CableHealth> {
  const { advisories } = cableActivity(warnings, UNDERSEA_CABLES, now);
  const cables: Record<string, CableHealth> = {};
  for (const cable of UNDERSEA_CABLES) {
    cables[cable.id] = { status: 'CABLE_HEALTH_STATUS_OK', score: 1, confidence: 0.3, lastUpdated: now, evidence: [] };
  }
  for (const a of advisories) {
    const health = cables[a.cableId];
    if (!health) continue;
    const fault = a.severity === 'fault';
    if (fault || health.status !== 'CABLE_HEALTH_STATUS_FAULT') {
      health.status = fault ? 'CABLE_HEALTH_STATUS_FAULT' : 'CABLE_HEALTH_STATUS_DEGRADED';
      health.score = fault ? 0.2 : 0.6;
      health.confidence = 0.7;
    }
    health.lastUpdated = Math.max(health.evidence.length ? health.lastUpdated : 0, a.reported);
    health.evidence.push({ source: 'NGA', summary: a.title, ts: a.reported });
  }
  return cables;
}

export const ngaMsiAdapter: AdapterFactory = ({ config }) => {
  const nga = new Provider(
    { name: 'NGA MSI', baseUrlEnv: 'ORVANE_NGA_BASE_URL', defaultBaseUrl: 'https://msi.nga.mil', timeoutMs: 25_000, concurrency: 1, ttlMs: 30 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  const load = async (): Promise<NavWarning[]> => {
    const body = recordOf(await nga.getJson(FEED));
    if (!Array.isArray(body['broadcast-warn'])) throw new Error('NGA answered without a warning list');
    const warnings = arrayOf(body['broadcast-warn']).map(toNavWarning).filter((w): w is NavWarning => w !== null);
    return warnings.sort((a, b) => b.issuedAt - a.issuedAt);
  };

  return {
    name: 'nga-msi',
    handlers: {
      [WARNINGS_PATH]: async (values) => {
        try {
          const area = String(values.area ?? '').toUpperCase();
          const warnings = (await load()).filter((w) => !area || w.id.split('-')[0] === area || w.area.toUpperCase().startsWith(area));
          return { warnings: warnings.slice(0, Number(values.pageSize) || 1000), pagination: { nextCursor: '', totalCount: warnings.length } };
        } catch {
          return { warnings: [], pagination: { nextCursor: '', totalCount: 0 }, upstreamUnavailable: true };
        }
      },
      [HEALTH_PATH]: async () => {
        const now = Date.now();
        try {
          return { generatedAt: now, cables: cableHealthFrom(await load(), now) };
        } catch {
          return { generatedAt: now, cables: {}, upstreamUnavailable: true };
        }
      },
    },
  };
};

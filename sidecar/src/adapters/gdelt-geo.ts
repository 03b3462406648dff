// GDELT GEO 2.0: places mentioned near a query in the news of the last day, as GeoJSON points with a mention
// count and an HTML list of the articles. Errors arrive as plain text inside HTTP 200 and "nothing" as {}.
import type { Provider } from './provider';
import { arrayOf, httpUrlOf, numberOf, positionOf, recordOf, textOf } from './upstream-values';

export interface GeoMention {
  name: string;
  count: number;
  location: { latitude: number; longitude: number };
  links: string[];
}

/** Article links of a point's HTML snippet (http or https only, at most three). */
export function linksIn(html: string): string[] {
  const out: string[] = [];
  for (const m of html.matchAll(/href\s*=\s*"([^"]+)"/gi)) {
    const url = httpUrlOf(m[1]!.replace(/&amp;/g, '&'));
    if (url && !out.includes(url)) out.push(url);
    if (out.length === 3) break;
  }
  return out;
}

export function toGeoMentions(body: unknown): GeoMention[] {
  const out: GeoMention[] = [];
  for (const f of arrayOf(recordOf(body).features).map(recordOf)) {
    const geometry = recordOf(f.geometry);
    const coords = arrayOf(geometry.coordinates);
    const location = geometry.type === 'Point' ? positionOf(coords[1], coords[0]) : null;
    if (!location) continue;
    const p = recordOf(f.properties);
    const name = textOf(p.name, 200);
    if (!name) continue;
    out.push({ name, count: Math.max(1, numberOf(p.count) ?? 1), location, links: linksIn(textOf(p.html, 20_000)) });
  }
  return out;
}

export async function fetchGeoMentions(gdelt: Provider, query: string): Promise<GeoMention[]> {
  const path = `/api/v2/geo/geo?query=${encodeURIComponent(query)}&mode=PointData&format=GeoJSON&timespan=24h&maxpoints=250`;
  return toGeoMentions(await gdelt.getJson(path));
}

// Small SVG charts of the positive panels (area with line, sparkline, ring gauge), built with D3's scales and
// shape generators into plain SVG elements.
import { arc, area, line, scaleLinear } from 'd3';

const SVG = 'http://www.w3.org/2000/svg';

export function svgEl<K extends keyof SVGElementTagNameMap>(tag: K, attrs: Record<string, string | number> = {}, text?: string): SVGElementTagNameMap[K] {
  const el = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  if (text !== undefined) el.textContent = text;
  return el;
}

export interface Point { year: number; value: number }

/** Axis label of a value: thousands with "K" from 1 000, whole from 100, one decimal from 10, else two. */
export function axisValue(v: number): string {
  const a = Math.abs(v);
  if (a >= 1000) return `${(v / 1000).toFixed(a >= 10_000 ? 0 : 1)}K`;
  if (a >= 100) return v.toFixed(0);
  if (a >= 10) return v.toFixed(1);
  return v.toFixed(2);
}

/** Hover label of a value: grouped without decimals from 1 000, one decimal from 10, else two. */
export function hoverValue(v: number): string {
  const a = Math.abs(v);
  if (a >= 1000) return v.toLocaleString('en-US', { maximumFractionDigits: 0 });
  if (a >= 10) return v.toFixed(1);
  return v.toFixed(2);
}

/** An area chart with line, year and value ticks and a hover guide; `width` is the drawing width in pixels. */
export function areaChart(points: readonly Point[], colour: string, width: number, height = 90): SVGSVGElement {
  const m = { top: 8, right: 12, bottom: 24, left: 40 };
  const svg = svgEl('svg', { class: 'pp-chart', width, height, viewBox: `0 0 ${width} ${height}` });
  const years = points.map((p) => p.year);
  const values = points.map((p) => p.value);
  const lo = Math.min(...values);
  const hi = Math.max(...values);
  const pad = (hi - lo || Math.abs(hi) || 1) * 0.1;
  const x = scaleLinear().domain([Math.min(...years), Math.max(...years)]).range([m.left, width - m.right]);
  const y = scaleLinear().domain([lo - pad, hi + pad]).range([height - m.bottom, m.top]);
  svg.append(
    svgEl('path', { d: area<Point>().x((p) => x(p.year)).y0(height - m.bottom).y1((p) => y(p.value))(points as Point[]) ?? '', fill: colour, 'fill-opacity': 0.18 }),
    svgEl('path', { d: line<Point>().x((p) => x(p.year)).y((p) => y(p.value))(points as Point[]) ?? '', fill: 'none', stroke: colour, 'stroke-width': 2 }),
  );
  for (const tick of x.ticks(Math.min(5, points.length)).filter(Number.isInteger)) {
    svg.append(svgEl('text', { class: 'pp-tick', x: x(tick), y: height - 8, 'text-anchor': 'middle' }, String(tick)));
  }
  for (const tick of y.ticks(3)) svg.append(svgEl('text', { class: 'pp-tick', x: m.left - 4, y: y(tick) + 3, 'text-anchor': 'end' }, axisValue(tick)));
  const guide = svgEl('line', { class: 'pp-guide', y1: m.top, y2: height - m.bottom, stroke: colour, 'stroke-dasharray': '3 3', visibility: 'hidden' });
  const dot = svgEl('circle', { r: 3, fill: colour, visibility: 'hidden' });
  const label = svgEl('text', { class: 'pp-hover', y: m.top + 8, visibility: 'hidden' });
  svg.append(guide, dot, label);
  svg.addEventListener('mousemove', (event) => {
    const box = svg.getBoundingClientRect();
    const year = x.invert(((event.clientX - box.left) / (box.width || width)) * width);
    const nearest = points.reduce((best, p) => (Math.abs(p.year - year) < Math.abs(best.year - year) ? p : best), points[0]!);
    const px = x(nearest.year);
    for (const el of [guide, dot, label]) el.setAttribute('visibility', 'visible');
    guide.setAttribute('x1', String(px));
    guide.setAttribute('x2', String(px));
    dot.setAttribute('cx', String(px));
    dot.setAttribute('cy', String(y(nearest.value)));
    label.setAttribute('x', String(Math.min(px + 4, width - 90)));
    label.textContent = `${nearest.year}: ${hoverValue(nearest.value)}`;
  });
  svg.addEventListener('mouseleave', () => { for (const el of [guide, dot, label]) el.setAttribute('visibility', 'hidden'); });
  return svg;
}

/** A sparkline of area and line in a fixed box of units. */
export function sparkline(points: readonly Point[], colour: string, width = 280, height = 50): SVGSVGElement {
  const svg = svgEl('svg', { class: 'sparkline', viewBox: `0 0 ${width} ${height}`, preserveAspectRatio: 'none' });
  const x = scaleLinear().domain([points[0]!.year, points.at(-1)!.year]).range([2, width - 2]);
  const values = points.map((p) => p.value);
  const y = scaleLinear().domain([Math.min(...values), Math.max(...values)]).range([height - 2, 2]);
  svg.append(
    svgEl('path', { d: area<Point>().x((p) => x(p.year)).y0(height).y1((p) => y(p.value))(points as Point[]) ?? '', fill: colour, 'fill-opacity': 0.2 }),
    svgEl('path', { d: line<Point>().x((p) => x(p.year)).y((p) => y(p.value))(points as Point[]) ?? '', fill: 'none', stroke: colour, 'stroke-width': 1.5 }),
  );
  return svg;
}

/** A ring gauge (140 × 140) whose arc grows to `percent` over 1.5 s. */
export function ringGauge(percent: number, colour: string): SVGSVGElement {
  const svg = svgEl('svg', { class: 'ring-gauge', width: 140, height: 140, viewBox: '-70 -70 140 140' });
  const shape = arc<{ end: number }>().innerRadius(49).outerRadius(70).cornerRadius(4).startAngle(0).endAngle((d) => d.end);
  const full = (Math.max(0, Math.min(100, percent)) / 100) * 2 * Math.PI;
  svg.append(svgEl('path', { d: shape({ end: 2 * Math.PI }) ?? '', fill: 'rgba(127,127,127,0.18)' }));
  const value = svgEl('path', { d: shape({ end: 0 }) ?? '', fill: colour });
  svg.append(value);
  const start = performance.now();
  const step = (now: number) => {
    const t = Math.min(1, (now - start) / 1500);
    value.setAttribute('d', shape({ end: full * (1 - (1 - t) ** 3) }) ?? '');
    if (t < 1 && value.isConnected) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
  return svg;
}

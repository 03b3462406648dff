// The country brief's seven-day timeline: four lanes of events drawn with D3 (time scale, axis, dots by
// severity, a dashed "now" marker), labels shown on hover as text.
import { axisBottom, scaleBand, scaleTime, select } from 'd3';
import { getLocale, t } from '../i18n';

export type Lane = 'protest' | 'conflict' | 'natural' | 'military';
export type Severity = 'low' | 'medium' | 'high' | 'critical';
export interface TimelineEvent { timestamp: number; lane: Lane; label: string; severity: Severity }

const LANES: readonly Lane[] = ['protest', 'conflict', 'natural', 'military'];
const LANE_COLOURS: Record<Lane, string> = { protest: '#ffaa00', conflict: '#ff4444', natural: '#b478ff', military: '#64b4ff' };
const RADIUS: Record<Severity, number> = { low: 4, medium: 5, high: 7, critical: 9 };
const DAY = 86_400_000;
// Month names in the chosen language; built when drawn because the language is chosen after this module loads.
const dayFormat = () => new Intl.DateTimeFormat(getLocale(), { month: 'short', day: '2-digit' });
const momentFormat = () => new Intl.DateTimeFormat(getLocale(), { month: 'short', day: '2-digit', hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });

export function renderTimeline(container: HTMLElement, events: readonly TimelineEvent[], now = Date.now(), width = 520): void {
  const height = 200;
  const days = dayFormat();
  const moments = momentFormat();
  const m = { top: 20, right: 20, bottom: 30, left: 80 };
  container.replaceChildren();
  const svg = select(container).append('svg').attr('class', 'brief-timeline').attr('width', width).attr('height', height).attr('viewBox', `0 0 ${width} ${height}`);
  const x = scaleTime().domain([new Date(now - 7 * DAY), new Date(now)]).range([m.left, width - m.right]);
  const y = scaleBand<Lane>().domain([...LANES]).range([m.top, height - m.bottom]).padding(0.2);
  svg.append('g').attr('transform', `translate(0,${height - m.bottom})`).call(axisBottom(x).ticks(6).tickFormat((d) => days.format(d as Date)));
  const recent = events.filter((e) => e.timestamp >= now - 7 * DAY && e.timestamp <= now);
  const tip = select(container).append('div').attr('class', 'brief-timeline-tip').style('display', 'none');
  for (const lane of LANES) {
    const cy = (y(lane) ?? 0) + y.bandwidth() / 2;
    svg.append('text').attr('class', 'lane-label').attr('x', 4).attr('y', cy + 4).text(t(`modals.countryBrief.lanes.${lane}`));
    const inLane = recent.filter((e) => e.lane === lane);
    if (inLane.length === 0) {
      svg.append('text').attr('class', 'lane-empty').attr('x', m.left + 4).attr('y', cy + 4).text(t('modals.countryBrief.noEvents'));
      continue;
    }
    svg.selectAll(null).data(inLane).enter().append('circle')
      .attr('class', 'timeline-dot').attr('cx', (e) => x(new Date(e.timestamp))).attr('cy', cy)
      .attr('r', (e) => RADIUS[e.severity]).attr('fill', LANE_COLOURS[lane]).attr('fill-opacity', 0.85)
      .on('mouseenter', (_event, e) => { tip.style('display', 'block').text(`${e.label} · ${moments.format(new Date(e.timestamp))}`); })
      .on('mouseleave', () => { tip.style('display', 'none'); });
  }
  svg.append('line').attr('class', 'timeline-now').attr('x1', x(new Date(now))).attr('x2', x(new Date(now)))
    .attr('y1', m.top).attr('y2', height - m.bottom).attr('stroke', '#aaa').attr('stroke-dasharray', '4 3');
}

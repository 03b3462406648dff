// World clock benchmark: the cost of one tick for all 30 cities (local time, exchange status, day share and the
// clock text, through the panel's own module) beside the floor of the bare platform work, one formatToParts
// per city on formatters built in advance. For scale it also prints a tick that builds a formatter per call.
// Run: node bench/world-clock.bench.mjs
import { loadTsModule } from './load-ts.mjs';

const { CLOCK_CITIES, cityTime, marketStatus, dayProgress, formatClock } = await loadTsModule(`
export { CLOCK_CITIES } from './ui/clock/cities';
export { cityTime, marketStatus, dayProgress, formatClock } from './ui/clock/clock-time';
`);

const TICKS = 2000;
const REPEATS = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const OPTIONS = { hourCycle: 'h23', hour: '2-digit', minute: '2-digit', second: '2-digit', weekday: 'short', timeZoneName: 'short' };

function time(run) {
  const samples = [];
  for (let r = 0; r < REPEATS; r++) {
    const start = performance.now();
    for (let i = 0; i < TICKS; i++) run(new Date(1_796_000_000_000 + i * 1000));
    samples.push(((performance.now() - start) / TICKS) * 1000);
  }
  return median(samples);
}

let sink = 0;
const tick = (now) => {
  for (const city of CLOCK_CITIES) {
    const t = cityTime(city.timeZone, now);
    if (t) sink += (marketStatus(city, t) === 'OPEN' ? 1 : 0) + formatClock(t).length + dayProgress(t).length;
  }
};
const prebuilt = CLOCK_CITIES.map((c) => new Intl.DateTimeFormat('en-US', { ...OPTIONS, timeZone: c.timeZone }));
const floor = (now) => { for (const f of prebuilt) sink += f.formatToParts(now).length; };
const uncached = (now) => { for (const c of CLOCK_CITIES) sink += new Intl.DateTimeFormat('en-US', { ...OPTIONS, timeZone: c.timeZone }).formatToParts(now).length; };

tick(new Date()); floor(new Date()); // warm up the formatter cache and the engine
const tickUs = time(tick);
const floorUs = time(floor);
const uncachedUs = time((now) => uncached(now));
console.log(`world clock tick, ${CLOCK_CITIES.length} cities: ${tickUs.toFixed(1)} µs per tick`);
console.log(`floor (formatToParts on prebuilt formatters): ${floorUs.toFixed(1)} µs per tick`);
console.log(`ratio tick / floor: ${(tickUs / floorUs).toFixed(2)}`);
console.log(`for scale, a formatter built per city per tick: ${uncachedUs.toFixed(1)} µs (${(uncachedUs / floorUs).toFixed(1)}× floor)`);
if (sink === 0) console.log('');

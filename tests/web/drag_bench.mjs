// The browser build's cost of a real drag, as bench/drag_cpu.sh measures the
// desktop's: the pointer moved back and forth along the front face's top row
// between the centres of two neighbouring squares, ten sweeps a second at
// RATE motion events a second for SECONDS (every sweep crosses one edge and
// turns a slice), then the same with no button held, then the same drag's
// events dispatched on a blank page. The figures are the CPU time of all of
// Chromium's processes (the browser, the renderers, the GPU and utility
// processes: /proc/PID/stat of every process under this one) per crossing
// and per motion event, their ratio to the blank page's, and the page's
// main-thread busy time alone (Chrome DevTools Protocol, Performance
// .getMetrics TaskDuration).
//   node drag_bench.mjs WEB_DIR [SECONDS] [RATE]
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, onPath, click, clientPoint } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const seconds = Number(process.argv[3] || 10);
const rate = Number(process.argv[4] || 250);

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// The CPU seconds of every process under this one (Chromium's), with those
// of their children already ended (which the kernel adds to the parent).
const TICKS = 100;  // USER_HZ, the unit of /proc/PID/stat
function chromiumSeconds() {
  const parent = new Map(), ticks = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try {
      stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(pid), Number(f[1]));
    ticks.set(Number(pid), Number(f[11]) + Number(f[12]) + Number(f[13]) + Number(f[14]));
  }
  const under = (pid) => {
    for (let p = parent.get(pid); p; p = parent.get(p)) if (p === process.pid) return true;
    return false;
  };
  let sum = 0;
  for (const [pid, t] of ticks) if (under(pid)) sum += t;
  return sum / TICKS;
}

// RATE pointer moves a second for SECONDS, dispatched in the page on a timer
// between the window points pa and pb, ten sweeps a second.
const motion = ({ pa, pb, rate, seconds, button }) => new Promise((done) => {
  const steps = Math.max(1, Math.floor(rate / 10));
  const total = Math.floor(seconds * rate);
  const start = performance.now();
  let events = 0, sweeps = 0;
  function next() {
    const k = (events % steps) + 1;
    const forward = Math.floor(events / steps) % 2 === 0;
    const f = forward ? k / steps : 1 - k / steps;
    window.dispatchEvent(new PointerEvent('pointermove', {
      clientX: pa.x + (pb.x - pa.x) * f, clientY: pa.y + (pb.y - pa.y) * f,
      pointerType: 'mouse', pointerId: 1, button: -1, buttons: button ? 1 : 0, bubbles: true,
    }));
    events++;
    if (k === steps) sweeps++;
    if (events === total) {
      done({ events, sweeps, wall: (performance.now() - start) / 1000 });
      return;
    }
    setTimeout(next, Math.max(0, start + (events * 1000) / rate - performance.now()));
  }
  next();
});

// Motion between page pixels a and b, made in the page itself (pointer
// events dispatched on a timer: the DevTools input commands are far slower
// than 250 a second); returns the events, sweeps, seconds and busy ms.
async function sweep(page, cdp, a, b, button) {
  const pa = await clientPoint(page, a[0], a[1]);
  const pb = await clientPoint(page, b[0], b[1]);
  await page.mouse.move(pa.x, pa.y);
  if (button) await page.mouse.down();
  await page.waitForTimeout(500);
  const t0 = await taskSeconds(cdp), c0 = chromiumSeconds();
  const run = await page.evaluate(motion, { pa, pb, rate, seconds, button });
  await page.waitForTimeout(300);
  const busyMs = ((await taskSeconds(cdp)) - t0) * 1000, allMs = (chromiumSeconds() - c0) * 1000;
  if (button) await page.mouse.up();
  return { ...run, busyMs, allMs, pa, pb };
}

// The same motion dispatched on a blank page: what making the events costs
// the browser, which the desktop's figure (the game process only) does not
// carry.
async function dispatchOnly(context, pa, pb) {
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
    await page.setContent('<!DOCTYPE html><title>empty</title>');
    await page.waitForTimeout(500);
    const t0 = await taskSeconds(cdp), c0 = chromiumSeconds();
    const run = await page.evaluate(motion, { pa, pb, rate, seconds, button: true });
    await page.waitForTimeout(300);
    return {
      ...run,
      busyMs: ((await taskSeconds(cdp)) - t0) * 1000,
      allMs: (chromiumSeconds() - c0) * 1000,
    };
  } finally {
    await page.close();
  }
}

const chromium = await onPath('chromium', 'chromium-browser');
if (!chromium) {
  console.error('drag_bench: no chromium on PATH');
  process.exit(1);
}
const server = await serve(webDir);
const b = await launch(chromium);
try {
  const { page } = b;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.getAttribute('data-mode') === 'graphics');
  await page.waitForTimeout(1000);
  await click(page, 324, 188);  // the welcome box's OK
  await click(page, 388, 91);   // a scramble, so that every crossing turns coloured squares
  await page.waitForTimeout(1000);
  const drag = await sweep(page, cdp, [90, 150], [135, 150], true);
  const still = await sweep(page, cdp, [90, 150], [135, 150], false);
  const empty = await dispatchOnly(page.context(), drag.pa, drag.pb);
  const perCrossing = (r) => r.allMs / r.sweeps;
  console.log(`motion events/s: ${Math.round(drag.events / drag.wall)} (asked ${rate})`);
  console.log(`drag, CPU per crossing: ${perCrossing(drag).toFixed(3)} ms (${drag.sweeps} crossings)`);
  console.log(`drag, CPU per motion event: ${((drag.allMs * 1000) / drag.events).toFixed(1)} us (${drag.events} events)`);
  console.log(`no button, CPU per motion event: ${((still.allMs * 1000) / still.events).toFixed(1)} us (${still.events} events)`);
  console.log(`blank page, CPU per crossing: ${perCrossing(empty).toFixed(3)} ms (${empty.sweeps} crossings)`);
  console.log(`blank page, CPU per motion event: ${((empty.allMs * 1000) / empty.events).toFixed(1)} us (${empty.events} events)`);
  console.log(`drag against blank page: ${(perCrossing(drag) / perCrossing(empty)).toFixed(2)}`);
  console.log(`main thread, drag, CPU per crossing: ${(drag.busyMs / drag.sweeps).toFixed(3)} ms`);
  console.log(`main thread, blank page, CPU per crossing: ${(empty.busyMs / empty.sweeps).toFixed(3)} ms`);
} finally {
  await b.close();
  await server.close();
}

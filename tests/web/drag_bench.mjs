// The browser build's cost of a real drag, as bench/drag_cpu.sh measures the
// desktop's: the pointer moved back and forth along the front face's top row
// between the centres of two neighbouring squares, ten sweeps a second at
// RATE motion events a second (every sweep crosses one edge and turns a
// slice), and the same drag's events dispatched on a blank page in the same
// browser. The two pages take turns, ROUNDS turns each of SECONDS / ROUNDS
// (TORIX first in the odd rounds, the blank page first in the even ones), so
// that both meet the same load of the machine, each in the front tab while
// it is measured; then the same motion on TORIX
// with no button held. The figures are the CPU time of all of Chromium's
// processes (the browser, the renderers, the GPU and utility processes:
// /proc/PID/task/TID/schedstat of every process under this one) per crossing and per
// motion event, TORIX's against the blank page's for each round and for all
// rounds, where it went by kind of process, and the page's main-thread busy
// time alone (Chrome DevTools Protocol, Performance.getMetrics TaskDuration).
//   node drag_bench.mjs WEB_DIR [SECONDS] [RATE] [ROUNDS]
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, scrambledGame, sweeps, chromiumOrExit } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const seconds = Number(process.argv[3] || 10);
const rate = Number(process.argv[4] || 250);
const rounds = Math.max(1, Number(process.argv[5] || 5));

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// The CPU time of every process under this one (Chromium's) by kind of
// process (its --type: renderer, gpu-process, utility, zygote; or browser),
// in ms: the scheduler's nanoseconds of each of their threads
// (/proc/PID/task/TID/schedstat). A thread that ends keeps what it had at the
// last look: the turns look every 100 ms.
const threads = new Map();  // "PID/TID" -> { kind, ns }
const kinds = new Map();    // PID -> kind
function kindOf(pid) {
  if (!kinds.has(pid)) {
    let type = 'browser';
    try {
      type = readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([\w-]+)/)?.[1] || type;
    } catch { /* ended meanwhile */ }
    kinds.set(pid, type);
  }
  return kinds.get(pid);
}
let chromiumPids = [];
function findChromium() {
  const parent = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  const under = (pid) => {
    for (let p = parent.get(pid); p; p = parent.get(p)) if (p === process.pid) return true;
    return false;
  };
  chromiumPids = [...parent.keys()].filter(under);
}
function look() {
  for (const pid of chromiumPids) {
    let tids;
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;  // ended
    }
    for (const tid of tids) {
      try {
        const ns = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
        threads.set(`${pid}/${tid}`, { kind: kindOf(pid), ns });
      } catch { /* ended meanwhile */ }
    }
  }
}
function chromiumMs() {
  findChromium();
  look();
  const by = { all: 0 };
  for (const { kind, ns } of threads.values()) {
    by.all += ns / 1e6;
    by[kind] = (by[kind] || 0) + ns / 1e6;
  }
  return by;
}
// b - a for each kind.
const since = (a, b) => Object.fromEntries(Object.keys(b).map((k) => [k, b[k] - (a[k] || 0)]));

// One turn of a page, in the front tab: the motion for secs, and what it
// cost until 300 ms after its last event (the frame that shows the last
// crossing).
async function turn(page, cdp, pa, pb, secs, button) {
  // Measured as the player sees it, in the tab shown: behind another tab the
  // game's frames cost the GPU process about a third less.
  await page.bringToFront();
  await page.waitForTimeout(200);
  const t0 = await taskSeconds(cdp), c0 = chromiumMs();
  const looking = setInterval(look, 100);
  const run = await page.evaluate(sweeps, { pa, pb, rate, seconds: secs, button });
  await page.waitForTimeout(300);
  clearInterval(looking);
  const busyMs = ((await taskSeconds(cdp)) - t0) * 1000;
  return { ...run, busyMs, cpu: since(c0, chromiumMs()) };
}

// The sum of turns.
function total(runs) {
  const t = { events: 0, sweeps: 0, wall: 0, busyMs: 0, cpu: {} };
  for (const r of runs) {
    for (const k of ['events', 'sweeps', 'wall', 'busyMs']) t[k] += r[k];
    for (const [k, v] of Object.entries(r.cpu)) t.cpu[k] = (t.cpu[k] || 0) + v;
  }
  return t;
}

const perCrossing = (r) => r.cpu.all / r.sweeps;
const kindsLine = (r) => Object.entries(r.cpu).filter(([k]) => k !== 'all')
  .sort((x, y) => y[1] - x[1]).map(([k, v]) => `${k} ${(v / r.sweeps).toFixed(2)}`).join(', ');

const chromium = await chromiumOrExit('drag_bench');
const server = await serve(webDir);
const b = await launch(chromium);
try {
  const { page, context } = b;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const { pa, pb } = await scrambledGame(page, server.url);

  // The blank page, open beside the game's for the whole drag.
  const blank = await context.newPage();
  const blankCdp = await context.newCDPSession(blank);
  await blankCdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await blank.setContent('<!DOCTYPE html><title>empty</title>');

  await page.mouse.move(pa.x, pa.y);
  await page.mouse.down();
  await page.waitForTimeout(500);
  const drags = [], blanks = [];
  for (let i = 0; i < rounds; i++) {
    const torixTurn = async () => drags.push(await turn(page, cdp, pa, pb, seconds / rounds, true));
    const blankTurn = async () => blanks.push(await turn(blank, blankCdp, pa, pb, seconds / rounds, true));
    if (i % 2 === 0) {
      await torixTurn();
      await blankTurn();
    } else {
      await blankTurn();
      await torixTurn();
    }
    console.log(`round ${i + 1}: drag ${perCrossing(drags[i]).toFixed(2)} ms, blank page ` +
      `${perCrossing(blanks[i]).toFixed(2)} ms per crossing, ` +
      `${(perCrossing(drags[i]) / perCrossing(blanks[i])).toFixed(2)}`);
  }
  await page.mouse.up();
  await blank.close();
  await page.mouse.move(pa.x, pa.y);
  await page.waitForTimeout(500);
  const still = await turn(page, cdp, pa, pb, seconds, false);

  const drag = total(drags), empty = total(blanks);
  const ratios = drags.map((d, i) => perCrossing(d) / perCrossing(blanks[i])).sort((x, y) => x - y);
  console.log(`motion events/s: ${Math.round(drag.events / drag.wall)} (asked ${rate})`);
  console.log(`drag, CPU per crossing: ${perCrossing(drag).toFixed(3)} ms (${drag.sweeps} crossings)`);
  console.log(`drag, CPU per motion event: ${((drag.cpu.all * 1000) / drag.events).toFixed(1)} us (${drag.events} events)`);
  console.log(`no button, CPU per motion event: ${((still.cpu.all * 1000) / still.events).toFixed(1)} us (${still.events} events)`);
  console.log(`blank page, CPU per crossing: ${perCrossing(empty).toFixed(3)} ms (${empty.sweeps} crossings)`);
  console.log(`blank page, CPU per motion event: ${((empty.cpu.all * 1000) / empty.events).toFixed(1)} us (${empty.events} events)`);
  console.log(`drag against blank page: ${(perCrossing(drag) / perCrossing(empty)).toFixed(2)}`);
  console.log(`drag against blank page, rounds: ${ratios[0].toFixed(2)}-${ratios[ratios.length - 1].toFixed(2)}`);
  console.log(`drag, per crossing by process, ms: ${kindsLine(drag)}`);
  console.log(`blank page, per crossing by process, ms: ${kindsLine(empty)}`);
  console.log(`no button, per crossing by process, ms: ${kindsLine(still)}`);
  console.log(`main thread, drag, CPU per crossing: ${(drag.busyMs / drag.sweeps).toFixed(3)} ms`);
  console.log(`main thread, blank page, CPU per crossing: ${(empty.busyMs / empty.sweeps).toFixed(3)} ms`);
} finally {
  await b.close();
  await server.close();
}

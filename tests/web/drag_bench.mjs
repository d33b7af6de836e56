// The browser build's cost of a real drag, as bench/drag_cpu.sh measures the
// desktop's: the pointer moved back and forth along the front face's top row
// between the centres of two neighbouring squares, ten sweeps a second at
// RATE motion events a second (every sweep crosses one edge and turns a
// slice), and the same drag's events dispatched on two other pages in the
// same browser: a blank page, and the floor, a canvas like the game's whose
// only script puts, at every crossing, the rectangles that the game put for
// one crossing with the game's own (opaque) pixels, recorded from the game's
// page before the rounds, with no game, no scaler and no wake: what showing
// a crossing costs this browser at the least. After a turn of 6 s of each
// that is not counted (its figures are printed), the three take ROUNDS
// turns each of SECONDS / ROUNDS, in another order every round (the first
// at random), so that all meet the same load of the machine, each in the
// front tab while it is measured; then the same motion on TORIX with no
// button held. The figures are the CPU time of Chromium's processes
// (/proc/PID/task/TID/schedstat of every process under this one) per
// crossing and per motion event: each page's own renderer is charged to that page in every turn, the browser, GPU and
// utility processes to the page whose turn it is, and Chromium's own
// renderers to none of them. Printed are TORIX's figures against the blank
// page's and the floor's, for each round, for all rounds together and as
// the median of the rounds' ratios (which a burst of Chromium's own work in
// one turn does not move), where they went by kind of process, and the
// page's main-thread busy time alone (Chrome DevTools Protocol,
// Performance.getMetrics TaskDuration).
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

// The CPU time of every process under this one (Chromium's) and its kind
// (its --type: renderer, gpu-process, utility, zygote; or browser), in ms:
// the scheduler's nanoseconds of each of their threads
// (/proc/PID/task/TID/schedstat). A thread that ends keeps what it had at the
// last look: the turns look every 100 ms.
const threads = new Map();  // "PID/TID" -> { pid, kind, ns }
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
        threads.set(`${pid}/${tid}`, { pid, kind: kindOf(pid), ns });
      } catch { /* ended meanwhile */ }
    }
  }
}
// PID -> { kind, ms }.
function chromiumMs() {
  findChromium();
  look();
  const by = new Map();
  for (const { pid, kind, ns } of threads.values()) {
    if (!by.has(pid)) by.set(pid, { kind, ms: 0 });
    by.get(pid).ms += ns / 1e6;
  }
  return by;
}
// What each process spent from a to b.
const since = (a, b) => new Map([...b].map(([pid, { kind, ms }]) => [pid, { kind, ms: ms - (a.get(pid)?.ms || 0) }]));

// Whose a turn's CPU is: a page's own renderer is charged to that page
// whoever's turn it was (a page's work in the background lands in the
// others' turns); the browser, GPU and utility processes to the page whose
// turn it was; the renderers of none of the pages, Chromium's own (its
// top-chrome WebUI renderer), to 'other'. into: page -> { all, kind... } in
// ms.
function charge(page, spent, into, owners) {
  for (const [pid, { kind, ms }] of spent) {
    const who = owners.get(pid) || (kind === 'renderer' ? 'other' : page);
    const c = into[who] || (into[who] = { all: 0 });
    c.all += ms;
    c[kind] = (c[kind] || 0) + ms;
  }
}
// The renderer process of a page, the one that a busy loop of the page's
// shows in, is the page's.
const rendererOwner = new Map();  // PID -> page
async function ownRenderer(page, name) {
  const a = chromiumMs();
  await page.evaluate(() => {
    for (const end = performance.now() + 300; performance.now() < end;) { /* busy */ }
  });
  const [pid, { ms }] = [...since(a, chromiumMs())].filter(([, p]) => p.kind === 'renderer')
    .sort((x, y) => y[1].ms - x[1].ms)[0] || [0, { ms: 0 }];
  if (ms < 200) throw new Error(`no renderer spent the page's busy loop (at most ${ms.toFixed(0)} ms)`);
  if (rendererOwner.has(pid)) throw new Error(`the pages ${rendererOwner.get(pid)} and ${name} share a renderer`);
  rendererOwner.set(pid, name);
  return pid;
}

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
  return { ...run, busyMs, spent: since(c0, chromiumMs()) };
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

// The puts of one crossing of the game's page, each as [width, height, x,
// y, its pixels in base64] (the part of the image that was put, where a put
// names one), and its canvas's box and its size in pixels.
async function crossingPuts(page, pa, pb) {
  await page.evaluate(() => {
    const proto = CanvasRenderingContext2D.prototype, put = proto.putImageData;
    window.torixPuts = [];
    proto.putImageData = function (image, x, y, dx = 0, dy = 0, dw = image.width, dh = image.height) {
      const rows = [];
      for (let r = dy; r < dy + dh; r++) {
        rows.push(image.data.subarray((r * image.width + dx) * 4, (r * image.width + dx + dw) * 4));
      }
      let s = '';
      for (const row of rows) for (let i = 0; i < row.length; i += 8192) s += String.fromCharCode(...row.subarray(i, i + 8192));
      window.torixPuts.push([dw, dh, x + dx, y + dy, btoa(s)]);
      return put.apply(this, arguments);
    };
    window.torixPutsDone = () => { proto.putImageData = put; };
  });
  await page.evaluate(sweeps, { pa, pb, rate, seconds: 0.1, button: true });  // one sweep
  await page.waitForTimeout(300);
  return page.evaluate(() => {
    window.torixPutsDone();
    const c = document.getElementById('page'), r = c.getBoundingClientRect();
    return { puts: window.torixPuts, box: [r.left, r.top, r.width, r.height], size: [c.width, c.height] };
  });
}

// The floor page: the game's puts of a crossing, with the game's own
// pixels, replayed whenever the pointer passes the middle of the drag.
function floorPage({ puts, box, size }, pa, pb) {
  return `<!DOCTYPE html><title>floor</title>
<style>html, body { margin: 0; background: #000; overflow: hidden }
canvas { position: fixed; left: ${box[0]}px; top: ${box[1]}px; width: ${box[2]}px; height: ${box[3]}px }</style>
<canvas width="${size[0]}" height="${size[1]}"></canvas><script>
const ctx = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
const pixels = (b64) => Uint8ClampedArray.from(atob(b64), (c) => c.charCodeAt(0));
const puts = ${JSON.stringify(puts)}.map(([w, h, x, y, b64]) => [new ImageData(pixels(b64), w, h), x, y]);
const mx = ${(pa.x + pb.x) / 2}, my = ${(pa.y + pb.y) / 2}, dx = ${pb.x - pa.x}, dy = ${pb.y - pa.y};
let side = 0;
window.addEventListener('pointermove', (e) => {
  const now = (e.clientX - mx) * dx + (e.clientY - my) * dy > 0 ? 1 : -1;
  if (side && now !== side) for (const [image, x, y] of puts) ctx.putImageData(image, x, y);
  side = now;
});
</script>`;
}

// Chromium's own work after its start (about 0.1 s of its browser process
// and its top-chrome WebUI renderer at about 30 s and again at about 40 s)
// is over before the rounds begin; what its browser process does 60 to 70 s
// after the start falls in a round, on another page in every run.
const SETTLED_MS = 45000;
// Each page's turn before the rounds, not counted.
const WARM_S = 6;

const chromium = await chromiumOrExit('drag_bench');
const server = await serve(webDir);
const launchedAt = Date.now();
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
  const crossing = await crossingPuts(page, pa, pb);
  if (!crossing.puts.length) throw new Error('the recorded crossing put nothing on the canvas');
  for (const [w, h, , , b64] of crossing.puts) {
    const px = Buffer.from(b64, 'base64');
    if (px.length !== w * h * 4) throw new Error(`a recorded put of ${w} x ${h} has ${px.length} bytes`);
    for (let i = 3; i < px.length; i += 4) if (px[i] !== 255) throw new Error('the game put a pixel that is not opaque');
  }
  const floor = await context.newPage();
  const floorCdp = await context.newCDPSession(floor);
  await floorCdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await floor.setContent(floorPage(crossing, pa, pb));

  // The three take turns in another order every round, the six orders one
  // after the other from one chosen at random, so that Chromium's work at
  // fixed times after its start (its browser process, 60 to 70 s on) falls
  // on another page's turn in every run. Each page has a turn first that is
  // not counted.
  const pages = [
    { name: 'drag', page, cdp, turns: [] },
    { name: 'blank', page: blank, cdp: blankCdp, turns: [] },
    { name: 'floor', page: floor, cdp: floorCdp, turns: [] },
  ];
  const ORDERS = [[0, 1, 2], [1, 2, 0], [2, 0, 1], [2, 1, 0], [0, 2, 1], [1, 0, 2]];
  const first = Math.floor(Math.random() * ORDERS.length);
  const [drags, blanks, floors] = pages.map((p) => p.turns);
  await page.waitForTimeout(Math.max(0, launchedAt + SETTLED_MS - Date.now()));
  for (const p of pages) p.renderer = await ownRenderer(p.page, p.name);
  // The warm-up: long enough for the browser's optimising compiles of the
  // code that a drag runs (the game's, most of it in its first 6 s of
  // dragging) to be over, which a player pays once, not at every crossing.
  const warm = [];
  for (const p of ORDERS[first].map((k) => pages[k])) warm.push([p, await turn(p.page, p.cdp, pa, pb, WARM_S, true)]);
  const warmCpu = {};
  for (const [p, t] of warm) charge(p.name, t.spent, warmCpu, rendererOwner);
  console.log('warm-up turns, uncounted: ' + warm.map(([p, t]) => `${p.name} ${(warmCpu[p.name].all / t.sweeps).toFixed(2)} ms`)
    .join(', ') + ' per crossing');
  let otherMs = 0;
  for (let i = 0; i < rounds; i++) {
    const order = ORDERS[(first + i) % ORDERS.length].map((k) => pages[k]);
    for (const p of order) p.turns.push(await turn(p.page, p.cdp, pa, pb, seconds / rounds, true));
    const cpu = {};
    for (const p of pages) charge(p.name, p.turns[i].spent, cpu, rendererOwner);
    for (const p of pages) p.turns[i].cpu = cpu[p.name];
    otherMs += cpu.other?.all || 0;
    console.log(`round ${i + 1} (${order.map((p) => p.name).join(', ')}): drag ${perCrossing(drags[i]).toFixed(2)} ms, ` +
      `blank page ${perCrossing(blanks[i]).toFixed(2)} ms, floor page ${perCrossing(floors[i]).toFixed(2)} ms ` +
      `per crossing, drag against floor ${(perCrossing(drags[i]) / perCrossing(floors[i])).toFixed(2)}, ` +
      `against blank ${(perCrossing(drags[i]) / perCrossing(blanks[i])).toFixed(2)}`);
  }
  await page.mouse.up();
  await blank.close();
  await floor.close();
  await page.mouse.move(pa.x, pa.y);
  await page.waitForTimeout(500);
  const still = await turn(page, cdp, pa, pb, seconds, false);
  const stillCpu = {};
  charge('still', still.spent, stillCpu, new Map([[pages[0].renderer, 'still']]));
  still.cpu = stillCpu.still;

  const drag = total(drags), empty = total(blanks), least = total(floors);
  const ratios = (of) => drags.map((d, i) => perCrossing(d) / perCrossing(of[i])).sort((x, y) => x - y);
  const median = (v) => (v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2);
  const toBlank = ratios(blanks), toFloor = ratios(floors);
  const floorToBlank = floors.map((f, i) => perCrossing(f) / perCrossing(blanks[i])).sort((x, y) => x - y);
  console.log(`motion events/s: ${Math.round(drag.events / drag.wall)} (asked ${rate})`);
  console.log(`drag, CPU per crossing: ${perCrossing(drag).toFixed(3)} ms (${drag.sweeps} crossings)`);
  console.log(`drag, CPU per motion event: ${((drag.cpu.all * 1000) / drag.events).toFixed(1)} us (${drag.events} events)`);
  console.log(`no button, CPU per motion event: ${((still.cpu.all * 1000) / still.events).toFixed(1)} us (${still.events} events)`);
  console.log(`blank page, CPU per crossing: ${perCrossing(empty).toFixed(3)} ms (${empty.sweeps} crossings)`);
  console.log(`blank page, CPU per motion event: ${((empty.cpu.all * 1000) / empty.events).toFixed(1)} us (${empty.events} events)`);
  console.log(`floor page, CPU per crossing: ${perCrossing(least).toFixed(3)} ms ` +
    `(${crossing.puts.length} puts a crossing)`);
  console.log(`drag against blank page: ${(perCrossing(drag) / perCrossing(empty)).toFixed(2)}`);
  console.log(`drag against blank page, median of rounds: ${median(toBlank).toFixed(2)} ` +
    `(${toBlank[0].toFixed(2)}-${toBlank[toBlank.length - 1].toFixed(2)})`);
  console.log(`floor page against blank page: ${(perCrossing(least) / perCrossing(empty)).toFixed(2)}`);
  console.log(`floor page against blank page, median of rounds: ${median(floorToBlank).toFixed(2)}`);
  console.log(`drag against floor page: ${(perCrossing(drag) / perCrossing(least)).toFixed(2)}`);
  console.log(`drag against floor page, median of rounds: ${median(toFloor).toFixed(2)} ` +
    `(${toFloor[0].toFixed(2)}-${toFloor[toFloor.length - 1].toFixed(2)})`);
  console.log(`Chromium's own renderers, left out, per crossing of the three pages: ` +
    `${(otherMs / (drag.sweeps + empty.sweeps + least.sweeps)).toFixed(3)} ms`);
  console.log(`drag, per crossing by process, ms: ${kindsLine(drag)}`);
  console.log(`blank page, per crossing by process, ms: ${kindsLine(empty)}`);
  console.log(`floor page, per crossing by process, ms: ${kindsLine(least)}`);
  console.log(`no button, per crossing by process, ms: ${kindsLine(still)}`);
  console.log(`main thread, drag, CPU per crossing: ${(drag.busyMs / drag.sweeps).toFixed(3)} ms`);
  console.log(`main thread, blank page, CPU per crossing: ${(empty.busyMs / empty.sweeps).toFixed(3)} ms`);
} finally {
  await b.close();
  await server.close();
}

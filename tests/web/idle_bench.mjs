// The browser build's idle CPU and start-up, side by side with a blank page
// in the same browser run. Idle: the main thread's busy time of the page
// (Chrome DevTools Protocol, Performance.getMetrics TaskDuration) over the
// given seconds with nobody at the mouse: a blank page without timers, the
// welcome box, the main loop. Start-up: navigation start to the game's first
// wait for input (the welcome box is on the canvas), on a first visit in a
// fresh profile and on a reload that the offline copy answers; median of RUNS.
//   node idle_bench.mjs WEB_DIR [SECONDS] [RUNS]
import path from 'node:path';
import { serve, launch, click, chromiumOrExit } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const seconds = Number(process.argv[3] || 5);
const runs = Number(process.argv[4] || 5);

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function measure(cdp) {
  const t0 = await taskSeconds(cdp);
  const w0 = performance.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const busy = (await taskSeconds(cdp)) - t0;
  const wall = (performance.now() - w0) / 1000;
  return { busyMs: busy * 1000, percent: (100 * busy) / wall };
}

const readyAt = (page) => page.waitForFunction(() => {
  const m = performance.getEntriesByName('torix-ready')[0];
  return m && m.startTime;
}).then((h) => h.jsonValue());

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const chromium = await chromiumOrExit('idle_bench');
const server = await serve(webDir);
try {
  // Start-up, each run in a fresh profile: the first visit, then a reload.
  const first = [], again = [];
  for (let i = 0; i < runs; i++) {
    const b = await launch(chromium);
    try {
      await b.page.goto(server.url);
      first.push(await readyAt(b.page));
      await b.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await b.page.reload();
      again.push(await readyAt(b.page));
    } finally {
      await b.close();
    }
  }

  const b = await launch(chromium);
  try {
    const { page } = b;
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
    await page.setContent('<!doctype html><title>blank</title><p>blank</p>');
    await page.waitForTimeout(1000);
    const blank = await measure(cdp);
    await page.goto(server.url);
    await readyAt(page);
    await page.waitForTimeout(1000);
    const box = await measure(cdp);
    await click(page, 324, 188);  // the welcome box's OK
    await page.waitForTimeout(1000);
    const loop = await measure(cdp);
    const row = (what, m) => `| ${what} | ${m.busyMs.toFixed(1)} ms | ${m.percent.toFixed(3)} % |`;
    console.log(`| idle ${seconds} s | main-thread busy | CPU |`);
    console.log('|---|---|---|');
    console.log(row('blank page, no timers', blank));
    console.log(row('welcome box', box));
    console.log(row('main loop', loop));
    console.log('');
    console.log(`| start-up to the welcome box, median of ${runs} | ms |`);
    console.log('|---|---|');
    console.log(`| first visit | ${median(first).toFixed(0)} (${first.map((t) => t.toFixed(0)).join(', ')}) |`);
    console.log(`| reload, offline copy | ${median(again).toFixed(0)} (${again.map((t) => t.toFixed(0)).join(', ')}) |`);
  } finally {
    await b.close();
  }
} finally {
  await server.close();
}

// The browser build's idle CPU: the main thread's busy time of the page
// (Chrome DevTools Protocol, Performance.getMetrics TaskDuration) over 5 s
// with nobody at the mouse, in the welcome box and in the main loop.
//   node idle_bench.mjs WEB_DIR [SECONDS]
import path from 'node:path';
import { serve, launch, onPath, click } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const seconds = Number(process.argv[3] || 5);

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

const chromium = await onPath('chromium', 'chromium-browser');
if (!chromium) {
  console.error('idle_bench: no chromium on PATH');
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
  const box = await measure(cdp);
  await click(page, 324, 188);  // the welcome box's OK
  await page.waitForTimeout(1000);
  const loop = await measure(cdp);
  const row = (what, m) => `| ${what} | ${m.busyMs.toFixed(1)} ms | ${m.percent.toFixed(2)} % |`;
  console.log(`| idle ${seconds} s | main-thread busy | CPU |`);
  console.log('|---|---|---|');
  console.log(row('welcome box', box));
  console.log(row('main loop', loop));
} finally {
  await b.close();
  await server.close();
}

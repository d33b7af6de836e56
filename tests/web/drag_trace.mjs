// Where the browser's CPU for a crossing of drag_bench.mjs's drag goes, from
// Chromium's own trace: the game's page and then a blank page, each in the
// front tab, get SECONDS of the same drag while Chromium traces; printed per
// crossing (25 motion events) are the busy time of every thread that was
// busy (its outermost trace slices), and how often and how long the steps
// that put a frame of the canvas on the screen ran. Tracing makes every step
// dearer, so compare the lines of one run, not figures of drag_bench.mjs.
//   node drag_trace.mjs WEB_DIR [SECONDS]
import path from 'node:path';
import { serve, launch, scrambledGame, sweeps, chromiumOrExit } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const seconds = Number(process.argv[3] || 3);
const rate = 250;
const CATEGORIES = 'toplevel,blink,cc,viz,gpu,devtools.timeline';
// A frame of a low-latency canvas: the canvas copied for the compositor, the
// frame sent, and the GPU process's compositor drawing and showing it.
const FRAME_STEPS = ['Canvas2DResourceProvider::ProduceCanvasResource',
  'CanvasResourceDispatcher::DispatchFrame', 'Display::DrawAndSwap', 'SoftwareRenderer::DoDrawQuad'];

async function traced(context, page, pa, pb) {
  await page.bringToFront();
  await page.waitForTimeout(200);
  const cdp = await context.newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', { categories: CATEGORIES, transferMode: 'ReportEvents' });
  const run = await page.evaluate(sweeps, { pa, pb, rate, seconds, button: true });
  await page.waitForTimeout(300);
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  return { events, crossings: run.sweeps };
}

function report(what, { events, crossings }) {
  const names = new Map();
  const slices = new Map();  // thread -> its complete slices
  for (const e of events) {
    const thread = `${e.pid}/${e.tid}`;
    if (e.ph === 'M' && e.name === 'thread_name') names.set(thread, e.args.name);
    if (e.ph !== 'X' || !e.dur) continue;
    if (!slices.has(thread)) slices.set(thread, []);
    slices.get(thread).push(e);
  }
  const busy = [];
  for (const [thread, list] of slices) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let end = -1, sum = 0;
    for (const e of list) {
      if (e.ts < end) continue;  // inside the outermost slice before it
      sum += e.dur;
      end = e.ts + e.dur;
    }
    busy.push([names.get(thread) || thread, sum / 1000 / crossings]);
  }
  busy.sort((a, b) => b[1] - a[1]);
  console.log(`${what}, ${crossings} crossings; per crossing, ms:`);
  console.log('  threads: ' + busy.filter(([, ms]) => ms >= 0.05)
    .map(([name, ms]) => `${name} ${ms.toFixed(2)}`).join(', '));
  const steps = FRAME_STEPS.map((name) => {
    const all = events.filter((e) => e.ph === 'X' && e.name === name);
    const ms = all.reduce((s, e) => s + e.dur, 0) / 1000 / crossings;
    return `${name} ${ms.toFixed(2)} (${(all.length / crossings).toFixed(1)} times)`;
  });
  console.log('  frame steps: ' + steps.join(', '));
}

const chromium = await chromiumOrExit('drag_trace');
const server = await serve(webDir);
const b = await launch(chromium);
try {
  const { page, context } = b;
  const { pa, pb } = await scrambledGame(page, server.url);
  const blank = await context.newPage();
  await blank.setContent('<!DOCTYPE html><title>empty</title>');
  await page.bringToFront();
  await page.mouse.move(pa.x, pa.y);
  await page.mouse.down();
  await page.evaluate(sweeps, { pa, pb, rate, seconds: 1, button: true });  // the first drag's compile
  report('TORIX', await traced(context, page, pa, pb));
  report('blank page', await traced(context, blank, pa, pb));
  await page.mouse.up();
} finally {
  await b.close();
  await server.close();
}

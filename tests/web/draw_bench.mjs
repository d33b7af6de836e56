// The page's cost of drawing the whole picture anew, as after a change of
// the window's size, at several window sizes: the game's scaler drawing the
// canvas at its size in device pixels and the frame that shows it, over 40
// frames, as the main thread's busy time (DevTools Protocol TaskDuration).
// Each frame asks for a canvas one pixel narrower or wider than the last, so
// that every one is drawn whole. Headless Chromium draws in software
// (--disable-gpu). A crossing's partial drawing is measured by
// drag_bench.mjs.
//   node draw_bench.mjs WEB_DIR
import path from 'node:path';
import { serve, launch, chromiumOrExit } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const FRAMES = 40;
const chromium = await chromiumOrExit('draw_bench');
const server = await serve(webDir);
const rows = [];
try {
  for (const [w, h] of [[1280, 800], [1920, 1080], [3840, 2160]]) {
    const b = await launch(chromium, { width: w, height: h });
    try {
      const cdp = await b.page.context().newCDPSession(b.page);
      await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
      await b.page.goto(server.url);
      await b.page.waitForFunction(() => performance.getEntriesByName('torix-ready').length > 0);
      const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const t0 = await busy();
      await b.page.evaluate((n) => new Promise((resolve) => {
        const c = document.getElementById('page');
        const cw = c.width, ch = c.height;
        let i = 0;
        const step = () => {
          Module._torix_web_resized(cw - (i % 2), ch);
          requestAnimationFrame(() => (++i < n ? step() : resolve()));
        };
        step();
      }), FRAMES);
      const whole = (1000 * ((await busy()) - t0)) / FRAMES;
      rows.push(`| ${w} × ${h} | ${whole.toFixed(2)} ms |`);
    } finally {
      await b.close();
    }
  }
} finally {
  await server.close();
}
console.log('| window | the picture drawn whole, and its frame |');
console.log('|---|---|');
for (const r of rows) console.log(r);

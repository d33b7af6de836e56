// The page's cost of showing a present at several window sizes: the main
// thread's busy time (DevTools Protocol TaskDuration) per present and the
// frame that draws it, over 40 frames, for the whole page and for a part the
// size of a crossing's changed tiles (64 x 42). Headless Chromium draws in
// software (--disable-gpu).
//   node draw_bench.mjs WEB_DIR
import path from 'node:path';
import { serve, launch, onPath } from './lib.mjs';

const webDir = path.resolve(process.argv[2] || '../../build/web');
const FRAMES = 40;
const chromium = await onPath('chromium', 'chromium-browser');
if (!chromium) {
  console.error('draw_bench: no chromium on PATH');
  process.exit(1);
}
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
      const perFrame = async (rect) => {
        const t0 = await busy();
        await b.page.evaluate(([n, r]) => new Promise((resolve) => {
          const bytes = new Uint8Array(640 * 350 * 4);
          let i = 0;
          const step = () => {
            bytes.fill((i * 37) & 255);
            TorixScreen.present(bytes, ...r);
            requestAnimationFrame(() => (++i < n ? step() : resolve()));
          };
          step();
        }), [FRAMES, rect]);
        return (1000 * ((await busy()) - t0)) / FRAMES;
      };
      const whole = await perFrame([0, 0, 640, 350]);
      const part = await perFrame([96, 98, 64, 42]);
      rows.push(`| ${w} × ${h} | ${whole.toFixed(2)} ms | ${part.toFixed(2)} ms |`);
    } finally {
      await b.close();
    }
  }
} finally {
  await server.close();
}
console.log('| window | whole page | 64 × 42 part |');
console.log('|---|---|---|');
for (const r of rows) console.log(r);

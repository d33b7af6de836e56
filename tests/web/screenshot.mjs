// The README's picture of the browser build: the page in headless Chromium
// at 1024 x 768, after the welcome box and two turns of the front row.
//   node screenshot.mjs WEB_DIR OUT.png
import path from 'node:path';
import { serve, launch, onPath, click, pointerTo, waitForScreen, canvasScreen } from './lib.mjs';

const [webDir, out] = process.argv.slice(2).map((p) => path.resolve(p));
const server = await serve(webDir);
const b = await launch(await onPath('chromium', 'chromium-browser'), { width: 1024, height: 768 });
try {
  const { page } = b;
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.getAttribute('data-mode') === 'graphics');
  await page.waitForTimeout(500);
  const welcome = await canvasScreen(page);
  await click(page, 324, 188);
  await page.waitForFunction(() => document.getElementById('page').style.cursor === 'default');
  await page.waitForTimeout(300);
  if ((await waitForScreen(page, welcome, 200)) === 0) throw new Error('the welcome box did not close');
  await pointerTo(page, 90, 160);
  await page.mouse.down();
  for (const x of [130, 170]) {
    await page.waitForTimeout(200);
    await pointerTo(page, x, 160);
  }
  await page.waitForTimeout(200);
  await page.mouse.up();
  await page.waitForTimeout(300);
  await page.screenshot({ path: out });
  console.log(`screenshot: ${out}`);
} finally {
  await b.close();
  await server.close();
}

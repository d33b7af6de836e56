// The "solve" link in headless Chromium: it plays the solution on the
// canvas through the page's own input path, each move a drag, until the
// game congratulates; a click of the player on the page stops it.
//   node solve.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, canvasScreen, differing, click, cell, testKit, attr } from './lib.mjs';

const [webDir] = process.argv.slice(2).map((p) => path.resolve(p));
const VIEWPORT = { width: 1400, height: 900 };
const OK_WELCOME = [324, 188];
const ROTATE = cell(49, 7);
// The setup dialog: its button, length, height and depth one less and
// one more, OK.
const [SETUP, LEN_DOWN, HGT_DOWN, DEP_DOWN, SETUP_OK] = [cell(60, 3), cell(24, 8), cell(24, 10), cell(24, 12), cell(33, 19)];
const [LEN_UP, HGT_UP, DEP_UP] = [cell(30, 8), cell(30, 10), cell(30, 12)];

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The counter's five cells, text row 9, columns 58 to 62.
function counter(scr) {
  const out = [];
  for (let y = 14 * 8; y < 14 * 9; y++) out.push(...scr.subarray(y * 640 + 8 * 57, y * 640 + 8 * 62));
  return Buffer.from(out);
}

// The congratulation box: its text in yellow on light red, row 12.
function congratulated(scr) {
  let yellow = 0, other = 0;
  for (let y = 14 * 11; y < 14 * 12; y++) {
    for (let x = 8 * 32; x < 8 * 48; x++) {
      const c = scr[y * 640 + x];
      if (c === 14) yellow++;
      else if (c !== 12) other++;
    }
  }
  return yellow > 0 && other === 0;
}

const { chromiumPath, watch } = await testKit('torix-solve-');
const server = await serve(webDir);
test.after(() => server.close());

test('the solve link plays the solution and stops at a click', async (t) => {
  const b = await launch(chromiumPath, VIEWPORT);
  watch(b.page);
  t.after(() => b.close());
  const { page } = b;
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.getAttribute('data-solve') === 'on');
  // With the welcome box open the drags would go to its button: refused.
  // (The box's yellow at page point (240, 150), once it is drawn.)
  let welcome = await canvasScreen(page);
  for (let i = 0; i < 100 && welcome[150 * 640 + 240] !== 14; i++) {
    await pause(50);
    welcome = await canvasScreen(page);
  }
  assert.equal(welcome[150 * 640 + 240], 14, 'the welcome box is drawn');
  await page.click('#solve');
  assert.equal(await page.getAttribute('#solve', 'title'), 'close the open box first');
  assert.equal(await attr(page, 'data-solving'), null);
  await pause(500);
  assert.equal(differing(await canvasScreen(page), welcome), 0, 'the welcome box is still there');
  await click(page, ...OK_WELCOME);
  const clicks = async (points) => {
    for (const p of points) {
      await click(page, ...p);
      await pause(100);
    }
  };

  // The largest cuboid, whose tables the solver makes in the page first.
  await t.test('a click on the page stops it, on 5 x 5 x 5', async () => {
    await clicks([SETUP, LEN_UP, LEN_UP, HGT_UP, HGT_UP, DEP_UP, DEP_UP, SETUP_OK, ROTATE]);
    const scrambled = await canvasScreen(page);
    await page.click('#solve');
    assert.match(await page.getAttribute('#solve', 'title'), /^[1-9][0-9]* moves$/);
    await pause(1300);
    assert.equal(await attr(page, 'data-solving'), 'true');
    await page.mouse.click(20, 450);  // the black margin left of the picture
    assert.equal(await attr(page, 'data-solving'), null);
    const stopped = await canvasScreen(page);
    assert.notDeepEqual(counter(stopped), counter(scrambled), 'moves were made and counted');
    await pause(800);
    assert.equal(differing(await canvasScreen(page), stopped), 0, 'no move after the click');
  });

  await t.test('a scrambled 2 x 1 x 1 cuboid is solved on the canvas and congratulated', async () => {
    await clicks([SETUP, ...Array(3).fill(LEN_DOWN), ...Array(4).fill(HGT_DOWN), ...Array(4).fill(DEP_DOWN),
      SETUP_OK, ROTATE]);
    assert.equal(congratulated(await canvasScreen(page)), false);
    await page.click('#solve');
    assert.match(await page.getAttribute('#solve', 'title'), /^[1-9] moves$/);
    await page.waitForFunction(() => !document.documentElement.getAttribute('data-solving'), null, { timeout: 20000 });
    assert.equal(congratulated(await canvasScreen(page)), true);
  });
});

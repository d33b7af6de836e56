// The browser's canvas shows exactly the pixels that the shared scaler draws
// for the same page at the canvas's size in device pixels, whatever was
// drawn again in part before: at six window sizes and device pixel ratios,
// through a game's boxes, turns and undo, and after a change of size, the
// canvas is compared byte for byte (output_check --exact) with the scaler's
// picture of the torix-headless screen of the same moment.
//   OUTPUT_CHECK=build/tests/output_check node exact.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import {
  serve, launch, canvasPng, canvasBox, click, pointerTo, cell, clickLines, headlessScreens,
  testKit, expectScreen, until,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const outputCheck = process.env.OUTPUT_CHECK;

const OK_WELCOME = [324, 188];
const [UNDO, SETUP, ROT_UP, SETUP_OK] = [cell(60, 7), cell(60, 3), cell(35, 16), cell(33, 19)];

// Window sizes in CSS pixels and the device pixels to one of them.
const SIZES = [
  [1001, 677, 1], [2000, 1500, 1], [1280, 960, 1], [3840, 2160, 1], [1000, 750, 1.25], [390, 844, 3],
];

// The steps of the game, each with what a player does in the page and the
// same in the script of torix-headless; every one draws only a part again.
const STEPS = [
  { name: 'welcome', lines: [], act: async () => {} },
  { name: 'ok', lines: clickLines(OK_WELCOME), act: (p) => click(p, ...OK_WELCOME) },
  {
    name: 'turn1', lines: ['press 90 160', 'move 130 160'],
    act: async (p) => { await pointerTo(p, 90, 160); await p.mouse.down(); await pointerTo(p, 130, 160); },
  },
  { name: 'turn2', lines: ['move 170 160'], act: (p) => pointerTo(p, 170, 160) },
  {
    name: 'undone', lines: ['release', 'wait 1', ...clickLines(UNDO)],
    act: async (p) => { await p.mouse.up(); await click(p, ...UNDO); },
  },
  { name: 'setup', lines: clickLines(SETUP), act: (p) => click(p, ...SETUP) },
  { name: 'rotations', lines: clickLines(ROT_UP), act: (p) => click(p, ...ROT_UP) },
  { name: 'closed', lines: clickLines(SETUP_OK), act: (p) => click(p, ...SETUP_OK) },
];

const { chromiumPath, work, watch } = await testKit('torix-web-exact-');
const server = await serve(webDir);
test.after(() => server.close());

const ref = await headlessScreens(headless, webDir, path.join(work, 'ref'),
  STEPS.flatMap((s) => [...s.lines, `screen ${s.name}.scr`]));

// The canvas, of the device size of its box, against the scaler's picture
// of the screen file name.
async function expectExact(page, name, what) {
  const box = await canvasBox(page);
  const devW = box.width * box.dpr, devH = box.height * box.dpr;
  assert.ok(Math.abs(box.pixelsW - devW) < 1 && Math.abs(box.pixelsH - devH) < 1,
    `${what}: a canvas of ${box.pixelsW} x ${box.pixelsH} shown at ${devW} x ${devH} device pixels`);
  const shot = path.join(work, 'canvas.png');
  await writeFile(shot, await canvasPng(page));
  const r = spawnSync(outputCheck, ['--exact', path.join(work, 'ref', `${name}.scr`), shot], { encoding: 'utf8' });
  assert.equal(r.status, 0, `${what}: ${r.stdout}${r.stderr}`);
}

for (const scale of [1, 1.25, 3]) {
  test(`device scale ${scale}`, { skip: !outputCheck && 'no OUTPUT_CHECK' }, async (t) => {
    const sizes = SIZES.filter((s) => s[2] === scale);
    const b = await launch(chromiumPath, { width: sizes[0][0], height: sizes[0][1] }, { deviceScaleFactor: scale });
    t.after(() => b.close());
    const { page } = b;
    watch(page);
    for (const [w, h] of sizes) {
      await t.test(`${w} x ${h}`, async () => {
        if (page.url() !== 'about:blank') {
          // A new size with the last screen still there: drawn again whole.
          await page.setViewportSize({ width: w, height: h });
          await until(page, () => {
            const c = document.getElementById('page');
            const r = c.getBoundingClientRect(), d = window.devicePixelRatio;
            return Math.abs(c.width - r.width * d) < 1 && Math.abs(c.height - r.height * d) < 1;
          }, null, `the canvas at ${w} x ${h}`);
          await expectExact(page, STEPS[STEPS.length - 1].name, `${w} x ${h}, resized`);
        }
        await page.goto(server.url);
        for (const step of STEPS) {
          await step.act(page);
          await expectScreen(page, ref.scr[step.name], `${w} x ${h}, ${step.name}`);
          await expectExact(page, step.name, `${w} x ${h}, ${step.name}`);
        }
      });
    }
  });
}

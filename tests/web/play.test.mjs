// The browser build end to end in headless Chromium: the page must show
// exactly the screens that torix-headless draws for the same mouse actions,
// keep the cube file in the browser's storage across a reload, and end
// with the farewell line or the fatal message on its text screen.
//   node play.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFile, readFile, mkdir, readdir } from 'node:fs/promises';
import path from 'node:path';
import {
  serve, launch, canvasScreen, differing, clientPoint, pointerTo, click, cell, storedSav, testKit, expectScreen,
  countWaitsAfterTone,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const DATA = ['torix.fnt', 'torix.pcy', 'torix.sav'];
// Wider than 4:3, so that the canvas has black margins left and right.
const VIEWPORT = { width: 1400, height: 900 };

const OK_WELCOME = [324, 188];
const [LOAD, SAVE, UNDO, QUIT, CONFIRM] = [cell(71, 3), cell(71, 5), cell(60, 7), cell(71, 7), cell(34, 14)];
// The setup dialog: its button, ten rotations more, OK.
const [SETUP, ROT_UP, SETUP_OK] = [cell(60, 3), cell(35, 16), cell(33, 19)];

// Runs torix-headless in dir with the script; the screens it writes stay there.
function runHeadless(dir, lines) {
  const r = spawnSync(headless, [], { cwd: dir, input: lines.join('\n') + '\n', encoding: 'latin1' });
  return { code: r.status, out: r.stdout, beeps: (r.stderr.match(/^beep$/gm) || []).length };
}

const clickLines = ([x, y]) => [`press ${x} ${y}`, 'release', 'wait 1'];

const attr = (page, name) => page.evaluate((n) => document.documentElement.getAttribute(n), name);
const cursor = (page) => page.evaluate(() => document.getElementById('page').style.cursor);
const textScreen = (page) => page.evaluate(() => document.getElementById('text').textContent);


const { chromiumPath, work, watch } = await testKit('torix-web-');
const server = await serve(webDir);

test.after(() => server.close());

async function openBrowser() {
  const b = await launch(chromiumPath, VIEWPORT);
  watch(b.page);
  return b;
}

test('play, save, reload, load and quit in the browser', async (t) => {
  // The reference screens, from the same data files the page is served.
  const ref = path.join(work, 'ref');
  await mkdir(ref);
  for (const f of DATA) await copyFile(path.join(webDir, f), path.join(ref, f));
  const shippedSav = await readFile(path.join(ref, 'torix.sav'));
  const first = runHeadless(ref, [
    'screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr',
    'press 90 160', 'screen pressed.scr', 'move 130 160', 'screen turn1.scr',
    'move 170 160', 'screen turn2.scr', 'move 0 160', 'screen off.scr', 'release', 'wait 1',
    ...clickLines(SAVE), 'screen saved.scr',
    ...clickLines(UNDO), ...clickLines(UNDO), 'screen undone.scr',
  ]);
  assert.equal(first.code, 3, 'the first headless session runs to the end of its script');
  const savedSav = await readFile(path.join(ref, 'torix.sav'));
  const second = runHeadless(ref, [
    ...clickLines(OK_WELCOME), 'screen ok2.scr', ...clickLines(UNDO),
    ...clickLines(LOAD), 'screen confirm.scr', ...clickLines(CONFIRM), 'screen loaded.scr',
    ...clickLines(SETUP), 'screen setup.scr', ...clickLines(ROT_UP), 'screen setup60.scr',
    ...clickLines(SETUP_OK), 'screen setupdone.scr', ...clickLines(QUIT), 'screen quitbox.scr', ...clickLines(CONFIRM),
  ]);
  assert.equal(second.code, 0);
  assert.equal(second.out, 'So long...\n\r');
  const finalSav = await readFile(path.join(ref, 'torix.sav'));
  assert.equal(finalSav.readUInt16LE(6), 60, 'Quit wrote the rotations of the setup into the header');
  const scr = {};
  for (const f of await readdir(ref)) if (f.endsWith('.scr')) scr[f.slice(0, -4)] = await readFile(path.join(ref, f));
  assert.notEqual(differing(scr.loaded, scr.ok2), 0, 'the saved cube differs from the start position');

  const b = await openBrowser();
  t.after(() => b.close());
  const { page } = b;

  await t.test('the welcome box, with the pointer shown and the cube file seeded', async () => {
    await page.goto(server.url);
    await expectScreen(page, scr.welcome, 'welcome box');
    assert.equal(await attr(page, 'data-mode'), 'graphics');
    assert.equal(await attr(page, 'data-storage'), 'indexeddb');
    assert.equal(await attr(page, 'data-seeded'), 'true');
    assert.equal(await cursor(page), 'default');
    assert.deepEqual(await storedSav(page), shippedSav);
    await click(page, ...OK_WELCOME);
    await expectScreen(page, scr.ok, 'after OK');
  });

  await t.test('a drag turns two rings; a release off the canvas ends it', async () => {
    await pointerTo(page, 90, 160);
    await page.mouse.down();
    await expectScreen(page, scr.pressed, 'pressed square');
    await pointerTo(page, 130, 160);
    await expectScreen(page, scr.turn1, 'first crossing');
    await pointerTo(page, 170, 160);
    await expectScreen(page, scr.turn2, 'second crossing');
    // Left of the canvas, in the black margin: clamped to the driver's x 3.
    const p = await clientPoint(page, 0, 160);
    const margin = await page.evaluate(() => document.getElementById('page').getBoundingClientRect().left);
    assert.ok(margin > 20, 'the canvas has a margin on the left');
    await page.mouse.move(margin / 2, p.y);
    await expectScreen(page, scr.off, 'off the cube');
    await page.mouse.up();
    // Back over the cube without a button: a lost release would start a drag.
    await pointerTo(page, 130, 160);
    await page.waitForTimeout(300);
    assert.equal(differing(await canvasScreen(page), scr.off), 0, 'the release outside the canvas was lost');
  });

  await t.test('Save writes the cube file to the browser storage', async () => {
    await click(page, ...SAVE);
    await page.waitForFunction(() => Number(document.documentElement.getAttribute('data-syncs')) >= 1);
    await expectScreen(page, scr.saved, 'after Save');
    assert.deepEqual(await storedSav(page), savedSav);
  });

  await t.test('two clicks between two reads are two clicks', async () => {
    const p = await clientPoint(page, ...UNDO);
    await page.evaluate(({ x, y }) => {
      const c = document.getElementById('page');
      const ev = (type, buttons) => new PointerEvent(type, {
        clientX: x, clientY: y, button: 0, buttons, pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true,
      });
      c.dispatchEvent(ev('pointerdown', 1));
      c.dispatchEvent(ev('pointerup', 0));
      c.dispatchEvent(ev('pointerdown', 1));
      c.dispatchEvent(ev('pointerup', 0));
    }, p);
    await expectScreen(page, scr.undone, 'after two quick Undo clicks');
  });

  await t.test('after a reload, Load brings the saved cube back', async () => {
    await page.reload();
    await expectScreen(page, scr.welcome, 'welcome box after reload');
    assert.equal(await attr(page, 'data-seeded'), null, 'the cube file was seeded again');
    assert.deepEqual(await storedSav(page), savedSav);
    await click(page, ...OK_WELCOME);
    await expectScreen(page, scr.ok2, 'after OK');
    await page.evaluate(countWaitsAfterTone);
    await click(page, ...UNDO);  // nothing to undo: the beep
    // Load is clicked once the beep is over: in it, the click would be lost.
    await page.waitForFunction(() => window.torixWaitsAfterTone > 0);
    assert.equal(await page.evaluate(() => window.torixBeeps), 1, 'one beep');
    await click(page, ...LOAD);
    await expectScreen(page, scr.confirm, 'Load asks first');
    await click(page, ...CONFIRM);
    await expectScreen(page, scr.loaded, 'loaded cube');
    assert.equal(await page.evaluate(() => window.torixBeeps), second.beeps);
  });

  await t.test('Quit writes the header to the browser storage and shows the farewell line', async () => {
    await click(page, ...SETUP);
    await expectScreen(page, scr.setup, 'setup dialog');
    await click(page, ...ROT_UP);
    await expectScreen(page, scr.setup60, 'ten rotations more');
    await click(page, ...SETUP_OK);
    await expectScreen(page, scr.setupdone, 'after the setup');
    await click(page, ...QUIT);
    await expectScreen(page, scr.quitbox, 'Quit asks first');
    await click(page, ...CONFIRM);
    await page.waitForFunction(() => document.documentElement.getAttribute('data-exit-code') !== null);
    assert.equal(await attr(page, 'data-exit-code'), '0');
    assert.equal(await page.evaluate(() => window.torixExitCode), 0);
    assert.equal(await attr(page, 'data-mode'), 'text');
    assert.equal(await textScreen(page), 'So long...');
    assert.ok(await page.evaluate(() => getComputedStyle(document.getElementById('text')).display !== 'none'));
    assert.deepEqual(await storedSav(page), finalSav);
  });
});

test('a missing picture file stops the game with its message', async (t) => {
  // The page served without torix.pcy, against the headless game without it.
  const dir = path.join(work, 'nopcy-web');
  const ref = path.join(work, 'nopcy');
  await mkdir(dir);
  await mkdir(ref);
  for (const f of await readdir(webDir)) if (f !== 'torix.pcy') await copyFile(path.join(webDir, f), path.join(dir, f));
  for (const f of DATA) if (f !== 'torix.pcy') await copyFile(path.join(webDir, f), path.join(ref, f));
  const r = runHeadless(ref, ['wait 1']);
  assert.equal(r.code, 1);
  const message = r.out.replace(/\n\x07$/, '');
  assert.ok(message.length > 0 && !/[\n\x07]/.test(message), `one line: ${JSON.stringify(r.out)}`);

  const nopcy = await serve(dir);
  const b = await openBrowser();
  t.after(async () => {
    await b.close();
    await nopcy.close();
  });
  await b.page.goto(nopcy.url);
  await b.page.waitForFunction(() => document.documentElement.getAttribute('data-exit-code') !== null);
  assert.equal(await attr(b.page, 'data-exit-code'), '1');
  assert.equal(await attr(b.page, 'data-mode'), 'text');
  assert.equal(await textScreen(b.page), message);
});

test('without browser storage the game plays and saves in memory', async (t) => {
  const ref = path.join(work, 'nostorage');
  await mkdir(ref);
  for (const f of DATA) await copyFile(path.join(webDir, f), path.join(ref, f));
  const r = runHeadless(ref, ['screen welcome.scr', ...clickLines(OK_WELCOME), ...clickLines(SAVE), 'screen saved.scr']);
  assert.equal(r.code, 3);

  const b = await openBrowser();
  t.after(() => b.close());
  // As in a browser that refuses IndexedDB to the page.
  await b.page.addInitScript(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
  });
  await b.page.goto(server.url);
  await expectScreen(b.page, await readFile(path.join(ref, 'welcome.scr')), 'welcome box');
  assert.equal(await attr(b.page, 'data-storage'), 'memory');
  await click(b.page, ...OK_WELCOME);
  await click(b.page, ...SAVE);
  await expectScreen(b.page, await readFile(path.join(ref, 'saved.scr')), 'after Save, no error box');
});

test('a burst of clicks in one task leaves no button held', async (t) => {
  // Squares A and B side by side in the top row of the front face, C beyond.
  const [A, B, C, SPOT] = [[90, 150], [135, 150], [176, 150], [20, 330]];
  const ref = path.join(work, 'burst');
  await mkdir(ref);
  for (const f of DATA) await copyFile(path.join(webDir, f), path.join(ref, f));
  const r = runHeadless(ref, ['screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr',
    `press ${A.join(' ')}`, `move ${B.join(' ')}`, 'screen turned.scr', 'release', 'screen drag.scr']);
  assert.equal(r.code, 3);
  const scr = {};
  for (const n of ['welcome', 'ok', 'turned', 'drag']) scr[n] = await readFile(path.join(ref, `${n}.scr`));

  const b = await openBrowser();
  t.after(() => b.close());
  const { page } = b;
  await page.goto(server.url);
  await expectScreen(page, scr.welcome, 'welcome box');
  await click(page, ...OK_WELCOME);
  await expectScreen(page, scr.ok, 'after OK');
  // A movement and 600 clicks on A, all before the game reads any of them.
  const spot = await clientPoint(page, ...SPOT);
  const a = await clientPoint(page, ...A);
  await page.evaluate(({ spot, a }) => {
    const c = document.getElementById('page');
    const ev = (type, p, button, buttons) => new PointerEvent(type, {
      clientX: p.x, clientY: p.y, button, buttons, pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true,
    });
    c.dispatchEvent(ev('pointermove', spot, -1, 0));
    for (let i = 0; i < 600; i++) {
      c.dispatchEvent(ev('pointerdown', a, 0, 1));
      c.dispatchEvent(ev('pointerup', a, 0, 0));
    }
  }, { spot, a });
  // Over the cube with no button held, then one drag: a button still held
  // would have turned slices on the way.
  for (const p of [A, C, A]) await pointerTo(page, ...p);
  await page.mouse.down();
  await pointerTo(page, ...B);
  await expectScreen(page, scr.turned, 'the drag after the burst');
  await page.mouse.up();
  await expectScreen(page, scr.drag, 'its release');
});

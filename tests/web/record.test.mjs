// A session recorded in the browser (?record) replays in torix-headless:
// clicks, drags, Rotate (whose scramble depends on the clock), Undo, Save
// and Quit in headless Chromium; the recording and its copy of the starting
// cube file downloaded from the page's link while the Quit box is up and
// again at the end; each replayed in a fresh folder with that copy. The
// screen of the Quit box equals the canvas, and the whole session's cube
// file equals the one in the browser's storage, byte for byte.
//   node record.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile, copyFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  serve, launch, canvasScreen, differing, attr, clickLines, headlessScreens,
  click, pointerTo, cell, until, storedSav, testKit, expectScreen,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const VIEWPORT = { width: 1280, height: 960 };
const OK_WELCOME = [324, 188];
const [ROTATE, UNDO, SAVE, QUIT, CONFIRM] = [cell(49, 7), cell(60, 7), cell(71, 5), cell(71, 7), cell(34, 14)];
const SCRIPT = 'torix-session.txt';
const COPY = `${SCRIPT}.sav`;

const { chromiumPath, work, watch } = await testKit('torix-record-');
const server = await serve(webDir);
test.after(() => server.close());

async function openBrowser(t) {
  const b = await launch(chromiumPath, VIEWPORT);
  t.after(() => b.close());
  watch(b.page);
  return b;
}


async function drag(page, [x0, y0], [x1, y1], [x2, y2]) {
  await pointerTo(page, x0, y0);
  await page.mouse.down();
  await pointerTo(page, x1, y1);
  await pointerTo(page, x2, y2);
  await page.mouse.up();
}

// The files that one action of the page downloads, by name, saved in dir.
async function downloads(page, dir, count, action) {
  await mkdir(dir, { recursive: true });
  const got = [];
  const all = new Promise((resolve) => {
    page.on('download', function onDownload(d) {
      got.push(d);
      if (got.length === count) {
        page.off('download', onDownload);
        resolve();
      }
    });
  });
  await action();
  await all;
  const files = {};
  for (const d of got) {
    const file = path.join(dir, d.suggestedFilename());
    await d.saveAs(file);
    files[d.suggestedFilename()] = await readFile(file);
  }
  return files;
}

// torix-headless on the script, extra lines after it, in a fresh folder
// whose torix.sav is the recording's copy.
async function replay(name, files, extra = []) {
  const dir = path.join(work, name);
  await mkdir(dir);
  await writeFile(path.join(dir, 'torix.sav'), files[COPY]);
  const lines = files[SCRIPT].toString('latin1').replace(/\n$/, '').split('\n');
  const r = await headlessScreens(headless, webDir, dir, [...lines, ...extra]);
  return { ...r, sav: await readFile(path.join(dir, 'torix.sav')) };
}

test('a page without ?record records nothing and shows no link', async (t) => {
  const { page } = await openBrowser(t);
  await page.goto(server.url);
  await until(page, () => document.documentElement.getAttribute('data-mode') === 'graphics', null, 'graphics mode');
  assert.equal(await attr(page, 'data-recording'), null);
  assert.equal(await page.evaluate(() => document.getElementById('record').hidden), true);
});

test('a session recorded in the browser replays headless to the same screen and cube file', async (t) => {
  const shipped = await readFile(path.join(webDir, 'torix.sav'));
  const { scr } = await headlessScreens(headless, webDir, path.join(work, 'ref'), [
    'screen welcome.scr', ...clickLines(OK_WELCOME),
    'press 90 150', 'move 135 150', 'move 180 150', 'release', 'wait 1', 'screen dragged.scr',
    ...clickLines(ROTATE), 'screen rotate.scr',
  ]);

  const { page } = await openBrowser(t);
  await page.goto(`${server.url}?record`);
  await expectScreen(page, scr.welcome, 'welcome box', 30000);
  await until(page, () => document.documentElement.getAttribute('data-recording') === 'on', null, 'recording');
  assert.equal(await page.evaluate(() => document.getElementById('record').hidden), false);
  // The link lies outside the picture and inside the window.
  const [link, pic, view] = await page.evaluate(() => [
    ...['record', 'page'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()),
    { width: innerWidth, height: innerHeight }]);
  assert.ok(link.top >= pic.bottom || link.bottom <= pic.top || link.left >= pic.right || link.right <= pic.left,
    `the link ${JSON.stringify(link)} is over the picture ${JSON.stringify(pic)}`);
  assert.ok(link.bottom <= view.height && link.right <= view.width && link.width > 0, 'the link is in the window');

  await click(page, ...OK_WELCOME);
  await drag(page, [90, 150], [135, 150], [180, 150]);
  await expectScreen(page, scr.dragged, 'after the drag', 30000);
  await click(page, ...ROTATE);
  await expectScreen(page, scr.rotate, 'Rotate asks first', 30000);
  await click(page, ...CONFIRM);  // a scramble seeded by the clock
  await click(page, ...UNDO);
  await drag(page, [100, 200], [100, 240], [100, 280]);
  await click(page, ...SAVE);
  await until(page, () => Number(document.documentElement.getAttribute('data-syncs')) >= 1, null, 'Save');
  await click(page, ...QUIT);

  // The link's recording, up to now: its replay ends on the Quit box that
  // the canvas shows. A download that comes before the game has taken the
  // last click ends earlier; the next one has it.
  let mid = null;
  let diff = -1;
  for (let i = 0; i < 30 && diff !== 0; i++) {
    const files = await downloads(page, path.join(work, `link${i}`), 2,
      () => page.locator('#record').click());
    assert.deepEqual(Object.keys(files).sort(), [SCRIPT, COPY]);
    mid = await replay(`mid${i}`, files, ['wait 2', 'screen now.scr']);
    diff = mid.scr.now ? differing(await canvasScreen(page), mid.scr.now) : -1;
  }
  assert.equal(diff, 0, 'the replay of the link\'s recording never showed the canvas\'s screen');
  assert.notEqual(differing(mid.scr.now, scr.rotate), 0, 'the session went on after Rotate');

  // Quit's OK: the game ends, and the page downloads both files.
  const files = await downloads(page, path.join(work, 'end'), 2, () => click(page, ...CONFIRM));
  await until(page, () => document.documentElement.getAttribute('data-exit-code') !== null, null, 'the end');
  assert.equal(await attr(page, 'data-exit-code'), '0');
  assert.equal(await attr(page, 'data-recording'), 'ended');
  assert.deepEqual(files[COPY], shipped, 'the copy is the cube file that the session started with');
  const text = files[SCRIPT].toString('latin1');
  assert.match(text.split('\n').slice(0, 4).join('\n'), new RegExp(COPY.replace(/\./g, '\\.')));
  assert.match(text, /^time -?\d+$/m, 'the clock read by Rotate is in the recording');

  const stored = await storedSav(page);
  assert.notDeepEqual(stored, shipped, 'the session changed the cube file');
  const whole = await replay('whole', files);
  assert.equal(whole.code, 0, `the replay ran to Quit: ${whole.out}`);
  assert.equal(whole.out, 'So long...\n\r');
  assert.deepEqual(whole.sav, stored, 'the replayed cube file equals the browser\'s');

  // With the clock an hour off, the scramble comes out otherwise: the
  // recorded clock values matter (a replay without them would read the
  // machine's clock, which may still be in the same second).
  const hourOff = text.replace(/^time (-?\d+)$/gm, (_, t) => `time ${Number(t) - 3600}`);
  const other = await replay('clock', { ...files, [SCRIPT]: Buffer.from(hourOff, 'latin1') });
  assert.equal(other.code, 0);
  assert.notDeepEqual(other.sav, stored, 'the replay with another clock gave the same file');
});

test('torix-standalone.html?record from disk records and downloads from its link', async (t) => {
  const dir = path.join(work, 'standalone');
  await mkdir(dir);
  const file = path.join(dir, 'torix-standalone.html');
  await copyFile(path.join(webDir, 'torix-standalone.html'), file);
  const { scr } = await headlessScreens(headless, webDir, path.join(work, 'ref-standalone'),
    ['wait 1', 'screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr']);

  const { page } = await openBrowser(t);
  await page.goto(`${pathToFileURL(file).href}?record`);
  await until(page, () => document.documentElement.getAttribute('data-recording') === 'on', null, 'recording');
  // The recording starts before the game resets its mouse, which forgets a
  // click that came before: click once the box is there.
  await expectScreen(page, scr.welcome, 'welcome box', 30000);
  await click(page, ...OK_WELCOME);
  await expectScreen(page, scr.ok, 'after OK', 30000);
  const files = await downloads(page, path.join(work, 'standalone-link'), 2,
    () => page.locator('#record').click());
  assert.deepEqual(files[COPY], await readFile(path.join(webDir, 'torix.sav')));
  const r = await replay('standalone-replay', files, ['wait 2', 'screen now.scr']);
  assert.equal(differing(r.scr.now, scr.ok), 0, 'the replay shows the screen after OK');
});

// The cube file in the browser's storage behaves as one file on a disk that
// several games share: two tabs of the site each change only the bytes they
// write and read what the other wrote; an open waits for another tab's lock
// and gives up as the desktop does, clicks made meanwhile counting no press
// and no release; storage over its quota fails the write
// (the error box, the stored file unchanged) and never holds the game up;
// a browser without IndexedDB plays in memory, and a stored record that is
// no file stops the game as a folder in the file's place does.
//   node storage.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import {
  serve, launch, attr, clickLines, headlessScreens, click, pointerTo, cell, until, storedSav, testKit,
  expectScreen, canvasScreen, differing,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const VIEWPORT = { width: 1280, height: 960 };
const OK_WELCOME = [324, 188];
const [LOAD, SAVE, QUIT, CONFIRM, BOX_OK] = [cell(71, 3), cell(71, 5), cell(71, 7), cell(34, 14), cell(40, 14)];
const [SETUP, ROT_UP, SETUP_OK] = [cell(60, 3), cell(35, 16), cell(33, 19)];
const [SQ_A, SQ_B] = [[90, 150], [135, 150]];
const LOCK = 'torix /play/torix.sav';
const EGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
// A drag from A to B, with the screen before its release as name.scr.
const dragLines = (name = 'turned') => [`press ${SQ_A.join(' ')}`, `move ${SQ_B.join(' ')}`, `screen ${name}.scr`, 'release'];
const DRAG = dragLines();

const { chromiumPath, work, watch } = await testKit('torix-storage-');
const server = await serve(webDir);
test.after(() => server.close());
const shipped = await readFile(path.join(webDir, 'torix.sav'));

async function openBrowser(t) {
  const b = await launch(chromiumPath, VIEWPORT);
  t.after(() => b.close());
  watch(b.page);
  return b;
}

// torix-headless in a folder of its own (made from the shipped files, or
// as prepare leaves it): its screens and its cube file afterwards.
let refs = 0;
async function reference(lines, prepare = async () => {}) {
  const dir = path.join(work, `ref${refs++}`);
  await mkdir(dir);
  await prepare(dir);
  const r = await headlessScreens(headless, webDir, dir, lines);
  let sav = null;
  try {
    sav = await readFile(path.join(dir, 'torix.sav'));
  } catch { /* a folder, in one case */ }
  return { ...r, sav };
}

// The game open in page, its welcome box answered.
async function started(page, scr) {
  await page.goto(server.url);
  await expectScreen(page, scr.welcome, 'welcome box');
  await click(page, ...OK_WELCOME);
  await expectScreen(page, scr.ok, 'after OK');
}

// The drag from A to B, released once the game has shown the turn.
async function drag(page, turned) {
  await pointerTo(page, ...SQ_A);
  await page.mouse.down();
  await pointerTo(page, ...SQ_B);
  await expectScreen(page, turned, 'the drag');
  await page.mouse.up();
}

// The name of the first of the screens that the canvas shows, or null.
async function whichScreen(page, screens, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const now = await canvasScreen(page);
    for (const [name, ref] of Object.entries(screens)) if (differing(now, ref) === 0) return name;
    await new Promise((r) => setTimeout(r, 50));
  }
  return null;
}

// Of the spots where the game's page differs from before (uniform 3 x 3
// ones), how many the canvas shows in the page's colour.
async function shownOnCanvas(page, before, now) {
  const spots = [];
  for (let y = 1; y < 349; y += 3) {
    for (let x = 1; x < 639; x += 3) {
      const i = y * 640 + x;
      if (now[i] === before[i]) continue;
      let uniform = true;
      for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) uniform &&= now[i + dy * 640 + dx] === now[i];
      if (uniform) spots.push([x, y, EGA[now[i]]]);
    }
  }
  const shown = await page.evaluate((list) => {
    const c = document.getElementById('page');
    const ctx = c.getContext('2d');
    let n = 0;
    for (const [x, y, rgb] of list) {
      const d = ctx.getImageData(Math.floor((x + 0.5) * c.width / 640), Math.floor((y + 0.5) * c.height / 350), 1, 1).data;
      if (((d[0] << 16) | (d[1] << 8) | d[2]) === rgb) n++;
    }
    return n;
  }, spots);
  return { shown, of: spots.length };
}

const noticeText = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.hidden ? '' : n.textContent;
});
const writesDone = (page) => page.evaluate(() => Number(document.documentElement.getAttribute('data-syncs')));

test('two tabs share the cube file as two games share one on disk', async (t) => {
  // A moves and saves; B, opened first, changes the rotations and quits;
  // C, opened before A saved, loads what A saved.
  const a = await reference(['screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr', ...DRAG,
    ...clickLines(SAVE), 'screen saved.scr']);
  assert.equal(a.code, 3);
  assert.notDeepEqual(a.sav, shipped, 'the reference Save changed nothing');
  const quitLines = [...clickLines(SETUP), ...clickLines(ROT_UP), ...clickLines(SETUP_OK), ...clickLines(QUIT),
    ...clickLines(CONFIRM)];
  const b = await reference([...clickLines(OK_WELCOME), ...quitLines], async (dir) => {
    await headlessScreens(headless, webDir, dir, [...clickLines(OK_WELCOME), ...DRAG, ...clickLines(SAVE)]);
  });
  assert.equal(b.code, 0);
  assert.deepEqual(b.sav.subarray(8), a.sav.subarray(8), 'the reference Quit wrote past the header');
  assert.notDeepEqual(b.sav.subarray(0, 8), a.sav.subarray(0, 8), 'the reference Quit changed no setting');
  const c = await reference([...clickLines(OK_WELCOME), ...clickLines(LOAD), ...clickLines(CONFIRM), 'screen loaded.scr'],
    async (dir) => {
      await headlessScreens(headless, webDir, dir, [...clickLines(OK_WELCOME), ...DRAG, ...clickLines(SAVE)]);
    });

  const { context, page: tabB } = await openBrowser(t);
  const tabA = await context.newPage();
  const tabC = await context.newPage();
  for (const p of [tabA, tabC]) watch(p);
  for (const p of [tabB, tabA, tabC]) {
    await p.bringToFront();
    await started(p, a.scr);
  }

  await tabA.bringToFront();
  await drag(tabA, a.scr.turned);
  await click(tabA, ...SAVE);
  await until(tabA, () => Number(document.documentElement.getAttribute('data-syncs')) >= 1, null, 'Save in tab A');
  await expectScreen(tabA, a.scr.saved, 'tab A after Save');
  assert.deepEqual(await storedSav(tabA), a.sav, 'tab A\'s Save is not what the desktop game writes');

  await tabB.bringToFront();
  // Clicks queued while the game draws are read in their order.
  for (const [x, y] of [SETUP, ROT_UP, SETUP_OK, QUIT, CONFIRM]) await click(tabB, x, y);
  await until(tabB, () => document.documentElement.getAttribute('data-exit-code') !== null, null, 'Quit in tab B');
  assert.equal(await attr(tabB, 'data-exit-code'), '0');
  assert.deepEqual(await storedSav(tabB), b.sav, 'tab B\'s Quit did not write only its header over tab A\'s Save');

  await tabC.bringToFront();
  await click(tabC, ...LOAD);
  await click(tabC, ...CONFIRM);
  await expectScreen(tabC, c.scr.loaded, 'tab C loads what tab A saved');
});

test('an open waits for the lock that another tab holds and gives up after 10 s', async (t) => {
  const r = await reference(['screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr', ...DRAG,
    ...clickLines(SAVE), 'screen saved.scr', ...dragLines('turned2'), 'fail open ENOENT', 'press 564 63',
    'release', 'wait 2', 'screen box.scr', ...clickLines(BOX_OK), 'screen after.scr']);
  const saved = await reference([...clickLines(OK_WELCOME), ...DRAG, ...clickLines(SAVE)]);
  assert.deepEqual(r.sav, saved.sav, 'the reference\'s failed Save changed the file');

  const { context, page } = await openBrowser(t);
  const holder = await context.newPage();
  watch(holder);
  await holder.goto(server.url + 'torix.css');
  const hold = () => holder.evaluate((name) => new Promise((granted) => {
    navigator.locks.request(name, { mode: 'exclusive' }, () => {
      granted();
      return new Promise((done) => { window.letGo = done; });
    });
  }), LOCK);
  const letGo = () => holder.evaluate(() => window.letGo());

  await page.bringToFront();
  await started(page, r.scr);
  await drag(page, r.scr.turned);

  await t.test('a Save waits while another tab writes, showing its wait box, then goes through', async () => {
    const before = await canvasScreen(page);
    await hold();
    await click(page, ...SAVE);
    await page.waitForTimeout(1000);
    assert.equal(await writesDone(page), 0, 'the Save did not wait for the lock');
    assert.deepEqual(await storedSav(page), shipped);
    // The wait box that Save drew before its open waits is on the canvas.
    const { shown, of } = await shownOnCanvas(page, before, await canvasScreen(page));
    assert.ok(of > 50 && shown === of, `the wait box is not shown: ${shown} of ${of} spots`);
    await letGo();
    await until(page, () => Number(document.documentElement.getAttribute('data-syncs')) >= 1, null, 'Save');
    await expectScreen(page, r.scr.saved, 'after Save');
    assert.deepEqual(await storedSav(page), saved.sav);
  });

  await t.test('a lock held past 10 s fails the open: the error box, the game goes on', async () => {
    await drag(page, r.scr.turned2);
    await hold();
    const begun = Date.now();
    await click(page, ...SAVE);
    // Clicks made during the wait where the box's OK will be count no
    // press and no release: the box stays once the wait is over.
    await page.waitForTimeout(2000);
    await click(page, ...BOX_OK);
    await page.waitForTimeout(300);
    await click(page, ...BOX_OK);
    await expectScreen(page, r.scr.box, 'the error box', 30000);
    const waited = Date.now() - begun;
    assert.ok(waited >= 9000, `gave up after ${waited} ms`);
    await page.waitForTimeout(1000);
    await expectScreen(page, r.scr.box, 'the error box a second later (closed by the clicks of the wait?)', 1000);
    assert.deepEqual(await storedSav(page), saved.sav);
    await click(page, ...BOX_OK);
    await expectScreen(page, r.scr.after, 'after the error box');
    await letGo();
  });
});

// Chromium reads the quota when the site first writes and keeps its figure
// for a while, so each quota is set before a first visit: at 1,000 bytes
// not even the shipped cube file fits, at 5,000 it does but a Save's slot
// does not, at 15,000 and 30,000 the first Save fits.
test('storage over its quota fails the write and never holds the game up', async (t) => {
  const full = await reference(['screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr', ...DRAG,
    'fail close ENOSPC', 'press 564 63', 'release', 'wait 2', 'screen box.scr', ...clickLines(BOX_OK),
    'screen after.scr']);
  const saved = await reference([...clickLines(OK_WELCOME), ...DRAG, ...clickLines(SAVE), 'screen saved.scr']);
  const expected = { 1000: 'memory', 5000: 'box' };
  for (const quota of [1000, 5000, 15000, 30000]) {
    await t.test(`a first visit with a quota of ${quota} bytes`, async (tt) => {
      const { page } = await openBrowser(tt);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: quota });
      await started(page, full.scr);
      const storage = await attr(page, 'data-storage');
      if (storage === 'memory') assert.match(await noticeText(page), /storage for this site is full/);
      else assert.deepEqual(await storedSav(page), shipped);
      await drag(page, full.scr.turned);
      await click(page, ...SAVE);
      const shown = await whichScreen(page, { saved: saved.scr.saved, box: full.scr.box });
      assert.ok(shown, 'Save neither ended nor showed the error box');
      const outcome = storage === 'memory' ? 'memory' : shown;
      tt.diagnostic(`stored: ${storage}, the Save: ${outcome}`);
      if (expected[quota]) assert.equal(outcome, expected[quota]);
      if (outcome === 'box') {
        assert.deepEqual(await storedSav(page), shipped, 'the refused Save changed the stored file');
        assert.match(await noticeText(page), /did not take the cube file \(QuotaExceededError\)/);
        await click(page, ...BOX_OK);
        await expectScreen(page, full.scr.after, 'after the error box');
      } else if (outcome === 'saved') {
        await until(page, () => Number(document.documentElement.getAttribute('data-syncs')) >= 1, null, 'Save');
        assert.deepEqual(await storedSav(page), saved.sav);
      }
      // The game goes on to its end.
      await click(page, ...QUIT);
      await click(page, ...CONFIRM);
      await until(page, () => document.documentElement.getAttribute('data-exit-code') !== null, null, 'Quit');
      assert.equal(await attr(page, 'data-exit-code'), '0');
    });
  }
});

test('without IndexedDB the game plays and saves in memory, and says so', async (t) => {
  const r = await reference(['screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr', ...DRAG,
    ...clickLines(SAVE), 'screen saved.scr']);
  const { page } = await openBrowser(t);
  await page.addInitScript(() => {
    delete window.indexedDB;
    delete Window.prototype.indexedDB;
  });
  await started(page, r.scr);
  assert.equal(await page.evaluate(() => 'indexedDB' in window), false);
  assert.equal(await attr(page, 'data-storage'), 'memory');
  assert.match(await noticeText(page), /No browser storage here: saves last until the page is closed/);
  await drag(page, r.scr.turned);
  await click(page, ...SAVE);
  await expectScreen(page, r.scr.saved, 'after Save, no error box');
});

test('a stored record that is no file stops the game as a folder in its place does', async (t) => {
  const r = await reference(['wait 1'], (dir) => mkdir(path.join(dir, 'torix.sav')));
  assert.equal(r.code, 1);
  const message = r.out.replace(/\n\x07$/, '');
  for (const [what, record] of [['a folder', { mode: 0o40777 }], ['a record without its mode', { contents: [1, 2] }]]) {
    await t.test(what, async (tt) => {
      const { page } = await openBrowser(tt);
      await page.goto(server.url + 'torix.css');
      await page.evaluate((rec) => new Promise((resolve) => {
        const req = indexedDB.open('/play', 21);
        req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        req.onsuccess = () => {
          const tx = req.result.transaction('FILE_DATA', 'readwrite');
          const value = { timestamp: new Date(), ...rec };
          if (value.contents) value.contents = new Uint8Array(value.contents);
          tx.objectStore('FILE_DATA').put(value, '/play/torix.sav');
          tx.oncomplete = () => {
            req.result.close();
            resolve();
          };
        };
      }), record);
      await page.goto(server.url);
      await until(page, () => document.documentElement.getAttribute('data-exit-code') !== null, null, 'the stop');
      assert.equal(await attr(page, 'data-exit-code'), '1');
      assert.equal(await page.evaluate(() => document.getElementById('text').textContent), message);
      assert.match(await noticeText(page), /cube file in this browser's storage is damaged \(not a file\)/);
    });
  }
});

// The site's data cleared while the game runs (the browser's settings, or
// DevTools): the store is made again from the cube file as this game last
// had it, with a line saying so, and Save, Load and Quit go on as before.
test('site data cleared while the game runs: the store is made again and the game goes on', async (t) => {
  const dragged = [...clickLines(OK_WELCOME), 'screen ok.scr', ...DRAG, ...clickLines(SAVE), 'screen saved.scr',
    ...dragLines('turned2'), ...clickLines(SAVE), 'screen saved2.scr'];
  const r = await reference(['screen welcome.scr', ...dragged, ...clickLines(LOAD), ...clickLines(CONFIRM),
    'screen loaded.scr']);
  const end = await reference([...dragged, ...clickLines(QUIT), ...clickLines(CONFIRM)]);
  assert.equal(end.code, 0);
  const { page } = await openBrowser(t);
  const cdp = await page.context().newCDPSession(page);
  const clear = () => cdp.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'all' });
  await started(page, r.scr);
  await drag(page, r.scr.turned);
  await click(page, ...SAVE);
  await until(page, () => Number(document.documentElement.getAttribute('data-syncs')) >= 1, null, 'the first Save');
  await expectScreen(page, r.scr.saved, 'after the first Save');

  await clear();
  assert.equal(await storedSav(page), null, 'the site\'s data was not cleared');
  await drag(page, r.scr.turned2);
  await click(page, ...SAVE);
  await expectScreen(page, r.scr.saved2, 'the Save after the clearing, no error box');
  await until(page, () => Number(document.documentElement.getAttribute('data-syncs')) >= 2, null, 'the second Save');
  assert.match(await noticeText(page), /storage for this site was cleared/);

  await clear();
  await click(page, ...LOAD);
  await click(page, ...CONFIRM);
  await expectScreen(page, r.scr.loaded, 'the Load after a second clearing');

  await clear();
  await click(page, ...QUIT);
  await click(page, ...CONFIRM);
  await until(page, () => document.documentElement.getAttribute('data-exit-code') !== null, null, 'Quit');
  assert.equal(await attr(page, 'data-exit-code'), '0');
  assert.equal(end.out, 'So long...\n\r');
  assert.equal(await page.evaluate(() => document.getElementById('text').textContent), 'So long...');
  assert.deepEqual(await storedSav(page), end.sav, 'the stored cube file is not the one the desktop game leaves');
});

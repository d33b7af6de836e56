// The browser build on a phone: a touch session on 390 x 844 (device scale
// 3) shows exactly the screens torix-headless draws for the same actions,
// through a turn to landscape, a reload and Quit; the picture fits every
// screen from a small phone to 4K (exact.test.mjs checks its pixels).
//   node mobile.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  serve, launch, attr, clickLines, headlessScreens, touch, tap, canvasBox, cell,
  testKit, expectScreen,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

const OK_WELCOME = [324, 188];
const [LOAD, SAVE, QUIT, CONFIRM] = [cell(71, 3), cell(71, 5), cell(71, 7), cell(34, 14)];

const { chromiumPath, work, watch } = await testKit('torix-mobile-');
const server = await serve(webDir);
test.after(() => server.close());


// The canvas is 4:3, as large as fits, centred, and has a device pixel for
// each of its pixels.
function assertFits(box, what) {
  const { left, top, width, height, viewW, viewH } = box;
  assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `${what}: 4:3, not ${width} x ${height}`);
  assert.ok(left >= -0.5 && top >= -0.5 && left + width <= viewW + 0.5 && top + height <= viewH + 0.5,
    `${what}: inside the ${viewW} x ${viewH} viewport: ${JSON.stringify(box)}`);
  assert.ok(Math.abs(width - viewW) < 1 || Math.abs(height - viewH) < 1, `${what}: as large as fits`);
  assert.ok(Math.abs(left - (viewW - width) / 2) < 1, `${what}: centred across`);
  assert.ok(Math.abs(box.pixelsW - Math.round(width * box.dpr)) <= 1
    && Math.abs(box.pixelsH - Math.round(height * box.dpr)) <= 1,
  `${what}: ${box.pixelsW} x ${box.pixelsH} canvas pixels for ${width} x ${height} at ${box.dpr}`);
}

const waitFits = (page, what) => page.waitForFunction(() => {
  const c = document.getElementById('page');
  const r = c.getBoundingClientRect();
  return Math.abs(c.width - Math.round(r.width * devicePixelRatio)) <= 1
    && Math.abs(c.height - Math.round(r.height * devicePixelRatio)) <= 1;
}).then(async () => assertFits(await canvasBox(page), what));

const hintShown = (page) => page.evaluate(() => {
  const h = document.getElementById('hint');
  if (getComputedStyle(h).display === 'none') return null;
  const r = h.getBoundingClientRect();
  const c = document.getElementById('page').getBoundingClientRect();
  return { text: h.textContent, below: r.top >= c.bottom - 0.5 && r.bottom <= innerHeight + 0.5 };
});

test('a touch session on a phone plays, saves, turns, reloads, loads and quits', async (t) => {
  const ref = path.join(work, 'ref');
  const first = await headlessScreens(headless, webDir, ref, [
    'screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr',
    'press 90 160', 'screen pressed.scr', 'move 130 160', 'screen turn1.scr',
    'move 170 160', 'screen turn2.scr', 'move 0 160', 'screen off.scr', 'release', 'wait 1',
    ...clickLines(SAVE), 'screen saved.scr',
  ]);
  assert.equal(first.code, 3);
  const second = await headlessScreens(headless, webDir, ref, [
    ...clickLines(OK_WELCOME), 'screen ok2.scr', ...clickLines(LOAD), 'screen confirm.scr',
    ...clickLines(CONFIRM), 'screen loaded.scr', ...clickLines(QUIT), ...clickLines(CONFIRM),
  ]);
  assert.equal(second.code, 0);
  const scr = second.scr;

  const b = await launch(chromiumPath, PORTRAIT, PHONE);
  t.after(() => b.close());
  const { page } = b;
  watch(page);
  const cdp = await page.context().newCDPSession(page);

  await t.test('portrait: the picture fills the width, the hint is under it', async () => {
    await page.goto(server.url);
    await expectScreen(page, scr.welcome, 'welcome box');
    await waitFits(page, 'portrait');
    const box = await canvasBox(page);
    assert.equal(box.width, PORTRAIT.width);
    assert.deepEqual(await hintShown(page), { text: 'Landscape gives a larger picture.', below: true });
  });

  await t.test('a tap on OK, a drag of one finger; a second finger is ignored', async () => {
    await tap(page, cdp, ...OK_WELCOME);
    await expectScreen(page, scr.ok, 'after a tap on OK');
    assert.equal(await attr(page, 'data-input'), 'touch');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('page')).cursor), 'none',
      'no pointer over the picture under a finger');
    await touch(page, cdp, 'touchStart', [[0, 90, 160]]);
    await expectScreen(page, scr.pressed, 'pressed square');
    await touch(page, cdp, 'touchMove', [[0, 130, 160]]);
    await expectScreen(page, scr.turn1, 'first crossing');
    await touch(page, cdp, 'touchMove', [[0, 170, 160]]);
    await expectScreen(page, scr.turn2, 'second crossing');
    // A second finger on the cube, moving and lifted: followed, it would
    // have turned other rings on its way.
    await touch(page, cdp, 'touchStart', [[0, 170, 160], [1, 250, 100]]);
    await touch(page, cdp, 'touchMove', [[0, 170, 160], [1, 250, 230]]);
    await touch(page, cdp, 'touchMove', [[0, 170, 160], [1, 90, 230]]);
    await touch(page, cdp, 'touchEnd', [[0, 170, 160]]);
    await touch(page, cdp, 'touchMove', [[0, 0, 160]]);
    await expectScreen(page, scr.off, 'the first finger off the cube');
    await touch(page, cdp, 'touchEnd', []);
  });

  await t.test('turned to landscape, the picture fills the height and Save works', async () => {
    await page.setViewportSize(LANDSCAPE);
    await waitFits(page, 'landscape');
    assert.equal((await canvasBox(page)).height, LANDSCAPE.height);
    assert.equal(await hintShown(page), null, 'no hint in landscape');
    await tap(page, cdp, ...SAVE);
    await page.waitForFunction(() => Number(document.documentElement.getAttribute('data-syncs')) >= 1);
    await expectScreen(page, first.scr.saved, 'after Save');
  });

  await t.test('after a reload, Load brings the saved cube back', async () => {
    await page.reload();
    await expectScreen(page, scr.welcome, 'welcome box after reload');
    await tap(page, cdp, ...OK_WELCOME);
    await expectScreen(page, scr.ok2, 'after OK');
    await tap(page, cdp, ...LOAD);
    await expectScreen(page, scr.confirm, 'Load asks first');
    await tap(page, cdp, ...CONFIRM);
    await expectScreen(page, scr.loaded, 'loaded cube');
  });

  await t.test('after Quit the text is readable and a tap plays again', async () => {
    await page.setViewportSize(PORTRAIT);
    await waitFits(page, 'portrait again');
    await tap(page, cdp, ...QUIT);
    await tap(page, cdp, ...CONFIRM);
    await page.waitForFunction(() => document.documentElement.getAttribute('data-exit-code') === '0');
    const text = await page.evaluate(() => {
      const term = document.getElementById('term');
      const again = document.getElementById('again');
      const r = again.getBoundingClientRect();
      return {
        text: document.getElementById('text').textContent,
        again: again.hidden ? null : again.textContent,
        againInside: r.height > 0 && r.bottom <= innerHeight,
        fontPx: parseFloat(getComputedStyle(term).fontSize),
        overflows: term.scrollWidth > term.clientWidth,
      };
    });
    assert.deepEqual(text, { text: 'So long...', again: 'reload to play again', againInside: true, fontPx: 14, overflows: false });
    const again = await page.evaluate(() => {
      const r = document.getElementById('again').getBoundingClientRect();
      return [r.left + 10, r.top + r.height / 2];
    });
    await Promise.all([page.waitForEvent('load'), page.touchscreen.tap(...again)]);
    await expectScreen(page, scr.welcome, 'welcome box after the tap on the line');
  });
});

test('the picture fits every screen shape and size', async (t) => {
  const b = await launch(chromiumPath, { width: 1280, height: 800 });
  t.after(() => b.close());
  const { page } = b;
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.getAttribute('data-mode') === 'graphics');

  await t.test('from a small phone to 4K, portrait and landscape', async () => {
    for (const [w, h] of [[320, 568], [568, 320], [390, 844], [1024, 1366], [1280, 800], [1400, 900], [3840, 2160]]) {
      await page.setViewportSize({ width: w, height: h });
      await waitFits(page, `${w} x ${h}`);
      assert.equal((await hintShown(page)) !== null, h > w, `${w} x ${h}: the hint only in portrait`);
    }
  });
});

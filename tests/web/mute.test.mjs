// ?mute in the page's address silences the beep: Undo with nothing to undo
// then counts no tone on the page, while the same clicks without it count
// one; the screens are torix-headless's either way.
//   node mute.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  serve, launch, click, cell, testKit, expectScreen, headlessScreens, countWaitsAfterTone,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const OK_WELCOME = [324, 188];
const [UNDO, SETUP] = [cell(60, 7), cell(60, 3)];
const clickLines = ([x, y]) => [`press ${x} ${y}`, 'release', 'wait 1'];

const { chromiumPath, work, watch } = await testKit('torix-mute-');
const server = await serve(webDir);
test.after(() => server.close());

test('?mute silences the beep, and without it the beep sounds', async () => {
  const { scr } = await headlessScreens(headless, webDir, path.join(work, 'ref'), [
    'screen welcome.scr', ...clickLines(OK_WELCOME), ...clickLines(UNDO), ...clickLines(SETUP), 'screen setup.scr',
  ]);
  for (const [query, beeps] of [['?mute', 0], ['', 1]]) {
    const b = await launch(chromiumPath);
    try {
      watch(b.page);
      await b.page.goto(server.url + query);
      await expectScreen(b.page, scr.welcome, `${query || 'no ?mute'}: the welcome box`);
      await click(b.page, ...OK_WELCOME);
      await b.page.evaluate(countWaitsAfterTone);
      await click(b.page, ...UNDO);  // nothing to undo: the beep
      await b.page.waitForFunction(() => window.torixWaitsAfterTone > 0);
      await click(b.page, ...SETUP);
      await expectScreen(b.page, scr.setup, `${query || 'no ?mute'}: the setup dialog after Undo`);
      assert.equal(await b.page.evaluate(() => window.torixBeeps || 0), beeps, `${query || 'no ?mute'}: tones`);
    } finally {
      await b.close();
    }
  }
});

// A click made while the game is blocked in the beep counts no press and no
// release: Undo with nothing to undo beeps, and a click on Setup given to
// the page while the tone sounds (just after its square wave starts, in the
// tone's delay) only moves the pointer. The next click, on Quit, then opens
// the Quit box, as torix-headless draws it after OK, Undo and Quit.
//   node tone.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  serve, launch, click, cell, clickLines, clientPoint, testKit, expectScreen, headlessScreens, countWaitsAfterTone,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const OK_WELCOME = [324, 188];
const [UNDO, SETUP, QUIT] = [cell(60, 7), cell(60, 3), cell(71, 7)];

const { chromiumPath, work, watch } = await testKit('torix-tone-');
const server = await serve(webDir);
test.after(() => server.close());

// Once armed, the next square wave that starts is followed, in the page's
// next task (the game then sleeps in the tone's delay), by a click at the
// window point given: a press on the canvas and its release.
function clickAtNextTone() {
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    const at = window.torixClickAtTone;
    if (at) {
      window.torixClickAtTone = null;
      setTimeout(() => {
        const canvas = document.getElementById('page');
        const ev = (type, buttons) => new PointerEvent(type, {
          bubbles: true, pointerType: 'mouse', button: 0, buttons, clientX: at.x, clientY: at.y,
        });
        canvas.dispatchEvent(ev('pointerdown', 1));
        canvas.dispatchEvent(ev('pointerup', 0));
        window.torixClickedAtTone = (window.torixClickedAtTone || 0) + 1;
      }, 0);
    }
    return start.apply(this, args);
  };
}

test('a click during the beep moves the pointer and counts no press', async () => {
  const { scr } = await headlessScreens(headless, webDir, path.join(work, 'ref'), [
    'screen welcome.scr', ...clickLines(OK_WELCOME), ...clickLines(UNDO), 'screen main.scr', ...clickLines(QUIT), 'screen quit.scr',
  ]);
  const b = await launch(chromiumPath);
  try {
    watch(b.page);
    await b.page.addInitScript(clickAtNextTone);
    await b.page.goto(server.url);
    await expectScreen(b.page, scr.welcome, 'the welcome box');
    await click(b.page, ...OK_WELCOME);  // the first input: the page may make sound from now on
    const setup = await clientPoint(b.page, ...SETUP);
    await b.page.evaluate((at) => { window.torixClickAtTone = at; }, setup);
    await b.page.evaluate(countWaitsAfterTone);
    await click(b.page, ...UNDO);  // nothing to undo: the beep
    await b.page.waitForFunction(() => window.torixClickedAtTone === 1);
    // Quit is clicked once the beep is over, so that it is the next press.
    await b.page.waitForFunction(() => window.torixWaitsAfterTone > 0);
    assert.equal(await b.page.evaluate(() => window.torixBeeps), 1, 'tones');
    await expectScreen(b.page, scr.main, 'after the click during the beep');
    await click(b.page, ...QUIT);
    await expectScreen(b.page, scr.quit, 'Quit after the click during the beep (Setup must not have opened)');
  } finally {
    await b.close();
  }
});

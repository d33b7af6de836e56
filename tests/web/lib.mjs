// Helpers of the browser tests and benchmarks: a static server for the web
// folder on 127.0.0.1, Debian's Chromium headless through playwright-core,
// and the game's screen as the canvas shows it.
import { createServer } from 'node:http';
import { spawnSync } from 'node:child_process';
import { readFile, readdir, copyFile, mkdir, mkdtemp, rm, access } from 'node:fs/promises';
import { constants } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// The port for a server: with TORIX_TEST_PORTS=FIRST-LAST the first free
// one of that range (taken ones passed over), else any free one.
async function listenForTests(server) {
  const range = process.env.TORIX_TEST_PORTS || '';
  const tryPort = (port) => new Promise((resolve, reject) => {
    const taken = (e) => (e.code === 'EADDRINUSE' ? resolve(false) : reject(e));
    server.once('error', taken);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', taken);
      resolve(true);
    });
  });
  if (range === '') return tryPort(0);
  const m = /^(\d+)-(\d+)$/.exec(range);
  if (!m || +m[1] > +m[2] || +m[2] > 65535) throw new Error(`TORIX_TEST_PORTS=${range} is not FIRST-LAST (ports)`);
  for (let port = +m[1]; port <= +m[2]; port++) if (await tryPort(port)) return true;
  throw new Error(`no free port in TORIX_TEST_PORTS=${range}`);
}

// Serves the files of dir (no listing, nothing outside it) on a free port
// (listenForTests).
// hold(pathname), where given, may return a promise to wait for before
// the file is answered.
export async function serve(dir, hold = () => null) {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    await hold(url.pathname);
    const rel = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await listenForTests(server);
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    // Kept-alive connections too: after close() nothing answers.
    close: () => new Promise((r) => {
      server.close(r);
      server.closeAllConnections();
    }),
  };
}

// The first executable of the names on PATH, or null.
export async function onPath(...names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir || '.', name);
      try {
        await access(file, constants.X_OK);
        return file;
      } catch { /* not here */ }
    }
  }
  return null;
}

// Chromium's path for a benchmark; without one it says so and exits 1.
export async function chromiumOrExit(who) {
  const file = await onPath('chromium', 'chromium-browser');
  if (!file) {
    console.error(`${who}: no chromium on PATH`);
    process.exit(1);
  }
  return file;
}

// Debian's Chromium, headless, in a fresh profile that close() removes.
// Playwright passes --no-sandbox unless the sandbox is asked for; a root
// user cannot have it. options: more of the context's, such as hasTouch.
export async function launch(executablePath, viewport = { width: 1280, height: 960 }, options = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'torix-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    viewport,
    ...options,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] || await context.newPage();
  return {
    context, page,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// The game's picture as 640 x 350 colour indices, read while the game waits,
// when the canvas shows it (exact.test.mjs checks that the canvas shows it
// exactly as the shared scaler draws it); empty before the game runs.
export async function canvasScreen(page) {
  const b64 = await page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return '';
    const at = Module._torix_web_page();
    const out = HEAPU8.subarray(at, at + 640 * 350);
    let s = '';
    for (let i = 0; i < out.length; i += 8192) s += String.fromCharCode(...out.subarray(i, i + 8192));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// The canvas's pixels as a PNG file's bytes.
export async function canvasPng(page) {
  const url = await page.evaluate(() => document.getElementById('page').toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// The number of pixels in which two screens differ.
export function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
  return n + Math.abs(a.length - b.length);
}

// Waits until the canvas shows the screen ref; the last difference on timeout.
export async function waitForScreen(page, ref, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let diff = -1;
  while (Date.now() < end) {
    diff = differing(await canvasScreen(page), ref);
    if (diff === 0) return 0;
    await new Promise((r) => setTimeout(r, 50));
  }
  return diff;
}

// The window point over the centre of page pixel (x, y); x and y may lie
// off the page.
export async function clientPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('page').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 350 };
}

export async function pointerTo(page, x, y) {
  const p = await clientPoint(page, x, y);
  await page.mouse.move(p.x, p.y);
}

// A click at page pixel (x, y) as a player makes it.
export async function click(page, x, y) {
  await pointerTo(page, x, y);
  await page.mouse.down();
  await page.mouse.up();
}

// Run in the page (page.evaluate): from then on window.torixWaitsAfterTone
// counts the game's waits for input that follow the switching off of a
// tone. A click made before that, in the tone's delay, counts no press.
export function countWaitsAfterTone() {
  const off = TorixPage.soundOff, wait = TorixPage.waitInput;
  let offSeen = false;
  window.torixWaitsAfterTone = 0;
  TorixPage.soundOff = (...args) => {
    offSeen = true;
    return off(...args);
  };
  TorixPage.waitInput = (...args) => {
    if (offSeen) window.torixWaitsAfterTone++;
    offSeen = false;
    return wait(...args);
  };
}

// The centre pixel of text cell (c, r).
export const cell = (c, r) => [8 * c - 4, 14 * r - 7];

// The page's root attribute name, or null.
export const attr = (page, name) => page.evaluate((n) => document.documentElement.getAttribute(n), name);

export const DATA = ['torix.fnt', 'torix.pcy', 'torix.sav'];
export const clickLines = ([x, y]) => [`press ${x} ${y}`, 'release', 'wait 1'];

// Runs torix-headless in dir (made, with the data files of webDir, unless
// it is there) with the script lines; returns its exit code, its output and
// the screens it wrote (name.scr) by name.
export async function headlessScreens(headless, webDir, dir, lines) {
  await mkdir(dir, { recursive: true });
  for (const f of DATA) {
    try {
      await access(path.join(dir, f));
    } catch {
      await copyFile(path.join(webDir, f), path.join(dir, f));
    }
  }
  const r = spawnSync(headless, [], { cwd: dir, input: lines.join('\n') + '\n', encoding: 'latin1' });
  const scr = {};
  for (const f of await readdir(dir)) if (f.endsWith('.scr')) scr[f.slice(0, -4)] = await readFile(path.join(dir, f));
  return { code: r.status, out: r.stdout, scr };
}

// A touch screen's fingers through the DevTools protocol: type is
// touchStart, touchMove, touchEnd or touchCancel; points are the fingers
// still down, as [id, pageX, pageY] in page pixels.
export async function touch(page, cdp, type, points) {
  const touchPoints = [];
  for (const [id, x, y] of points) {
    const p = await clientPoint(page, x, y);
    touchPoints.push({ id, x: p.x, y: p.y, radiusX: 2, radiusY: 2, force: 1 });
  }
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

// A tap of one finger at page pixel (x, y).
export async function tap(page, cdp, x, y) {
  await touch(page, cdp, 'touchStart', [[0, x, y]]);
  await touch(page, cdp, 'touchEnd', []);
}

// Where the page's canvas lies, in CSS pixels, and its backing store.
export const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById('page');
  const r = c.getBoundingClientRect();
  return {
    left: r.left, top: r.top, width: r.width, height: r.height,
    pixelsW: c.width, pixelsH: c.height, dpr: window.devicePixelRatio,
    viewW: window.innerWidth, viewH: window.innerHeight,
  };
});

// Polls the page until check (run in the page, may be async) is true, with
// a long deadline for a loaded machine; Playwright's waitForFunction does
// not wait for a promise.
export async function until(page, check, arg, what = 'the page', timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await page.evaluate(check, arg)) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${what}: not so after ${timeoutMs} ms`);
}

// What the page's IndexedDB folder holds as the cube file, or null.
export async function storedSav(page) {
  const bytes = await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('/play');
    req.onerror = () => resolve(null);
    req.onsuccess = () => {
      // Closed when done, so that it never holds up the game's own open.
      const db = req.result;
      const done = (v) => {
        db.close();
        resolve(v);
      };
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/play/torix.sav');
      get.onsuccess = () => done(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => done(null);
    };
  }));
  return bytes && Buffer.from(bytes);
}

// What every test file needs: Chromium's path, a scratch folder removed at
// the end, and the pages' console, kept and printed when the file fails
// (watch(page) starts keeping a page's).
export async function testKit(prefix) {
  const chromiumPath = await onPath('chromium', 'chromium-browser');
  const work = await mkdtemp(path.join(tmpdir(), prefix));
  const consoleLines = [];
  process.on('exit', () => {
    if (process.exitCode) console.log(`page console:\n${consoleLines.join('\n')}`);
  });
  test.after(() => rm(work, { recursive: true, force: true }));
  const watch = (page) => {
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  };
  return { chromiumPath, work, watch };
}

// The canvas shows exactly the torix-headless screen ref.
export async function expectScreen(page, ref, what, timeoutMs) {
  const diff = await waitForScreen(page, ref, timeoutMs);
  assert.equal(diff, 0, `${what}: the canvas differs from torix-headless in ${diff} pixels`);
}

// ---- The drag benchmarks (drag_bench.mjs, drag_trace.mjs). ----

// The game at url, past the welcome box and scrambled, so that every crossing
// turns coloured squares; the window points of the centres of the two
// neighbouring squares the drag goes between.
export async function scrambledGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.getAttribute('data-mode') === 'graphics');
  await page.waitForTimeout(1000);
  await click(page, 324, 188);  // the welcome box's OK
  await click(page, 388, 91);   // a scramble
  await page.waitForTimeout(1000);
  return { pa: await clientPoint(page, 90, 150), pb: await clientPoint(page, 135, 150) };
}

// RATE pointer moves a second for SECONDS, dispatched in the page on a timer
// between the window points pa and pb, ten sweeps a second (page.evaluate
// runs it).
export const sweeps = ({ pa, pb, rate, seconds, button }) => new Promise((done) => {
  const steps = Math.max(1, Math.floor(rate / 10));
  const total = Math.floor(seconds * rate);
  const start = performance.now();
  let events = 0, sweeps = 0;
  function next() {
    const k = (events % steps) + 1;
    const forward = Math.floor(events / steps) % 2 === 0;
    const f = forward ? k / steps : 1 - k / steps;
    window.dispatchEvent(new PointerEvent('pointermove', {
      clientX: pa.x + (pb.x - pa.x) * f, clientY: pa.y + (pb.y - pa.y) * f,
      pointerType: 'mouse', pointerId: 1, button: -1, buttons: button ? 1 : 0, bubbles: true,
    }));
    events++;
    if (k === steps) sweeps++;
    if (events === total) {
      done({ events, sweeps, wall: (performance.now() - start) / 1000 });
      return;
    }
    setTimeout(next, Math.max(0, start + (events * 1000) / rate - performance.now()));
  }
  next();
});

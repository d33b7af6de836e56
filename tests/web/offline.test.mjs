// The browser build installed and offline: the manifest and its icons, a
// reload with no network after a first visit, a new build that replaces the
// cached one without mixing the two, torix-standalone.html opened straight
// from disk, and the served page opened from disk saying what to do.
//   node offline.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, copyFile, mkdir, readFile, writeFile, appendFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  serve, launch, attr, clickLines, headlessScreens, click, pointerTo, cell, until, testKit, expectScreen,
} from './lib.mjs';

const [webDir, headless] = process.argv.slice(2).map((p) => path.resolve(p));
const VIEWPORT = { width: 1280, height: 800 };
const OK_WELCOME = [324, 188];
const [LOAD, SAVE, CONFIRM] = [cell(71, 3), cell(71, 5), cell(34, 14)];

const { chromiumPath, work, watch } = await testKit('torix-offline-');

async function openBrowser(t) {
  const b = await launch(chromiumPath, VIEWPORT);
  t.after(() => b.close());
  watch(b.page);
  return b;
}


// A copy of the build that a test may change and stop serving.
async function servedCopy(name, hold) {
  const dir = path.join(work, name);
  await cp(webDir, dir, { recursive: true });
  return { dir, server: await serve(dir, hold) };
}

// The page is controlled by its offline worker, which holds its build.
const offlineReady = (page) => until(page, async () => {
  const build = document.documentElement.getAttribute('data-build');
  return navigator.serviceWorker.controller !== null && (await caches.keys()).includes(`torix-${build}`);
}, null, 'the offline copy');

const ref = path.join(work, 'ref');
const { scr } = await headlessScreens(headless, webDir, ref, [
  'screen welcome.scr', ...clickLines(OK_WELCOME), 'screen ok.scr',
  'press 90 160', 'move 130 160', 'screen turn1.scr', 'release', 'wait 1',
  ...clickLines(SAVE), 'screen saved.scr',
]);
const second = await headlessScreens(headless, webDir, ref, [
  ...clickLines(OK_WELCOME), ...clickLines(LOAD), ...clickLines(CONFIRM), 'screen loaded.scr',
]);

async function playDrag(page, what) {
  await expectScreen(page, scr.welcome, `${what}: welcome box`);
  await click(page, ...OK_WELCOME);
  await expectScreen(page, scr.ok, `${what}: after OK`);
  await pointerTo(page, 90, 160);
  await page.mouse.down();
  await pointerTo(page, 130, 160);
  await expectScreen(page, scr.turn1, `${what}: a drag turns the ring`);
  await page.mouse.up();
}

// The width and height in a PNG's header.
async function pngSize(file) {
  const b = await readFile(file);
  assert.equal(b.toString('latin1', 1, 4), 'PNG', `${file} is a PNG`);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

test('installable: manifest, icons, favicon and theme colour', async (t) => {
  const server = await serve(webDir);
  t.after(() => server.close());
  const { page } = await openBrowser(t);
  await page.goto(server.url);
  const head = await page.evaluate(async () => {
    const href = (sel) => document.querySelector(sel)?.href;
    const manifest = await (await fetch(href('link[rel="manifest"]'))).json();
    const icon = await fetch(href('link[rel="icon"]'));
    return {
      manifest, theme: document.querySelector('meta[name="theme-color"]')?.content,
      iconType: icon.headers.get('content-type'), title: document.title,
      viewport: document.querySelector('meta[name="viewport"]')?.content,
    };
  });
  assert.equal(head.title, 'TORIX');
  assert.equal(head.theme, '#000000');
  assert.equal(head.iconType, 'image/png');
  assert.match(head.viewport, /width=device-width/);
  const m = head.manifest;
  assert.equal(m.name, 'TORIX');
  assert.ok(['fullscreen', 'standalone'].includes(m.display));
  assert.equal(m.orientation, 'landscape');
  assert.equal(m.start_url, './');
  for (const icon of m.icons) {
    const [w, h] = await pngSize(path.join(webDir, icon.src));
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
  }
  assert.ok(m.icons.some((i) => i.sizes === '512x512') && m.icons.some((i) => i.sizes === '192x192'));
  assert.equal(m.id, './');
  assert.ok(m.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
});

test('after a first visit the game starts and plays with no network', async (t) => {
  const { server } = await servedCopy('offline');
  const { context, page } = await openBrowser(t);
  await page.goto(server.url);
  await expectScreen(page, scr.welcome, 'first visit');
  await offlineReady(page);
  await server.close();
  await context.setOffline(true);
  await page.reload();
  await playDrag(page, 'offline reload');
  assert.equal(await attr(page, 'data-storage'), 'indexeddb');
});

test('a new build replaces the cached one and is never mixed with it', async (t) => {
  // The new worker is held back while the first page of the new build
  // loads, as on a slow network: the old worker answers that page.
  let holding = false, release;
  const gate = new Promise((r) => { release = r; });
  const { dir, server } = await servedCopy('update', (p) => (holding && p === '/sw.js' ? gate : null));
  t.after(() => server.close());
  const { context, page } = await openBrowser(t);
  await page.goto(server.url);
  await offlineReady(page);
  const old = await attr(page, 'data-build');

  // The next build: another version, and a program that says so.
  const next = 'feedfacefeedface';
  for (const f of ['index.html', 'sw.js']) {
    const p = path.join(dir, f);
    await writeFile(p, (await readFile(p, 'utf8')).replaceAll(old, next));
  }
  await appendFile(path.join(dir, 'torix.js'), "\nwindow.torixMark = 'next';\n");

  const seen = async () => ({
    build: await attr(page, 'data-build'),
    mark: await page.evaluate(() => window.torixMark ?? 'old'),
  });
  holding = true;
  await page.reload();
  await expectScreen(page, scr.welcome, 'reload after the new build');
  const first = await seen();
  assert.ok((first.build === old && first.mark === 'old') || (first.build === next && first.mark === 'next'),
    `page and program of one build: ${JSON.stringify(first)}`);
  holding = false;
  release();
  // The new worker in charge, with the new build only.
  await until(page, async (b) => {
    const r = await navigator.serviceWorker.getRegistration();
    const keys = (await caches.keys()).filter((k) => k.startsWith('torix-'));
    return !!navigator.serviceWorker.controller && r.active?.state === 'activated' && !r.installing && !r.waiting
      && keys.length === 1 && keys[0] === `torix-${b}`;
  }, next, 'the new build in charge');

  // Offline now, the new build must come whole from the cache.
  await server.close();
  await context.setOffline(true);
  await page.reload();
  await playDrag(page, 'the new build offline');
  assert.deepEqual(await seen(), { build: next, mark: 'next' });
});

test('torix-standalone.html alone, opened from disk, plays and saves', async (t) => {
  const dir = path.join(work, 'alone');
  await mkdir(dir);
  const file = path.join(dir, 'torix-standalone.html');
  await copyFile(path.join(webDir, 'torix-standalone.html'), file);
  const { page } = await openBrowser(t);
  await page.goto(pathToFileURL(file).href);
  await playDrag(page, 'standalone');
  const storage = await attr(page, 'data-storage');
  const notice = () => page.evaluate(() => {
    const n = document.getElementById('notice');
    return n.hidden ? null : n.textContent;
  });
  await click(page, ...SAVE);
  await expectScreen(page, scr.saved, 'standalone: after Save');
  if (storage === 'indexeddb') {
    assert.equal(await notice(), null);
    await page.waitForFunction(() => Number(document.documentElement.getAttribute('data-syncs')) >= 1);
    await page.reload();
    await expectScreen(page, scr.welcome, 'standalone: reloaded');
    await click(page, ...OK_WELCOME);
    await click(page, ...LOAD);
    await click(page, ...CONFIRM);
    await expectScreen(page, second.scr.loaded, 'standalone: the saved cube loaded');
  } else {
    assert.equal(storage, 'memory');
    assert.match(await notice(), /saves last until the page is closed/);
  }
});

test('the served page opened from disk says how to play it', async (t) => {
  const { page } = await openBrowser(t);
  await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  const line = await page.evaluate(() => {
    const n = document.getElementById('notice');
    const r = n.getBoundingClientRect();
    return { text: n.textContent, shown: r.height > 0 && r.bottom <= innerHeight };
  });
  assert.ok(line.shown, 'the line is on the screen');
  assert.match(line.text, /serve its folder/);
  assert.match(line.text, /torix-standalone\.html/);
});

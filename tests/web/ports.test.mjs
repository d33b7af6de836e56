// The ports the browser tests may serve on (TORIX_TEST_PORTS=FIRST-LAST):
// with one of the range taken, the next free one serves the folder; with
// all of it taken, or a range that is not FIRST-LAST, serve() refuses,
// saying why.
//   node ports.test.mjs WEB_DIR TORIX_HEADLESS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from './lib.mjs';

const portOf = (server) => +new URL(server.url).port;

test('a taken port of TORIX_TEST_PORTS is passed over; a full or malformed range is refused', async (t) => {
  const dir = await mkdtemp(path.join(tmpdir(), 'torix-ports-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  await writeFile(path.join(dir, 'index.html'), 'served');
  const given = process.env.TORIX_TEST_PORTS;
  t.after(() => { if (given === undefined) delete process.env.TORIX_TEST_PORTS; else process.env.TORIX_TEST_PORTS = given; });

  // The taken port: a server on the first port this test may have.
  const taken = await serve(dir);
  t.after(() => taken.close());
  const first = portOf(taken);
  const last = given ? +given.split('-')[1] : Math.min(first + 20, 65535);
  if (last <= first) return t.skip(`TORIX_TEST_PORTS=${given} leaves one port only`);

  process.env.TORIX_TEST_PORTS = `${first}-${last}`;
  const next = await serve(dir);
  t.after(() => next.close());
  assert.ok(portOf(next) > first && portOf(next) <= last, `${next.url} for ${first}-${last} with ${first} taken`);
  assert.equal(await (await fetch(next.url)).text(), 'served');

  for (const [range, why] of [[`${first}-${first}`, `no free port in TORIX_TEST_PORTS=${first}-${first}`],
    [`${first}`, 'is not FIRST-LAST'], [`${last}-${first}`, 'is not FIRST-LAST']]) {
    process.env.TORIX_TEST_PORTS = range;
    await assert.rejects(serve(dir), (e) => e.message.includes(why), range);
  }
});

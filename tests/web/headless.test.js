// The browser build's quavelo.js run headless under node tells the same story as the native
// binary: the same trips, items and credited money on passage_1 after ten minutes of game time.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness.js');

function summary(command, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quavelo-headless-'));
  const out = execFileSync(command, [...args, '--headless', '--frames', '36000', '--skip-tutorials',
                                      '--data-dir', dir], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const line = out.split('\n').find((l) => l.startsWith('passage_1 '));
  assert.ok(line, `no passage_1 line in:\n${out}`);
  return Object.fromEntries(line.split(' ').slice(1).map((kv) => kv.split('=')));
}

test('node runs the web build headless to the native summary', (t) => {
  const web = summary(process.execPath, [path.join(h.WEB_DIR, 'quavelo.js')]);
  assert.ok(Number(web.trips) > 0, JSON.stringify(web));
  const native = path.join(h.ROOT, 'build', 'debug', 'quavelo');
  if (!fs.existsSync(native)) {
    t.skip('no build/debug/quavelo to compare with');
    return;
  }
  assert.deepEqual(web, summary(native, []));
});

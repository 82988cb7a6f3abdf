// The browser build in headless Chromium (SwiftShader WebGL 2): start-up, the picture, taps on
// the sea, money, saves kept in IndexedDB across a reload, export and import of the save folder,
// and a damaged save in IndexedDB.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness.js');

let server;
let browser;
let base;

before(async () => {
  assert.ok(fs.existsSync(path.join(h.WEB_DIR, 'quavelo.wasm')),
            `no web build in ${h.WEB_DIR}: cmake --preset web && cmake --build --preset web`);
  server = await h.startServer();
  base = 'http://127.0.0.1:' + server.address().port;
  browser = await h.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Distinct colours and size of a PNG, decoded by the browser itself.
function pictureFacts(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width: img.width, height: img.height, colours: colours.size };
  }, Buffer.from(png).toString('base64'));
}

// A free stretch of sea on the first passage, in page pixels (the canvas is 540x960).
const SEA = { x: 270, y: 560 };

async function waitForMoney(page, above, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const m = await h.money(page);
    if (m > above) return m;
    if (Date.now() > deadline) throw new Error(`money stayed at ${m} for ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Taps the sea until the first delivery pays.
async function earnSome(page) {
  for (let i = 0; i < 12; ++i) await page.mouse.click(SEA.x, SEA.y);
  return waitForMoney(page, 0, 30000);
}

// The data folder's save files in the page, as the export packs them.
function exportedTar(page) {
  return page.evaluate(() => {
    const files = [];
    FS.readdir(QUAVELO_SAVES).forEach((name) => {
      if (quaveloIsSaveName(name)) files.push({ name, data: FS.readFile(QUAVELO_SAVES + '/' + name) });
    });
    return Array.from(quaveloTarBytes(files));
  });
}

// Saves on focus loss and waits for the copy to IndexedDB.
async function saveNow(page) {
  const syncs = await page.evaluate(() => Module.quaveloSyncs);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await h.waitForSync(page, syncs);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
}

test('the page starts the game within 10 s and shows a 9:16 picture', async () => {
  const page = await h.newPage(browser);
  try {
    const started = Date.now();
    await h.openGame(page, base);
    assert.ok(Date.now() - started < 10000);
    await new Promise((r) => setTimeout(r, 500));
    const canvas = await page.$('#canvas');
    const facts = await pictureFacts(page, await canvas.screenshot());
    assert.equal(facts.width * 16, facts.height * 9, `canvas ${facts.width}x${facts.height}`);
    assert.ok(facts.colours > 20, `only ${facts.colours} colours on the canvas`);
    assert.deepEqual(page.lines.filter((l) => /^E |page error/.test(l)), []);
  } finally {
    await page.close();
  }
});

test('twelve taps on the sea speed the ferry up and deliveries pay', async () => {
  const page = await h.newPage(browser);
  try {
    await h.openGame(page, base);
    const from = page.lines.length;
    const money = await earnSome(page);
    const factors = page.lines.slice(from).map((l) => /speed-up factor ([0-9.]+)/.exec(l))
                        .filter(Boolean).map((m) => Number(m[1]));
    assert.equal(factors.length, 12, page.lines.slice(-20).join('\n'));
    assert.ok(factors[0] > 0 && factors[11] > factors[0], `factors ${factors}`);
    assert.ok(money > 0);
    const later = await waitForMoney(page, money, 30000);
    assert.ok(later > money);
  } finally {
    await page.close();
  }
});

test('a reload keeps the money (IndexedDB)', async () => {
  const page = await h.newPage(browser);
  try {
    await h.openGame(page, base);
    await earnSome(page);
    await saveNow(page);
    const saved = await page.evaluate(() => Module.ccall('quavelo_world_money', 'number', [], []));
    await h.reloadGame(page);
    const after = await h.money(page);
    assert.ok(after >= saved && saved > 0, `saved ${saved}, after the reload ${after}`);
  } finally {
    await page.close();
  }
});

test('export then import of the saves round-trips, and a damaged archive is refused', async () => {
  const source = await h.newPage(browser);
  let tar;
  let saved;
  try {
    await h.openGame(source, base);
    await earnSome(source);
    await saveNow(source);
    saved = await h.money(source);
    tar = await exportedTar(source);
  } finally {
    await source.close();
  }
  // The desktop tool reads every exported save file.
  const native = path.join(h.ROOT, 'build', 'debug', 'quavelo');
  if (fs.existsSync(native)) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quavelo-export-'));
    fs.writeFileSync(path.join(dir, 'saves.tar'), Buffer.from(tar));
    execFileSync('tar', ['-xf', 'saves.tar'], { cwd: dir });
    const dats = fs.readdirSync(dir).filter((n) => n.endsWith('.dat'));
    assert.ok(dats.includes('World.dat'), `exported ${dats}`);
    // ... and so does Mono's BinaryFormatter, to the same values, where the peer is built.
    const peer = path.join(h.ROOT, 'build', 'debug', 'tests', 'saves_peer', 'peer.exe');
    const mono = fs.existsSync(peer) && fs.existsSync('/usr/bin/mono');
    for (const name of dats) {
      const ours = execFileSync(native, ['save', 'dump', path.join(dir, name)], { encoding: 'utf8' });
      if (!mono) continue;
      const theirs = execFileSync('/usr/bin/mono', [peer, 'dump', path.join(dir, name)], { encoding: 'utf8' });
      assert.deepEqual(JSON.parse(ours), JSON.parse(theirs), name);
    }
  }

  const target = await h.newPage(browser);
  try {
    await h.openGame(target, base);
    assert.equal(await h.money(target), 0);
    // A damaged World.dat in an otherwise good archive: refused, nothing written.
    const damaged = await target.evaluate((bytes) => {
      const files = quaveloTarUnpack(new Uint8Array(bytes));
      files.find((f) => f.name === 'World.dat').data.fill(7, 0, 40);
      return Array.from(quaveloTarBytes(files));
    }, tar);
    const refusal = await target.evaluate((bytes) => quaveloImport(new Uint8Array(bytes)), damaged);
    assert.match(refusal, /^World\.dat: /);
    assert.equal(await target.evaluate(() => FS.readdir(QUAVELO_SAVES).includes('Continent_continent_1.dat')
                                          && Module.ccall('quavelo_world_money', 'number', [], [])), 0);
    const pathInName = await target.evaluate(() => quaveloImport(quaveloTarBytes([{ name: '../x.dat', data: new Uint8Array(4) }])));
    assert.match(pathInName, /not a save file name/);

    const from = target.lines.length;
    const accepted = await target.evaluate((bytes) => quaveloImport(new Uint8Array(bytes)), tar);
    assert.equal(accepted, '');
    await h.waitForLine(target, /game: OnGameStarted/, 10000, from);
    assert.ok(await h.money(target) >= saved, 'the imported money');
  } finally {
    await target.close();
  }
});

test('a damaged save in IndexedDB is set aside and the game still starts', async () => {
  const page = await h.newPage(browser);
  try {
    await h.openGame(page, base);
    await earnSome(page);
    await saveNow(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const file = QUAVELO_SAVES + '/Continent_continent_1.dat';
      const bytes = FS.readFile(file);
      bytes.fill(0xff, 0, Math.min(64, bytes.length));
      FS.writeFile(file, bytes);
      FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    }));
    await h.reloadGame(page);
    const names = await page.evaluate(() => FS.readdir(QUAVELO_SAVES));
    assert.ok(names.some((n) => /^Continent_continent_1\.dat\.corrupt-/.test(n)), `files ${names}`);
    assert.ok(names.includes('Continent_continent_1.dat.bak') || names.includes('Continent_continent_1.dat'));
  } finally {
    await page.close();
  }
});

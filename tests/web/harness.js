// What the browser tests share: a static server over the web build (127.0.0.1, a free port),
// Debian's chromium through puppeteer-core (never a downloaded browser), and a page opener that
// records the game's log lines and waits for the game to start.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const WEB_DIR = path.resolve(process.env.QUAVELO_WEB_DIR || path.join(ROOT, 'build', 'web'));
const CHROMIUM = process.env.QUAVELO_CHROMIUM || '/usr/bin/chromium';
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function startServer() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(WEB_DIR, name === '/' ? 'index.html' : name);
    if (!file.startsWith(WEB_DIR + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-sandbox', '--mute-audio'],
  });
}

// A page in its own browser context (its own IndexedDB), 540x960 CSS pixels of canvas.
async function newPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 1004 });
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  page.close = ((close) => async () => { await close(); await context.close(); })(page.close.bind(page));
  return page;
}

async function waitForLine(page, pattern, timeoutMs, from = 0) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const hit = page.lines.slice(from).find((l) => pattern.test(l));
    if (hit) return hit;
    if (Date.now() > deadline) {
      throw new Error(`no log line ${pattern} within ${timeoutMs} ms; last lines:\n` +
                      page.lines.slice(-15).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Opens the game (consent answered, tutorials done unless told) and waits for OnGameStarted.
async function openGame(page, base, query = '?skip-tutorials&consent=accept') {
  const from = page.lines.length;
  await page.goto(base + '/' + query);
  await waitForLine(page, /game: OnGameStarted/, 10000, from);
}

async function reloadGame(page) {
  const from = page.lines.length;
  await page.reload();
  await waitForLine(page, /game: OnGameStarted/, 10000, from);
}

function money(page) {
  return page.evaluate(() => Module.ccall('quavelo_world_money', 'number', [], []));
}

// Waits until the game has copied its data folder to IndexedDB once more than `before`.
async function waitForSync(page, before, timeoutMs = 10000) {
  await page.waitForFunction((n) => Module.quaveloSyncs > n, { timeout: timeoutMs }, before);
}

module.exports = { ROOT, WEB_DIR, startServer, launch, newPage, openGame, reloadGame, waitForLine,
                   money, waitForSync };

// What the browser checks share: a static server for the site with a log of what it was asked
// for, Debian's chromium started headless on a profile of its own, and the ways a child uses
// the page: keys, an input method's composition, taps on the number pad, and the PDF files
// that "印刷" hands to the browser, read back with pdftotext.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.TAVELMO_CHROMIUM || '/usr/bin/chromium';
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.ttf': 'font/ttf',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.zip': 'application/zip',
};

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

function check(condition, message) {
  if (!condition)
    fail(message);
}

// Serves the folder as plain files on a free port of the loopback address.
async function serve(root) {
  const log = [];
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    log.push(url.pathname);
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root))
      file = root + '/-';
    if (file.endsWith('/'))
      file += 'index.html';
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    log,
    stop: () => new Promise((resolve) => {
      for (const socket of sockets)
        socket.destroy();
      server.close(resolve);
    }),
  };
}

// Debian's chromium, headless, drawing WebGL with SwiftShader, on a fresh profile, with
// nothing of its own going to the network.
async function launch(work, extraArgs = []) {
  check(fs.existsSync(CHROMIUM), `no browser at ${CHROMIUM}`);
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--lang=ja-JP', ...extraArgs],
    defaultViewport: { width: 1280, height: 1000 },
  });
}

// Opens the site at `address` (a page of it, with its query) and waits until the program runs
// (or fails, with what the console said). `prepare` may set the page up before it loads.
async function openSite(browser, site, work, address = '', prepare = null) {
  const page = await browser.newPage();
  const consoleLines = [];
  const requests = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  page.tavelmo = { consoleLines, requests, downloads, cdp };
  if (prepare)
    await prepare(page);
  await page.goto(site.url + address, { waitUntil: 'load' });
  await waitForProgram(page);
  return page;
}

async function waitForProgram(page) {
  try {
    await page.waitForFunction(() => ['running', 'failed'].includes(document.body.dataset.program), { timeout: 120000 });
  } catch (e) {
    fail('the program did not start within 2 minutes; console:\n' + page.tavelmo.consoleLines.join('\n'));
  }
  const state = await page.evaluate(() => document.body.dataset.program);
  check(state === 'running', 'the program failed to start; console:\n' + page.tavelmo.consoleLines.join('\n'));
  // The first frame is drawn on the next animation frame after the windows are shown.
  await settle(page);
}

// Lets the program handle what was sent and draw it.
async function settle(page, ms = 300) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await new Promise((resolve) => setTimeout(resolve, ms));
}

// The menu bar of the window in front from the keyboard: F10, then right to the item, Enter.
// Items are named for the drill window; the read-me window's go by their place.
const MENU = { Diagnostic: 0, Sample: 1, Manuscript: 2, AnswerSheet: 3, Print: 4, End: 5, ReadMe: 6 };
const README_MENU = { Back: 1, Print: 2, End: 3 };
async function chooseMenu(page, item) {
  const place = typeof item === 'number' ? item : MENU[item];
  check(place !== undefined, 'no menu item ' + item);
  await page.keyboard.press('F10');
  for (let i = 0; i < place; ++i)
    await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await settle(page);
}

// The PDF files the browser has downloaded so far.
function downloaded(page) {
  return fs.readdirSync(page.tavelmo.downloads).filter((f) => f.endsWith('.pdf'));
}

// "印刷": the PDF file the browser downloads, kept as LABEL.pdf.
async function printPage(page, label, item = 'Print') {
  const before = new Set(downloaded(page));
  await chooseMenu(page, item);
  const deadline = Date.now() + 30000;
  for (;;) {
    const fresh = downloaded(page).filter((f) => !before.has(f));
    if (fresh.length === 1) {
      const file = path.join(page.tavelmo.downloads, fresh[0]);
      const kept = path.join(path.dirname(page.tavelmo.downloads), label + '.pdf');
      fs.renameSync(file, kept);
      return kept;
    }
    check(Date.now() < deadline, `"印刷" (${label}) gave no PDF download within 30 s`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Every download of the browser as it completes, each under a name of its own (the browser
// would give a second file of the same name to the first's place): next() waits for the next
// one and keeps it as LABEL.pdf beside the check's other files.
async function watchDownloads(browser, work) {
  const dir = path.join(work, 'downloads-' + Date.now());
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true });
  const names = new Map();
  const done = [];
  cdp.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  cdp.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed')
      done.push({ file: path.join(dir, e.guid), name: names.get(e.guid) });
  });
  let taken = 0;
  return {
    count: () => done.length,
    async next(label, timeoutMs = 60000) {
      const deadline = Date.now() + timeoutMs;
      while (done.length <= taken) {
        check(Date.now() < deadline, `no download (${label}) within ${timeoutMs / 1000} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const { file, name } = done[taken++];
      const kept = path.join(work, label + '.pdf');
      fs.renameSync(file, kept);
      return { file: kept, name };
    },
  };
}

// A key with Alt held, as a label's underlined letter is typed.
async function alt(page, code) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(code);
  await page.keyboard.up('Alt');
  await settle(page, 150);
}

function pdfText(file) {
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

function pdfPages(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  return { pages: Number(/Pages:\s+(\d+)/.exec(info)[1]), size: /Page size:\s+(.*)/.exec(info)[1] };
}

// The problems on a printed sheet, in their order: "12＋7＝" and the like, as pdftotext reads
// the half-width operands and the full-width signs.
function problemsOn(text) {
  const found = [];
  const pattern = /(\d+)\s*([＋－×÷])\s*(\d+)\s*＝/g;
  for (const line of text.split('\n'))
    for (const m of line.matchAll(pattern))
      found.push({ a: Number(m[1]), op: m[2], b: Number(m[3]) });
  return found;
}

function answerOf(p) {
  switch (p.op) {
  case '＋': return p.a + p.b;
  case '－': return p.a - p.b;
  case '×': return p.a * p.b;
  default: return Math.trunc(p.a / p.b);
  }
}

// A point of the window's client area, in millimetres, as a place on the page: the window
// fills the canvas below its menu bar at the one scale that fits the whole client area.
async function pointAt(page, xMm, yMm) {
  const MENU_BAR_PX = 19;
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const pxPerMm = (96 / 25.4) * Math.min(box.width / 1272, (box.height - MENU_BAR_PX) / 970);
  return { x: box.x + xMm * pxPerMm, y: box.y + MENU_BAR_PX + yMm * pxPerMm };
}

// An input method's composition and commit, as Chrome's DevTools protocol types it.
async function compose(page, text) {
  const cdp = page.tavelmo.cdp;
  for (let i = 1; i <= text.length; ++i)
    await cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
  await cdp.send('Input.insertText', { text });
  await settle(page, 100);
}

function artifacts(name) {
  const dir = process.argv[2];
  check(dir, 'usage: node SCRIPT WORK_DIR SITE_DIR');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return fs.realpathSync(dir);
}

// node SCRIPT WORK SITE HOW: opens the site in a browser of its own, runs the check HOW on
// the page and keeps a screenshot of the page as the check leaves it. `address` is the page of
// the site to open (its query), for every check or by check.
function runChecks(checks, address = '') {
  (async () => {
    const work = artifacts();
    const site = fs.realpathSync(process.argv[3]);
    const how = process.argv[4];
    check(how in checks, 'HOW is one of ' + Object.keys(checks).join(', '));
    const server = await serve(site);
    const browser = await launch(work);
    try {
      const page = await openSite(browser, server, work, typeof address === 'object' ? address[how] || '' : address);
      await checks[how](page, work);
      const shot = path.join(work, how + '.png');
      await page.screenshot({ path: shot });
      console.log(`${how}: done; screenshot ${shot}`);
    } finally {
      await browser.close();
      await server.stop();
      dropProfiles(work);
    }
  })().catch((error) => fail(error.stack || String(error)));
}

// The browser's profile is of no use after the check, and large.
function dropProfiles(work) {
  for (const entry of fs.readdirSync(work))
    if (entry.startsWith('profile-'))
      fs.rmSync(path.join(work, entry), { recursive: true, force: true });
}

module.exports = {
  runChecks, dropProfiles,
  fail, check, serve, launch, openSite, waitForProgram, settle, MENU, README_MENU, chooseMenu, downloaded, printPage,
  watchDownloads, alt,
  pdfText, pdfPages,
  problemsOn, answerOf, pointAt, compose, artifacts,
};

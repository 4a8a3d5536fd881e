// What the browser checks share: a static server for the site with a log of what it was asked
// for, Debian's chromium started headless on a profile of its own, and the ways a child uses
// the page: keys, an input method's composition, taps on the number pad, clicks on the controls
// where the page says they are, and the PDF files that "印刷" hands to the browser, read back
// with pdftotext. Each check is a test of node's own runner; a failed one leaves a screenshot
// and the console of every page it had open.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { test } = require('node:test');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.TAVELMO_CHROMIUM || '/usr/bin/chromium';
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.ttf': 'font/ttf',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.zip': 'application/zip',
};

// A failed check throws: the test's own clean-up and its evidence still run.
class CheckFailure extends Error {}
CheckFailure.prototype.name = 'CheckFailure';

function fail(message) {
  throw new CheckFailure(message);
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
  const page = await newPage(browser);
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  Object.assign(page.tavelmo, { downloads, cdp });
  if (prepare)
    await prepare(page);
  await page.goto(site.url + address, { waitUntil: 'load' });
  await waitForProgram(page);
  return page;
}

// A page whose console and requests are kept (page.tavelmo), for the check and for the evidence
// of a failure.
async function newPage(browser) {
  const page = await browser.newPage();
  const consoleLines = [];
  const requests = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  page.tavelmo = { consoleLines, requests };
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

// Lets the program handle what was sent and draw it: two frames of the page.
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The named controls of the program's shown windows, where the page says they are (in the
// page's pixels, with whether each is enabled, and checked), once they have held still from one
// frame to the next (a resized window is laid out over a few frames) and, given a name, once
// that control is shown and in the state given ({enabled: true}, {checked: false}).
async function controls(page, wanted = null, state = {}, timeout = 10000) {
  await page.evaluate(() => { window.tavelmoControlsSeen = null; });
  const ready = (all) => !wanted || all.some((c) => c.name === wanted && c.width > 0 && c.height > 0 &&
                                             Object.entries(state).every(([k, v]) => c[k] === v));
  try {
    const handle = await page.waitForFunction((name, want) => {
      const now = window.tavelmoPage.controls();
      const seen = JSON.stringify(now);
      const still = seen === window.tavelmoControlsSeen;
      window.tavelmoControlsSeen = seen;
      return still && (!name || now.some((c) => c.name === name && c.width > 0 && c.height > 0 &&
                                               Object.entries(want).every(([k, v]) => c[k] === v))) ? now : null;
    }, { polling: 'raf', timeout }, wanted, state);
    // The other engines' adapters wait without handing back what the page gave.
    const all = handle && handle.jsonValue ? await handle.jsonValue() : await page.evaluate(() => window.tavelmoPage.controls());
    if (ready(all))
      return all;
  } catch (e) {
    // said below
  }
  const now = await page.evaluate(() => window.tavelmoPage.controls()).catch(() => []);
  return fail(`the program's controls did not hold still${wanted ? ` with "${wanted}" shown ${JSON.stringify(state)}` : ''} ` +
              `within ${timeout / 1000} s: ${JSON.stringify(wanted ? now.filter((c) => c.name === wanted) : now.map((c) => c.name))}`);
}

// The control named NAME as it stands, once it is shown (and in the state given).
async function control(page, name, state = {}) {
  return (await controls(page, name, state)).find((c) => c.name === name);
}

// A click in the middle of the named control.
async function clickControl(page, name) {
  const c = await control(page, name);
  await page.mouse.click(c.x + c.width / 2, c.y + c.height / 2);
  await settle(page);
}

// Waits until the program's windows are laid out again for the canvas's new size: each as wide
// or as high as the canvas, at its one scale.
async function waitForFit(page) {
  await page.waitForFunction(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const windows = window.tavelmoPage.controls().filter((c) => c.name === c.window && c.name !== 'messageBox');
    return windows.length > 0 && windows.every((w) => Math.abs(w.width - r.width) <= 2 || Math.abs(w.height - r.height) <= 2);
  }, { polling: 'raf', timeout: 10000 }).catch(async () => fail('the program\'s window was not laid out for the resized canvas within 10 s: ' +
    JSON.stringify(await page.evaluate(() => [document.getElementById('screen').getBoundingClientRect().toJSON(),
                                              window.tavelmoPage.controls().filter((c) => c.name === c.window)]))));
  await controls(page);
}

// Waits until a window of the program takes the keys again (one gives them back to the window it
// stood over as it closes) and names it.
async function waitForActiveWindow(page) {
  const active = await page.waitForFunction(() => {
    const w = window.tavelmoPage.controls().find((c) => c.name === c.window && c.active);
    return w ? w.name : null;
  }, { polling: 'raf', timeout: 10000 }).catch(() => fail('no window of the program took the keys within 10 s'));
  return active.jsonValue();
}

// The text of the message boxes open, once one is open and in sight.
async function waitForMessage(page) {
  await control(page, 'messageBox');
  return page.evaluate(() => window.tavelmoPage.messages());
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
  await settle(page);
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

// An input method's composition and commit, as Chrome's DevTools protocol types it.
async function compose(page, text) {
  const cdp = page.tavelmo.cdp;
  for (let i = 1; i <= text.length; ++i)
    await cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
  await cdp.send('Input.insertText', { text });
  await settle(page);
}

function artifacts() {
  const dir = process.argv[2];
  check(dir, 'usage: node SCRIPT WORK_DIR SITE_DIR [HOW]');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return fs.realpathSync(dir);
}

// What a failed check leaves: a screenshot of every page the browser has open and what each
// page's console said, as NAME-failed.png and NAME-console.txt (numbered when there are more).
async function keepEvidence(browser, work, name) {
  const pages = browser ? await browser.pages().catch(() => []) : [];
  const shown = pages.filter((p) => p.url() !== 'about:blank');
  let n = 0;
  for (const page of shown.length ? shown : pages) {
    const suffix = n++ ? `-${n}` : '';
    const shot = path.join(work, `${name}-failed${suffix}.png`);
    await page.screenshot({ path: shot }).catch((e) => console.error(`no screenshot of ${page.url()}: ${e.message}`));
    const lines = page.tavelmo ? page.tavelmo.consoleLines : ['(the console of this page was not kept)'];
    fs.writeFileSync(path.join(work, `${name}-console${suffix}.txt`), [`page: ${page.url()}`, ...lines].join('\n') + '\n');
    console.error(`${name}: failed; kept ${shot} and its console`);
  }
}

// A test of its own for each check, in a browser of its own on a fresh profile, the browser
// and the server closed whatever happens; a failed check keeps its evidence (keepEvidence).
// `run` gets {browser, server, work, name} and gives the page to keep a screenshot of, if any.
function browserTest(name, work, site, run, launchArgs = []) {
  test(name, async () => {
    const server = await serve(site);
    let browser = null;
    try {
      browser = await launch(work, launchArgs);
      const page = await run({ browser, server, work, name });
      if (page) {
        const shot = path.join(work, name + '.png');
        await page.screenshot({ path: shot });
        console.log(`${name}: done; screenshot ${shot}`);
      }
    } catch (error) {
      await keepEvidence(browser, work, name);
      throw error;
    } finally {
      if (browser)
        await browser.close();
      await server.stop();
      dropProfiles(work);
    }
  });
}

// node SCRIPT WORK SITE [HOW]: the checks HOW (all, without it), each opening the site (its page
// `address`, for every check or by check) and run on the page with the program running. A check
// in `own` opens the site itself: it gets {browser, server, work, name} and returns its page.
// `launchArgs` are chromium's, by check.
function runChecks(checks, address = '', { own = [], launchArgs = {} } = {}) {
  const work = artifacts();
  const site = fs.realpathSync(process.argv[3]);
  const how = process.argv[4];
  check(!how || how in checks, 'HOW is one of ' + Object.keys(checks).join(', '));
  for (const name of how ? [how] : Object.keys(checks)) {
    const opened = own.includes(name) ? checks[name] : async (ctx) => {
      const where = typeof address === 'object' ? address[name] || '' : address;
      const page = await openSite(ctx.browser, ctx.server, work, where);
      await checks[name](page, work, ctx);
      return page;
    };
    browserTest(name, work, site, opened, launchArgs[name]);
  }
}

// The browser's profile is of no use after the check, and large.
function dropProfiles(work) {
  for (const entry of fs.readdirSync(work))
    if (entry.startsWith('profile-'))
      fs.rmSync(path.join(work, entry), { recursive: true, force: true });
}

module.exports = {
  runChecks, browserTest, keepEvidence, dropProfiles, CheckFailure,
  fail, check, serve, launch, newPage, openSite, waitForProgram, settle, MENU, README_MENU, chooseMenu, downloaded, printPage,
  watchDownloads, alt, controls, control, clickControl, waitForFit, waitForActiveWindow, waitForMessage,
  pdfText, pdfPages,
  problemsOn, answerOf, compose, artifacts,
};

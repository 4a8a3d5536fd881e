// node check-engine.js WORK SITE ENGINE LINUX_PROGRAM: the page in another browser engine than
// chromium's, in one browser of its own under an X server of the check's own, kept lean. ENGINE is
//   firefox  Debian's Firefox ESR (it draws WebGL only with a display), driven by puppeteer-core
//            over WebDriver BiDi;
//   webkit   WebKitGTK, Safari's engine: Debian's MiniBrowser driven through WebKitWebDriver by
//            selenium-webdriver's client (pointed at that driver, so it fetches nothing).
// Each engine has a small adapter that gives the steps a page with the few calls of
// puppeteer's that they use. In it: the page loads and draws (a screenshot kept); a Sample
// sheet answered from the keyboard, the first answer wrong, through the correction pass to the
// score; the worksheet window saves the Linux program's pages for the same settings and seed;
// and with the server stopped the page loads again from its offline copy and prints a sheet.
'use strict';

const fs = require('fs');
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');
const { test, before, after } = require('node:test');
const h = require('./harness');
const w = require('./check-worksheets');

const FIREFOX = process.env.TAVELMO_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.TAVELMO_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// Debian keeps the WebKitGTK browser in the library's folder of the machine's architecture.
const MINIBROWSER = process.env.TAVELMO_MINIBROWSER || ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu']
  .map((arch) => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`).find((f) => fs.existsSync(f)) || 'MiniBrowser';
const flat = (text) => text.replace(/\s+/g, ' ');

// An X server of the check's own: both engines draw WebGL (in software) only with a display.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let number = '';
    xvfb.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n'))
        resolve({ display: ':' + number.trim(), stop: () => xvfb.kill() });
    });
    // Whatever ends the process ends the server with it.
    process.on('exit', () => xvfb.kill());
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error('Xvfb ended with ' + code)));
  });
}

async function launchFirefox(work, downloads, display) {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: false,
    env: { ...process.env, DISPLAY: display },
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    defaultViewport: { width: 1280, height: 1000 },
    extraPrefsFirefox: {
      // A download goes to the check's folder, unasked; a PDF is not opened in the browser.
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/pdf,application/octet-stream',
      'pdfjs.disabled': true,
      // WebGL drawn in software, as on a machine without a graphics chip.
      'webgl.force-enabled': true,
      'intl.accept_languages': 'ja',
    },
  });
  return {
    open: (url) => open(browser, url, downloads),
    uncaught: async (page) => page.tavelmo.consoleLines.filter((l) => /page error/.test(l)),
    close: () => browser.close(),
  };
}

// The page in a tab of its own, as openSite opens it in chromium: console kept, downloads into
// the check's folder (as the profile says), the program running.
async function open(browser, url, downloads) {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  page.tavelmo = { consoleLines, downloads, requests: [] };
  await page.goto(url, { waitUntil: 'load' });
  await h.waitForProgram(page);
  return page;
}

// WebKitGTK: Debian's MiniBrowser, started by WebKitWebDriver and driven over plain WebDriver.
// Its downloads go, unasked, to the XDG download folder, which a user-dirs.dirs of the check's
// own points at the check's folder. Classic WebDriver reports nothing from the page's console,
// so the page keeps its uncaught errors itself from the moment it is loaded.
async function launchWebKit(work, downloads, display) {
  const { WebDriver, Capabilities, Key } = require('selenium-webdriver');
  const { Executor, HttpClient } = require('selenium-webdriver/http');
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const config = path.join(profile, 'config');
  fs.mkdirSync(config);
  fs.writeFileSync(path.join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const port = await freePort();
  const server = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, HOME: profile, XDG_CONFIG_HOME: config,
           XDG_DATA_HOME: path.join(profile, 'data'), XDG_CACHE_HOME: path.join(profile, 'cache') },
  });
  process.on('exit', () => server.kill());
  const address = `http://127.0.0.1:${port}`;
  for (const deadline = Date.now() + 20000; ;) {
    if (await fetch(address + '/status').then((r) => r.ok, () => false))
      break;
    h.check(Date.now() < deadline, `${WEBKIT_DRIVER} did not answer within 20 s`);
    await sleep(100);
  }
  const driver = await WebDriver.createSession(new Executor(new HttpClient(address)), new Capabilities({
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  }));
  await driver.manage().window().setRect({ width: 1280, height: 1000 });
  const first = await driver.getWindowHandle();
  let current = first;
  const use = async (handle) => {
    if (current !== handle) {
      await driver.switchTo().window(handle);
      current = handle;
    }
  };
  const KEYS = {
    Enter: Key.ENTER, Tab: Key.TAB, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, F10: Key.F10,
    Alt: Key.ALT, Control: Key.CONTROL, Shift: Key.SHIFT,
    ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
  };
  const key = (name) => KEYS[name] || name.replace(/^Key([A-Z])$/, (_, c) => c.toLowerCase()).replace(/^Digit(\d)$/, '$1');
  const page = (handle) => {
    const act = async (build) => {
      await use(handle);
      await build(driver.actions()).perform();
    };
    const run = async (fn, args) => {
      await use(handle);
      return driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    };
    const keepErrors = () => run(() => {
      window.uncaught = window.uncaught || [];
      addEventListener('error', (e) => window.uncaught.push('page error: ' + e.message));
      addEventListener('unhandledrejection', (e) => window.uncaught.push('page error: ' + e.reason));
    }, []);
    return {
      tavelmo: { consoleLines: [], downloads },
      keyboard: {
        press: (k) => act((a) => a.keyDown(key(k)).keyUp(key(k))),
        down: (k) => act((a) => a.keyDown(key(k))),
        up: (k) => act((a) => a.keyUp(key(k))),
        type: (text) => act((a) => a.sendKeys(text)),
      },
      evaluate: (fn, ...args) => run(fn, args),
      async waitForFunction(fn, options = {}, ...args) {
        for (const deadline = Date.now() + (options.timeout || 30000); !(await run(fn, args));) {
          if (Date.now() > deadline)
            throw new Error(`waiting failed: ${options.timeout || 30000} ms exceeded`);
          await sleep(typeof options.polling === 'number' ? options.polling : 100);
        }
      },
      async screenshot({ path: file }) {
        await use(handle);
        fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), 'base64'));
      },
      async goto(url) {
        await use(handle);
        await driver.get(url);
        await keepErrors();
      },
      async reload() {
        await use(handle);
        await driver.navigate().refresh();
        await keepErrors();
      },
      async close() {
        await use(handle);
        await driver.close();
        await use(first);
      },
      uncaught: () => run(() => window.uncaught || [], []),
    };
  };
  let opened = 0;
  return {
    async open(url) {
      if (opened++)
        await driver.switchTo().newWindow('window');
      current = await driver.getWindowHandle();
      const p = page(current);
      await p.goto(url);
      await h.waitForProgram(p);
      return p;
    },
    uncaught: (p) => p.uncaught(),
    async close() {
      await driver.quit().catch(() => {});
      server.kill();
    },
  };
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits for the next PDF the browser saves into the folder, and keeps it as LABEL.pdf.
async function nextDownload(page, label, act) {
  const before = new Set(h.downloaded(page));
  await act();
  const deadline = Date.now() + 60000;
  let last = '';
  for (;;) {
    // Firefox puts an empty file in the place, writes beside it under a .part name, then
    // moves it whole into its place; WebKit writes in the place: a file is taken once its
    // size has stayed the same from one look to the next.
    const dir = page.tavelmo.downloads;
    const writing = fs.readdirSync(dir).some((f) => f.endsWith('.part'));
    const fresh = h.downloaded(page).filter((f) => !before.has(f) && fs.statSync(path.join(dir, f)).size > 0);
    const now = fresh.length === 1 && !writing ? fresh[0] + ':' + fs.statSync(path.join(dir, fresh[0])).size : '';
    if (now && now === last) {
      const kept = path.join(path.dirname(dir), label + '.pdf');
      fs.renameSync(path.join(dir, fresh[0]), kept);
      return kept;
    }
    last = now;
    h.check(Date.now() < deadline, `no download (${label}) within 60 s`);
    await sleep(200);
  }
}

async function drill(page, work) {
  await page.screenshot({ path: path.join(work, 'loaded.png') });
  await h.chooseMenu(page, 'Sample');
  const problems = h.problemsOn(h.pdfText(await nextDownload(page, 'sheet', () => h.chooseMenu(page, 'Print')))).slice(1);
  h.check(problems.length === 16, `the printed Sample sheet shows ${problems.length} problems, not 16`);
  const answer = async (n) => {
    await page.keyboard.type(String(n));
    await page.keyboard.press('Enter');
  };
  await answer(h.answerOf(problems[0]) + 1);
  for (const p of problems.slice(1))
    await answer(h.answerOf(p));
  const during = flat(h.pdfText(await nextDownload(page, 'correction', () => h.chooseMenu(page, 'Print'))));
  h.check(during.includes('赤字は答えが間違っています'), `no correction pass after a wrong answer:\n${during}`);
  await answer(h.answerOf(problems[0]));
  const after = flat(h.pdfText(await nextDownload(page, 'scored', () => h.chooseMenu(page, 'Print'))));
  h.check(after.includes('点数 =') && after.includes('1問 訂正時間 (sec) ='), `no score after the correction:\n${after}`);
  await page.screenshot({ path: path.join(work, 'scored.png') });
  console.log('drill: a Sample sheet from the keyboard, through the correction pass to the score');
}

async function worksheets(page, work) {
  await w.chooseType(page, 5);
  await h.alt(page, 'KeyL');
  await w.selectAllAndType(page, '3');
  await w.setSheets(page, 2);
  await w.setSeed(page, 4242);
  const linux = w.linuxPdf(work, 'remainder', ['--type', '5', '--level', '3', '--sheets', '2', '--answers', '--seed', '4242']);
  const saved = await nextDownload(page, 'saved', () => h.alt(page, 'KeyP'));
  const pages = w.sameWordsAsLinux(saved, linux, '"PDFに保存"');
  console.log(`worksheets: "PDFに保存" gave the Linux program's ${pages} pages`);
}

async function offline(page, server, work) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
  }, { timeout: 60000, polling: 250 });
  await server.stop();
  await page.reload({ waitUntil: 'load' });
  await h.waitForProgram(page);
  await h.chooseMenu(page, 'Sample');
  const text = h.pdfText(await nextDownload(page, 'offline', () => h.chooseMenu(page, 'Print')));
  h.check(h.problemsOn(text).length === 17, 'with the server stopped the page shows no Sample sheet:\n' + text);
  await page.screenshot({ path: path.join(work, 'offline.png') });
  console.log('offline: loaded from the kept files with the server stopped, and printed a sheet');
}

const ENGINES = {
  firefox: { needs: () => [FIREFOX], launch: launchFirefox },
  webkit: { needs: () => [WEBKIT_DRIVER, MINIBROWSER], module: 'selenium-webdriver', launch: launchWebKit },
};

// Without the engine, its driver or an X server the check is skipped (77), and fails under CI=true.
function needed(engine) {
  const missing = engine.needs().filter((f) => !fs.existsSync(f));
  if (!process.env.PATH.split(':').some((dir) => fs.existsSync(path.join(dir, 'Xvfb'))))
    missing.push('Xvfb');
  try {
    if (engine.module)
      require.resolve(engine.module);
  } catch (e) {
    missing.push(engine.module);
  }
  if (missing.length) {
    console.error('missing: ' + missing.join(' '));
    process.exit(process.env.CI === 'true' ? 1 : 77);
  }
}

// One browser for the lot, each step a test of its own on it; a failed step keeps a screenshot
// of each page open and what the page said (the console, or WebKit's uncaught errors).
const engine = ENGINES[process.argv[4]];
h.check(engine, 'ENGINE is one of ' + Object.keys(ENGINES).join(', '));
needed(engine);
const work = h.artifacts();
const site = fs.realpathSync(process.argv[3]);
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads, { recursive: true });
const shown = new Set();
let server = null;
let x = null;
let browser = null;
let page = null;

async function keepEvidence(name) {
  let n = 0;
  for (const p of shown) {
    const suffix = n++ ? `-${n}` : '';
    await p.screenshot({ path: path.join(work, `${name}-failed${suffix}.png`) }).catch((e) => console.error('no screenshot: ' + e.message));
    const lines = p.tavelmo.consoleLines.length ? p.tavelmo.consoleLines : await browser.uncaught(p).catch((e) => ['(none read: ' + e.message + ')']);
    fs.writeFileSync(path.join(work, `${name}-console${suffix}.txt`), (lines.length ? lines : ['(nothing)']).join('\n') + '\n');
  }
  console.error(`${name}: failed; kept ${n} screenshot(s) and console(s) in ${work}`);
}

function step(name, fn) {
  return async () => {
    try {
      await fn();
    } catch (error) {
      await keepEvidence(name);
      throw error;
    }
  };
}

before(step('load', async () => {
  server = await h.serve(site);
  x = await startXvfb();
  browser = await engine.launch(work, downloads, x.display);
  page = await browser.open(server.url);
  shown.add(page);
  const gl = await page.evaluate(() => {
    const c = document.createElement('canvas').getContext('webgl');
    return c ? c.getParameter(c.RENDERER) : 'none';
  });
  console.log(`loaded: the program runs; WebGL renderer ${gl}`);
}));

after(async () => {
  if (browser)
    await browser.close();
  if (server)
    await server.stop();
  if (x)
    x.stop();
  h.dropProfiles(work);
});

test('drill', step('drill', () => drill(page, work)));

test('worksheets', step('worksheets', async () => {
  const sheets = await browser.open(server.url + 'index.html?worksheets');
  shown.add(sheets);
  await worksheets(sheets, work);
  shown.delete(sheets);
  await sheets.close();
}));

test('offline', step('offline', () => offline(page, server, work)));

test('no uncaught errors', step('uncaught', async () => {
  const errors = await browser.uncaught(page);
  h.check(errors.length === 0, 'errors went uncaught in the page:\n' + errors.join('\n'));
}));

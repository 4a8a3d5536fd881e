// node check-engine.js WORK SITE ENGINE LINUX_PROGRAM: the page in another browser engine than
// chromium's, in one browser of its own, kept lean: ENGINE is
//   firefox  Debian's Firefox ESR under an X server of the check's own (it draws WebGL only
//            with a display), driven by puppeteer-core over WebDriver BiDi.
// In it: the page loads and draws (a screenshot kept); a Sample sheet answered from the
// keyboard, the first answer wrong, through the correction pass to the score; the worksheet
// window saves the Linux program's pages for the same settings and seed; and with the server
// stopped the page loads again from its offline copy and prints a sheet.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');
const h = require('./harness');
const w = require('./check-worksheets');

const FIREFOX = process.env.TAVELMO_FIREFOX || '/usr/bin/firefox-esr';
const flat = (text) => text.replace(/\s+/g, ' ');

// An X server of the check's own: Firefox draws WebGL (in software) only with a display.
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
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error('Xvfb ended with ' + code)));
  });
}

async function launchFirefox(work, downloads, display) {
  h.check(fs.existsSync(FIREFOX), `no Firefox at ${FIREFOX}`);
  return puppeteer.launch({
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

// Waits for the next PDF the browser saves into the folder, and keeps it as LABEL.pdf.
async function nextDownload(page, label, act) {
  const before = new Set(h.downloaded(page));
  await act();
  const deadline = Date.now() + 60000;
  for (;;) {
    // Firefox puts an empty file in the place, writes beside it under a .part name, then
    // moves it whole into its place.
    const dir = page.tavelmo.downloads;
    const writing = fs.readdirSync(dir).some((f) => f.endsWith('.part'));
    const fresh = h.downloaded(page).filter((f) => !before.has(f) && fs.statSync(path.join(dir, f)).size > 0);
    if (fresh.length === 1 && !writing) {
      const kept = path.join(path.dirname(page.tavelmo.downloads), label + '.pdf');
      fs.renameSync(path.join(page.tavelmo.downloads, fresh[0]), kept);
      return kept;
    }
    h.check(Date.now() < deadline, `no download (${label}) within 60 s`);
    await new Promise((resolve) => setTimeout(resolve, 200));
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

async function offline(browser, page, server, work) {
  await page.evaluate(() => navigator.serviceWorker.ready);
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

// Without the engine or an X server the check is skipped (77), and fails under CI=true.
function needed() {
  const missing = [];
  if (!fs.existsSync(FIREFOX))
    missing.push(FIREFOX);
  if (!process.env.PATH.split(':').some((dir) => fs.existsSync(path.join(dir, 'Xvfb'))))
    missing.push('Xvfb');
  if (missing.length) {
    console.error('missing: ' + missing.join(' '));
    process.exit(process.env.CI === 'true' ? 1 : 77);
  }
}

(async () => {
  needed();
  const work = h.artifacts();
  const site = fs.realpathSync(process.argv[3]);
  const engine = process.argv[4];
  h.check(engine === 'firefox', 'ENGINE is firefox');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const server = await h.serve(site);
  const x = await startXvfb();
  const browser = await launchFirefox(work, downloads, x.display);
  try {
    const page = await open(browser, server.url, downloads);
    await drill(page, work);
    const sheets = await open(browser, server.url + 'index.html?worksheets', downloads);
    await worksheets(sheets, work);
    await sheets.close();
    await offline(browser, page, server, work);
    const errors = page.tavelmo.consoleLines.filter((l) => /page error/.test(l));
    h.check(errors.length === 0, 'errors went uncaught in the page:\n' + errors.join('\n'));
  } finally {
    await browser.close();
    await server.stop();
    x.stop();
    h.dropProfiles(work);
  }
})().catch((error) => h.fail(error.stack || String(error)));

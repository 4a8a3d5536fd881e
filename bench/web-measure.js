// node web-measure.js WORK SITE FLOOR_SITE RUNS (run by bench/web): the browser build measured
// in Debian's headless chromium against the floor, a bare Qt window loaded by the same page.
//   - what the first visit downloads: bytes as served, gzip -9 and brotli -11 (what a server
//     that compresses sends);
//   - navigation to the first frame, cold (a fresh profile) and warm (a reload, from the
//     offline copy), the program and the floor alternately, RUNS times each; then the same
//     with the main thread slowed four times, as on a low-end Chromebook;
//   - one graded Enter on a Sample sheet: the program's handling of the key, and the time
//     until the frame that shows it.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');
const { watchFirstFrame, median } = require('./web-frame');

// Times each Enter from its arrival at the page to the end of the program's handling, and to
// the next frame.
function watchEnter() {
  window.enterTimes = [];
  let start = 0;
  window.addEventListener('keydown', (e) => { if (e.key === 'Enter') start = performance.now(); }, true);
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || !start)
      return;
    const handled = performance.now() - start;
    const from = start;
    start = 0;
    requestAnimationFrame(() => window.enterTimes.push({ handled, frame: performance.now() - from }));
  }, false);
}

// `slowdown` slows the page's main thread that many times (Emulation.setCPUThrottlingRate), as
// on a low-end Chromebook.
async function firstFrame(work, site, label, slowdown = 1) {
  const server = await h.serve(site);
  const browser = await h.launch(work);
  try {
    const page = await browser.newPage();
    if (slowdown > 1)
      await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.evaluateOnNewDocument(watchFirstFrame);
    const times = [];
    for (const visit of ['cold', 'warm']) {
      if (visit === 'cold')
        await page.goto(server.url, { waitUntil: 'load' });
      else
        await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000 });
      times.push(await page.evaluate(() => window.firstFrame));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => (await caches.keys()).length > 0, { timeout: 60000 });
    }
    return { label, cold: times[0], warm: times[1], log: server.log };
  } finally {
    await browser.close();
    await server.stop();
  }
}

function downloadSize(site, files) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const file of new Set(files)) {
    const full = path.join(site, file === '/' ? 'index.html' : decodeURIComponent(file));
    if (!fs.existsSync(full))
      continue;
    const data = fs.readFileSync(full);
    raw += data.length;
    gzip += zlib.gzipSync(data, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return { raw, gzip, brotli };
}

async function gradedEnter(work, site) {
  const server = await h.serve(site);
  const browser = await h.launch(work);
  try {
    const drill = await h.openSite(browser, server, work);
    await drill.evaluate(watchEnter);
    await h.chooseMenu(drill, 'Sample');
    const problems = h.problemsOn(h.pdfText(await h.printPage(drill, 'sheet'))).slice(1);
    await drill.evaluate(() => { window.enterTimes = []; });
    for (const p of problems) {
      await drill.keyboard.type(String(h.answerOf(p)));
      await drill.keyboard.press('Enter');
      await h.settle(drill, 50);
    }
    return await drill.evaluate(() => window.enterTimes);
  } finally {
    await browser.close();
    await server.stop();
  }
}

// A low-end Chromebook's main thread against this machine's, as Chrome's DevTools reckon it.
const SLOWDOWN = 4;

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const ms = (t) => t.toFixed(0) + ' ms';

(async () => {
  const work = h.artifacts();
  const [site, floor] = [process.argv[3], process.argv[4]].map((d) => fs.realpathSync(d));
  const runs = Number(process.argv[5] || 5);

  const results = { tavelmo: [], floor: [], tavelmoSlow: [], floorSlow: [] };
  let requested = [];
  for (let i = 0; i < runs; ++i) {
    results.floor.push(await firstFrame(work, floor, 'floor'));
    const run = await firstFrame(work, site, 'tavelmo');
    results.tavelmo.push(run);
    requested = run.log;
    results.floorSlow.push(await firstFrame(work, floor, 'floor', SLOWDOWN));
    results.tavelmoSlow.push(await firstFrame(work, site, 'tavelmo', SLOWDOWN));
  }
  const size = downloadSize(site, requested);
  const floorSize = downloadSize(floor, results.floor[0].log);
  console.log('| what | floor | tavelmo | ratio |');
  console.log('|---|---|---|---|');
  console.log(`| first visit's download, as served | ${mb(floorSize.raw)} | ${mb(size.raw)} | ${(size.raw / floorSize.raw).toFixed(2)} |`);
  console.log(`| the same, gzip -9 | ${mb(floorSize.gzip)} | ${mb(size.gzip)} | ${(size.gzip / floorSize.gzip).toFixed(2)} |`);
  console.log(`| the same, brotli -11 | ${mb(floorSize.brotli)} | ${mb(size.brotli)} | ${(size.brotli / floorSize.brotli).toFixed(2)} |`);
  for (const visit of ['cold', 'warm']) {
    const f = median(results.floor.map((r) => r[visit]));
    const t = median(results.tavelmo.map((r) => r[visit]));
    console.log(`| navigation to first frame, ${visit}, median of ${runs} | ${ms(f)} | ${ms(t)} | ${(t / f).toFixed(2)} |`);
  }
  for (const visit of ['cold', 'warm']) {
    const f = median(results.floorSlow.map((r) => r[visit]));
    const t = median(results.tavelmoSlow.map((r) => r[visit]));
    console.log(`| the same, ${visit}, main thread ${SLOWDOWN}× slower, median of ${runs} | ${ms(f)} | ${ms(t)} | ${(t / f).toFixed(2)} |`);
  }
  const enters = await gradedEnter(work, site);
  const handled = median(enters.map((e) => e.handled));
  const frame = median(enters.map((e) => e.frame));
  console.log(`| one graded Enter: the program's handling, median of ${enters.length} | | ${handled.toFixed(2)} ms | |`);
  console.log(`| one graded Enter: to the next frame, median of ${enters.length} | | ${frame.toFixed(1)} ms | |`);
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});

// node web-record.js WORK SITE RUNS (run by bench/web): the child's record in the browser, in
// Debian's headless chromium. The page's storage is filled with 0 and with 20,000 sheets (ten
// years of daily drills for two children), one key a sheet as the program keeps them; then
// navigation to the first frame of the record window (index.html?record), cold and warm,
// and what the storage holds: whether every sheet fitted and its size in characters. A
// screenshot of each window is kept in WORK.
'use strict';

const fs = require('fs');
const h = require('../tests/web/harness');
const { watchFirstFrame, median } = require('./web-frame');

const SHEETS = 20000;
const TYPES = ['足し算', '引き算', '掛け算', '割り算', '余り付き', '複合計算'];

// Sheet i as a CSV row of the record's own format: a day each for two children.
function sheetRow(i) {
  const day = new Date(Date.UTC(2016, 0, 1) + Math.floor(i / 2) * 86400000);
  const date = day.toISOString().slice(0, 10).replace(/-/g, '/') + ' 17:30:00';
  const child = i % 2 ? '佐藤 けんた' : '山田 はなこ';
  const wrong = i % 3 ? '"7×8＝54\n6×7＝41"' : '';
  const score = i % 3 ? 94 : 100;
  return `${date},${child},${TYPES[i % 6]},${1 + (i % 4)},32,96.50,3.02,${score},2.75,${wrong},bench-${i}`;
}

function fill(sheets, rows) {
  let stored = 0, chars = 0;
  localStorage.setItem('tavelmo.record.schema', '1');
  for (let i = 0; i < sheets; ++i) {
    const key = 'tavelmo.record.sheet.bench-' + i;
    try {
      localStorage.setItem(key, rows[i]);
      ++stored;
      chars += key.length + rows[i].length;
    } catch (e) {
      break;
    }
  }
  return { stored, chars };
}

async function recordWindow(work, site, sheets) {
  const server = await h.serve(site);
  const browser = await h.launch(work);
  try {
    const page = await browser.newPage();
    await page.goto(server.url + 'manifest.webmanifest', { waitUntil: 'load' });  // the site's origin, no program
    const rows = Array.from({ length: sheets }, (_, i) => sheetRow(i));
    const storage = await page.evaluate(fill, sheets, rows);
    await page.evaluateOnNewDocument(watchFirstFrame);
    const times = [];
    for (const visit of ['cold', 'warm']) {
      if (visit === 'cold')
        await page.goto(server.url + 'index.html?record', { waitUntil: 'load' });
      else
        await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 300000 });
      times.push(await page.evaluate(() => window.firstFrame));
    }
    await h.settle(page);
    await page.screenshot({ path: `${work}/record-window-${sheets}.png` });
    return { ...storage, cold: times[0], warm: times[1] };
  } finally {
    await browser.close();
    await server.stop();
  }
}

(async () => {
  const work = h.artifacts();
  const site = fs.realpathSync(process.argv[3]);
  const runs = Number(process.argv[4] || 3);
  const results = { 0: [], [SHEETS]: [] };
  for (let i = 0; i < runs; ++i)
    for (const sheets of [0, SHEETS])
      results[sheets].push(await recordWindow(work, site, sheets));
  console.log('| the record window in the page | no sheets | 20,000 sheets |');
  console.log('|---|---|---|');
  const stored = (r) => `${r[0].stored} stored, ${(r[0].chars / 1e6).toFixed(2)} M characters`;
  console.log(`| the page's storage | ${stored(results[0])} | ${stored(results[SHEETS])} |`);
  for (const visit of ['cold', 'warm']) {
    const t = (sheets) => median(results[sheets].map((r) => r[visit])).toFixed(0) + ' ms';
    console.log(`| navigation to first frame, ${visit}, median of ${runs} | ${t(0)} | ${t(SHEETS)} |`);
  }
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});

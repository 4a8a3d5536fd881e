// node check-record.js WORK SITE [HOW]: the child's record in the page, in headless chromium.
// HOW is one of
//   drill    a Sample sheet with its first answer wrong, corrected, and a name composed into the
//            name box: the page's storage holds that one sheet, as the desktop keeps it (type,
//            level, problems, score, the wrong answer, the name); the record window
//            (index.html?record) shows it, writes it as CSV and saves its page as PDF, both as
//            downloads;
//   import   the record window on an empty storage reads a CSV file from the browser's file
//            picker, as a record moves from one browser to another: its sheets once, and a
//            second import adds none.
'use strict';

const fs = require('fs');
const path = require('path');
const h = require('./harness');

const SHEET_PREFIX = 'tavelmo.record.sheet.';
const HEADER = '日時,名前,種類,レベル,問題数,計算時間 (秒),1問 計算時間 (秒),点数,1問 訂正時間 (秒),間違えた問題,記録ID';

// The stored rows of the record, each as its cells (a plain split: the fixtures quote nothing
// but the wrong problems, which come last but one).
async function storedRows(page) {
  return page.evaluate((prefix) => Object.keys(localStorage).filter((k) => k.startsWith(prefix))
    .map((k) => localStorage.getItem(k)), SHEET_PREFIX);
}

function cellsOf(row) {
  const m = row.match(/^([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),("(?:[^"]|"")*"|[^,]*),([^,]*)$/);
  h.check(m, `a stored row is not the record's CSV row: ${row}`);
  return m.slice(1).map((c) => c.replace(/^"|"$/g, '').replace(/""/g, '"'));
}

async function openRecordWindow(page, work) {
  const site = { url: new URL('.', page.url()).href };
  const window = await h.openSite(page.browser(), site, work, 'index.html?record');
  h.check((await window.title()) === 'Tavelmo_7 きろく', `the record page's title is "${await window.title()}"`);
  return window;
}

async function drill(page, work) {
  await h.chooseMenu(page, 'Sample');
  const problems = h.problemsOn(h.pdfText(await h.printPage(page, 'sheet'))).slice(1);
  h.check(problems.length === 16, `the Sample sheet shows ${problems.length} problems`);
  const type = async (answer) => {
    await page.keyboard.type(String(answer));
    await page.keyboard.press('Enter');
  };
  await type(h.answerOf(problems[0]) + 1);
  for (const p of problems.slice(1))
    await type(h.answerOf(p));
  await type(h.answerOf(problems[0]));
  await h.clickControl(page, 'txtName');
  await h.compose(page, '山田 はなこ');
  // The sheet is stored as it ends, and again with the name.
  await page.waitForFunction((prefix) => Object.keys(localStorage).some((k) => k.startsWith(prefix) &&
    localStorage.getItem(k).includes('山田 はなこ')), { timeout: 10000 }, SHEET_PREFIX).catch(() => {});

  const rows = await storedRows(page);
  h.check(rows.length === 1, `the storage holds ${rows.length} sheets after one drill: ${JSON.stringify(rows)}`);
  const [when, name, typeName, level, count, , perProblem, score, correction, misses] = cellsOf(rows[0]);
  const wrong = `${problems[0].a}${problems[0].op}${problems[0].b}＝${h.answerOf(problems[0]) + 1}`;
  h.check(/^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d$/.test(when), `the stored date is "${when}"`);
  h.check(name === '山田 はなこ', `the stored name is "${name}", not the one composed after the end`);
  h.check(typeName === '足し算' && level === '1' && count === '16', `stored as ${typeName}, level ${level}, ${count} problems`);
  h.check(score === '94', `the stored score is ${score}, not 94 (15 of 16 right the first time)`);
  h.check(Number(perProblem) >= 0 && Number(correction) >= 0, `times ${perProblem} and ${correction}`);
  h.check(misses.replace(/\s/g, '') === wrong, `the stored wrong answer is "${misses}", not "${wrong}"`);

  // The record window on the same site sees it, and hands it over as CSV and as a PDF page.
  const window = await openRecordWindow(page, work);
  const downloads = await h.watchDownloads(page.browser(), work);
  await window.screenshot({ path: path.join(work, 'record-window.png') });
  await h.alt(window, 'KeyE');
  const csv = await downloads.next('record-csv');
  h.check(csv.name === 'きろく.csv', `the CSV download is named "${csv.name}"`);
  const text = fs.readFileSync(csv.file, 'utf8');
  h.check(text.startsWith('\ufeff' + HEADER + '\r\n'), `the CSV does not begin with the mark and the headers:\n${text}`);
  h.check(text.includes('山田 はなこ,足し算,1,16,'), `the CSV lacks the sheet:\n${text}`);
  await h.alt(window, 'KeyS');
  const pdf = await downloads.next('record-page');
  const page1 = h.pdfText(pdf.file).replace(/\s+/g, ' ');
  for (const want of ['きろく', '山田 はなこ', '最新の 1問 計算時間', '足し算'])
    h.check(page1.includes(want), `the record page's PDF lacks "${want}":\n${page1}`);
  await window.close();
}

async function importCsv(page, work) {
  const sheet = (day, id, misses) => `2026/12/${day} 17:30:00,けんた,掛け算,2,32,96.00,3.00,97,2.50,${misses},${id}`;
  const file = path.join(work, 'from-another-browser.csv');
  fs.writeFileSync(file, '\ufeff' + [HEADER, sheet('01', 'a-1', '"7×8＝54"'), sheet('02', 'a-2', '')].join('\r\n') + '\r\n');
  h.check((await storedRows(page)).length === 0, 'the storage of a fresh profile holds sheets');
  for (const round of [1, 2]) {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), h.alt(page, 'KeyI')]);
    await chooser.accept([file]);
    // The file is read after the picker closes; the window says what it read, as the page
    // hands its screen reader.
    const said = `${round === 1 ? 2 : 0} 枚を読み込みました (${round === 1 ? 0 : 2} 枚はもうありました)`;
    await page.waitForFunction((words) => document.getElementById('spoken').textContent.includes(words), { timeout: 10000 }, said)
      .catch(async () => h.fail(`import ${round}: the window did not say "${said}": ` +
                                `"${await page.evaluate(() => document.getElementById('spoken').textContent)}"`));
    const rows = await storedRows(page);
    h.check(rows.length === 2, `after import ${round} the storage holds ${rows.length} sheets, not 2`);
  }
  const kept = (await storedRows(page)).map(cellsOf).sort((a, b) => a[0].localeCompare(b[0]));
  h.check(kept[0][1] === 'けんた' && kept[0][9] === '7×8＝54' && kept[1][10] === 'a-2',
          `the imported sheets read back as ${JSON.stringify(kept)}`);
}

h.runChecks({ drill, import: importCsv }, { import: 'index.html?record' });

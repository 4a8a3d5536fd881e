// node check-worksheets.js WORK SITE HOW LINUX_PROGRAM: the worksheet window in the page
// (index.html?worksheets), in headless chromium, driven from the keyboard by the letters of its
// labels, against the Linux program's command line. HOW is one of
//   pdf     settings and a seed chosen: "PDFに保存" and "印刷" each download the PDF whose words
//           and page sizes (pdftotext -bbox) are the Linux program's for the same settings and
//           seed, and whose answer code reads as the Linux program's; after a reload the
//           remembered settings save the same file again;
//   names   a list pasted into the names box, then a Shift_JIS names file read through the
//           browser's file picker, each saved as the Linux program saves the same names;
//   cancel  "中止" during a long save, in the page of a small laptop's browser: the page keeps
//           drawing while it runs, nothing is downloaded, and the window saves again afterwards.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./harness');

const linuxProgram = process.argv[5];

// The pages of a PDF as pdftotext -bbox reads them: their sizes and every word with its box.
function pageWords(file) {
  const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  const doc = html.indexOf('<doc>');
  h.check(doc >= 0 && html.includes('<word '), `${file} has no words`);
  return html.slice(doc);
}

// The Linux program's file for the same settings.
function linuxPdf(work, label, args) {
  h.check(linuxProgram && fs.existsSync(linuxProgram), `no Linux program at ${linuxProgram}`);
  const file = path.join(work, label + '-linux.pdf');
  execFileSync(linuxProgram, [...args, '--output', file], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  return file;
}

function sameWordsAsLinux(downloaded, linux, what) {
  const ours = pageWords(downloaded), theirs = pageWords(linux);
  const pages = (words) => (words.match(/<page /g) || []).length;
  if (ours !== theirs) {
    const a = ours.split('\n'), b = theirs.split('\n');
    const at = a.findIndex((line, i) => line !== b[i]);
    h.fail(`${what}: ${pages(ours)} pages against the Linux program's ${pages(theirs)}, the words differing from line ${at + 1}:\n` +
           `  page:  ${a[at]}\n  Linux: ${b[at]}`);
  }
  return pages(ours);
}

// The answer code of the first page, as zbarimg reads it.
function answerCode(pdf) {
  const image = pdf.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-r', '150', '-png', '-singlefile', '-f', '1', '-l', '1', pdf, image]);
  try {
    return execFileSync('zbarimg', ['--quiet', '--raw', image + '.png'], { encoding: 'utf8' });
  } catch (e) {
    return h.fail(`no answer code read on the first page of ${pdf}`);
  }
}

// Waits (at most 10 s) for the window to say WORDS, as the page hands its screen reader.
async function said(page, words) {
  await page.waitForFunction((w) => document.getElementById('spoken').textContent.includes(w), { timeout: 10000 }, words)
    .catch(async () => h.fail(`the window did not say "${words}": "${await page.evaluate(() => document.getElementById('spoken').textContent)}"`));
}

async function selectAllAndType(page, text) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(text);
  await h.settle(page);
}

// The type by its place among the six option buttons (three a row), from the first.
async function chooseType(page, type) {
  await h.alt(page, 'KeyT');
  for (const key of ['ArrowUp', 'ArrowLeft', 'ArrowLeft'])
    await page.keyboard.press(key);
  if (type > 3)
    await page.keyboard.press('ArrowDown');
  for (let i = 0; i < (type - 1) % 3; ++i)
    await page.keyboard.press('ArrowRight');
}

async function setSheets(page, sheets) {
  // A label's letter clicks its button a moment later, as a click shows: Tab waits for it.
  await h.alt(page, 'KeyN');
  await h.control(page, '枚数', { enabled: true });
  await page.keyboard.press('Tab');
  await selectAllAndType(page, String(sheets));
}

async function setSeed(page, seed) {
  await h.alt(page, 'KeyS');
  await selectAllAndType(page, String(seed));
}

async function pdf(page, work) {
  const downloads = await h.watchDownloads(page.browser(), work);
  // A fresh profile: addition, level 1, 30 sheets, keys on, no answer code.
  await chooseType(page, 5);
  await h.alt(page, 'KeyL');
  await selectAllAndType(page, '3');
  await setSheets(page, 2);
  await h.alt(page, 'KeyQ');
  await h.control(page, '答えのコードを付ける', { checked: true });
  await setSeed(page, 4242);
  await page.screenshot({ path: `${work}/settings.png` });
  const linux = linuxPdf(work, 'remainder', ['--type', '5', '--level', '3', '--sheets', '2', '--answers', '--answer-code', '--seed', '4242']);
  const linuxCode = answerCode(linux);

  await h.alt(page, 'KeyP');
  const saved = await downloads.next('saved');
  h.check(saved.name === 'Tavelmo_7 余り付き レベル 3.pdf', `the download is named "${saved.name}"`);
  const pages = sameWordsAsLinux(saved.file, linux, '"PDFに保存"');
  h.check(pages === 4, `"PDFに保存" gave ${pages} pages, not 4`);
  h.check(answerCode(saved.file) === linuxCode, 'the answer code differs from the Linux program\'s');
  await page.screenshot({ path: `${work}/saved.png` });

  await h.alt(page, 'KeyI');
  const printed = await downloads.next('printed');
  sameWordsAsLinux(printed.file, linux, '"印刷"');

  // Remembered in the browser: after a reload the same settings save the same file.
  await page.reload({ waitUntil: 'load' });
  await h.waitForProgram(page);
  await h.alt(page, 'KeyP');
  sameWordsAsLinux((await downloads.next('after-reload')).file, linux, 'after a reload');

  // A seed typed just before the page is left is kept though the window writes its settings
  // only after a pause in the typing: the page tells it that it goes.
  await setSeed(page, 777);
  await page.reload({ waitUntil: 'load' });
  await h.waitForProgram(page);
  await h.alt(page, 'KeyP');
  const linux777 = linuxPdf(work, 'remainder-777', ['--type', '5', '--level', '3', '--sheets', '2', '--answers', '--answer-code', '--seed', '777']);
  sameWordsAsLinux((await downloads.next('typed-before-reload')).file, linux777, 'a seed typed just before a reload');
  console.log(`pdf: "PDFに保存", "印刷", a save after a reload and one with a seed typed just before it: ${pages} pages, the Linux program's words and answer code`);
}

// Names as a spreadsheet program writes them in Shift_JIS: 山田 花子, 佐藤 一郎, 髙橋 ① (the
// last two of Windows' own characters), with CR LF.
const SHIFT_JIS_NAMES = Buffer.from('8e5293632089d48e710d0a8db293a12088ea98590d0afbfc8bb42087400d0a', 'hex');
const PASTED = '鈴木 さくら\r\n田中 次郎\n\n  山本 太郎  \n';

async function names(page, work) {
  const downloads = await h.watchDownloads(page.browser(), work);
  await h.alt(page, 'KeyA');  // no keys: one page a name
  await h.control(page, '正解のページを付ける', { checked: false });
  await setSeed(page, 77);
  await h.alt(page, 'KeyM');
  await h.control(page, '名前の一覧', { enabled: true });
  await page.keyboard.press('Tab');
  // Pasted as Ctrl+V pastes the clipboard, into the names box.
  await page.evaluate((text) => navigator.clipboard.writeText(text), PASTED);
  const cdp = page.tavelmo.cdp;
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86, modifiers: 2, commands: ['paste'] });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86, modifiers: 2 });
  await h.settle(page);
  await page.screenshot({ path: `${work}/pasted.png` });
  const pastedFile = path.join(work, 'pasted.txt');
  fs.writeFileSync(pastedFile, PASTED);
  await h.alt(page, 'KeyP');
  const pasted = sameWordsAsLinux((await downloads.next('pasted')).file,
                                  linuxPdf(work, 'pasted', ['--type', '1', '--level', '1', '--seed', '77', '--names', pastedFile]), 'pasted names');
  h.check(pasted === 3, `the pasted names gave ${pasted} pages, not one for each of the 3 names`);

  const sjisFile = path.join(work, 'class-shift_jis.txt');
  fs.writeFileSync(sjisFile, SHIFT_JIS_NAMES);
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), h.alt(page, 'KeyF')]);
  await chooser.accept([sjisFile]);
  // The file is read after the picker closes; the window says so, as the page hands its screen reader.
  await said(page, '3 人の名前を読みました');
  await page.screenshot({ path: `${work}/names-file.png` });
  await h.alt(page, 'KeyP');
  const fromFile = (await downloads.next('names-file')).file;
  const read = sameWordsAsLinux(fromFile, linuxPdf(work, 'names-file', ['--type', '1', '--level', '1', '--seed', '77', '--names', sjisFile]),
                                'the Shift_JIS names file');
  const text = h.pdfText(fromFile);
  for (const name of ['山田', '花子', '髙橋', '①'])
    h.check(text.includes(name), `"${name}" of the Shift_JIS file is not on the pages`);
  h.check(read === 3 && !text.includes('鈴木'), `the names file gave ${read} pages, or did not replace the pasted names`);
  console.log('names: pasted and read from a Shift_JIS file through the file picker, each the Linux program\'s pages');
}

async function cancel(page, work) {
  const downloads = await h.watchDownloads(page.browser(), work);
  // The page of a browser on a 1366 x 768 laptop: the window's settings scroll, and the progress
  // and its cancel button stay in sight.
  await page.setViewport({ width: 1366, height: 650 });
  await h.waitForFit(page);
  await setSheets(page, 1000);
  // While it runs the page keeps drawing: a run in one call would hold every frame back for its
  // whole length, some 15 s here. The frames are counted from before the click, by the page.
  await page.evaluate(() => {
    window.frameTimes = [];
    const tick = (now) => { window.frameTimes.push(now); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const clicked = await page.evaluate(() => performance.now());
  await h.alt(page, 'KeyP');
  await page.waitForFunction((from) => window.frameTimes.some((t) => t > from + 1500), { timeout: 30000 }, clicked)
    .catch(() => h.fail('the page drew nothing for 30 s after the save had begun'));
  await page.screenshot({ path: `${work}/running.png` });
  const { frames, longestGap } = await page.evaluate((from) => {
    const times = window.frameTimes.filter((t) => t >= from + 500 && t <= from + 1500);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    return { frames: times.length, longestGap: Math.round(Math.max(0, ...gaps)) };
  }, clicked);
  h.check(frames >= 5 && longestGap < 500,
          `the page drew ${frames} frames in the second after the save had begun, the longest gap ${longestGap} ms`);
  // "中止" has the focus while the save runs.
  await page.keyboard.press('Space');
  await said(page, '保存を中止しました');
  await page.screenshot({ path: `${work}/cancelled.png` });
  h.check(downloads.count() === 0, 'the cancelled save was downloaded');
  // The window saves again, and only that file comes.
  await setSheets(page, 1);
  await h.alt(page, 'KeyP');
  const after = await downloads.next('after-cancel');
  h.check(h.pdfPages(after.file).pages === 2 && downloads.count() === 1, 'after the cancel, a save of one sheet did not give its 2 pages alone');
  console.log(`cancel: ${frames} frames in a second of a 2000-page save (longest gap ${longestGap} ms); cancelled with nothing downloaded`);
}

// Other engines' checks (check-engine.js) choose their settings and compare their files alike.
module.exports = { chooseType, setSheets, setSeed, selectAllAndType, linuxPdf, sameWordsAsLinux, answerCode };

if (require.main === module)
  h.runChecks({ pdf, names, cancel }, 'index.html?worksheets');

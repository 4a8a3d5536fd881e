// node check-drill.js WORK SITE [HOW]: a Sample sheet answered in the page, in headless chromium,
// as a child answers it. HOW is one of
//   keyboard    every answer typed on the keyboard, each with Enter: the result is "全問 正解";
//   correction  the first answer wrong: it comes back in the correction pass, and once it is
//               answered right the score and the correction time are shown;
//   ime         every answer composed by an input method in full-width digits and committed,
//               then Enter: graded right, and an Enter pressed while composing grades nothing;
//               then a name composed in Japanese into the name box;
//   pad         on a touch screen, every answer tapped on the page's number pad with its Enter.
// What the window shows is read from the PDF that "印刷" downloads; a screenshot is kept.
'use strict';

const path = require('path');
const h = require('./harness');

const FULL_WIDTH_DIGITS = '０１２３４５６７８９';
const fullWidth = (n) => String(n).replace(/\d/g, (d) => FULL_WIDTH_DIGITS[Number(d)]);
const flat = (text) => text.replace(/\s+/g, ' ');

// Sample: a sheet of 16 additions, the first put up beside the answer box. Its problems are
// read from the printed page: the one put up above the grid, then the grid's in order.
async function startSample(page, work) {
  await h.chooseMenu(page, 'Sample');
  const text = h.pdfText(await h.printPage(page, 'sheet'));
  const found = h.problemsOn(text);
  h.check(found.length === 17, `the printed Sample sheet shows ${found.length} problems, not 16 and the one put up:\n${text}`);
  h.check(JSON.stringify(found[0]) === JSON.stringify(found[1]), 'the problem put up is not the first of the sheet');
  const { pages, size } = h.pdfPages(path.join(work, 'sheet.pdf'));
  h.check(pages === 1 && /\(A4\)/.test(size), `the printed page is not one A4 page: ${pages} pages, ${size}`);
  return found.slice(1);
}

async function typeAnswer(page, answer) {
  await page.keyboard.type(String(answer));
  await page.keyboard.press('Enter');
}

async function composeAnswer(page, answer) {
  await h.compose(page, fullWidth(answer));
  await page.keyboard.press('Enter');
}

async function tapAnswer(page, answer) {
  for (const digit of String(answer))
    await page.tap(`#pad button[data-key="${digit}"]`);
  await page.tap('#pad button[data-key="Enter"]');
}

async function expectAllRight(page, label) {
  const text = flat(h.pdfText(await h.printPage(page, label)));
  h.check(text.includes('全問 正解') && text.includes('よく出来ました'), `no "全問 正解" after the last answer:\n${text}`);
  h.check(text.includes('1問 計算時間 (sec) ='), 'no time per problem on the finished sheet');
  return text;
}

async function keyboard(page, work) {
  const problems = await startSample(page, work);
  for (const p of problems)
    await typeAnswer(page, h.answerOf(p));
  await expectAllRight(page, 'finished');
}

async function correction(page, work) {
  const problems = await startSample(page, work);
  await typeAnswer(page, h.answerOf(problems[0]) + 1);
  for (const p of problems.slice(1))
    await typeAnswer(page, h.answerOf(p));
  const during = h.pdfText(await h.printPage(page, 'correction'));
  h.check(flat(during).includes('赤字は答えが間違っています') && flat(during).includes('正解を入れて下さい'),
          `no correction pass after a wrong answer:\n${during}`);
  const putUp = h.problemsOn(during)[0];
  h.check(JSON.stringify(putUp) === JSON.stringify(problems[0]),
          `the wrong problem ${JSON.stringify(problems[0])} is not the one put up again: ${JSON.stringify(putUp)}`);
  await typeAnswer(page, h.answerOf(problems[0]));
  const after = flat(h.pdfText(await h.printPage(page, 'corrected')));
  h.check(after.includes('点数 =') && after.includes('1問 訂正時間 (sec) ='), `no score after the correction:\n${after}`);
  h.check(!after.includes('全問 正解'), 'a sheet with a wrong first answer was praised as all right');
}

async function ime(page, work) {
  const problems = await startSample(page, work);
  // An Enter while the input method composes commits the composition; it grades nothing.
  const cdp = page.tavelmo.cdp;
  const first = fullWidth(h.answerOf(problems[0]));
  await cdp.send('Input.imeSetComposition', { text: first, selectionStart: first.length, selectionEnd: first.length });
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 });
  await cdp.send('Input.insertText', { text: first });
  await h.settle(page);
  await page.keyboard.press('Enter');
  for (const p of problems.slice(1))
    await composeAnswer(page, h.answerOf(p));
  await expectAllRight(page, 'finished');
  // The name box at the end takes a name in Japanese, drawn in the window font.
  await h.clickControl(page, 'txtName');
  await h.compose(page, '山田 はなこ');
  const named = flat(h.pdfText(await h.printPage(page, 'named')));
  h.check(named.includes('山田 はなこ'), `the name composed into the name box is not on the page:\n${named}`);
}

async function pad(page, work) {
  await page.emulate({ viewport: { width: 1180, height: 820, isMobile: true, hasTouch: true }, userAgent: await page.browser().userAgent() });
  await page.tavelmo.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const shown = await page.waitForFunction(() => getComputedStyle(document.getElementById('pad')).display !== 'none', { timeout: 10000 })
    .then(() => true, () => false);
  h.check(shown, 'the number pad is not shown on a touch screen within 10 s');
  await h.waitForFit(page);
  const problems = await startSample(page, work);
  // A digit tapped and taken back with "けす" leaves nothing behind.
  await page.tap('#pad button[data-key="9"]');
  await page.tap('#pad button[data-key="Backspace"]');
  for (const p of problems)
    await tapAnswer(page, h.answerOf(p));
  await expectAllRight(page, 'finished');
}

h.runChecks({ keyboard, correction, ime, pad });

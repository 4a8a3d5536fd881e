// node check-window.js WORK SITE [HOW]: the rest of the drill window in the page, in headless
// chromium. HOW is one of
//   views       "問題 原稿" shows a new sheet bare, "正解付き問題" the same sheet with every answer;
//   readme      "1度は読んで下さい" opens the read-me page, which prints with its note after the
//               date, and its back item returns to the drill window;
//   message     "正解付き問題" before any sheet: the message box opens over the page with its
//               text, without stopping it; Enter closes it, and the drill goes on;
//   diagnostic  with the diagnostic mode on, "印刷" pauses five seconds instead of printing:
//               the page keeps drawing meanwhile, and no PDF comes;
//   end         "終了" ends the program: the page says so, and starts it again on request;
//   mouse       in a smaller browser window, the type and the level chosen with the mouse make a
//               sheet.
'use strict';

const h = require('./harness');

const flat = (text) => text.replace(/\s+/g, ' ');

// Problems with an answer after the sign: "12＋7＝19".
function answeredProblems(text) {
  return [...text.matchAll(/(\d+)\s*([＋－×÷])\s*(\d+)\s*＝(\d+)/g)]
    .map((m) => ({ p: { a: Number(m[1]), op: m[2], b: Number(m[3]) }, answer: Number(m[4]) }));
}

async function views(page) {
  await h.chooseMenu(page, 'Sample');
  await h.chooseMenu(page, 'Manuscript');
  const bare = h.pdfText(await h.printPage(page, 'manuscript'));
  const problems = h.problemsOn(bare);
  h.check(problems.length === 16, `the manuscript shows ${problems.length} problems, not the sheet's 16 alone:\n${bare}`);
  h.check(answeredProblems(bare).length === 0, 'the manuscript shows answers');
  await h.chooseMenu(page, 'AnswerSheet');
  const key = answeredProblems(h.pdfText(await h.printPage(page, 'answer-sheet')));
  h.check(key.length === 16, `the answer sheet shows ${key.length} answered problems, not 16`);
  key.forEach((k, i) => {
    h.check(JSON.stringify(k.p) === JSON.stringify(problems[i]), `answer sheet line ${i + 1} is not the manuscript's problem`);
    h.check(k.answer === h.answerOf(k.p), `answer sheet line ${i + 1} gives ${k.answer} for ${JSON.stringify(k.p)}`);
  });
}

async function readme(page, work) {
  await h.chooseMenu(page, 'ReadMe');
  await page.screenshot({ path: `${work}/readme-page.png` });
  const text = flat(h.pdfText(await h.printPage(page, 'readme', h.README_MENU.Print)));
  for (const line of ['File Name : Tavelmo_7 の Read_Me', 'パソコン上で算数の勉強をするプログラム と', 'e-mail : tavelmo-support@example.org'])
    h.check(text.includes(line), `the printed read-me page lacks "${line}":\n${text}`);
  await h.chooseMenu(page, h.README_MENU.Back);
  await h.chooseMenu(page, 'Sample');
  const back = h.problemsOn(h.pdfText(await h.printPage(page, 'back')));
  h.check(back.length === 17, 'after the read-me page\'s back item the drill window does not make a sheet');
}

async function message(page, work) {
  await h.chooseMenu(page, 'AnswerSheet');
  const said = flat(await h.waitForMessage(page));
  h.check(said.includes('「問題原稿」を ｸﾘｯｸして 問題を作ってから'), `the message box does not say to make a sheet first: "${said}"`);
  await page.screenshot({ path: `${work}/message-open.png` });
  // The page goes on drawing under the box.
  h.check(await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const tick = () => (++frames < 10 ? requestAnimationFrame(tick) : resolve(true));
    requestAnimationFrame(tick);
  })), 'the page stopped drawing under the message box');
  // Modal: the menu does not answer while the box is open. Enter is the box's OK.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.tavelmoPage.messages() === '', { timeout: 10000 })
    .catch(() => h.fail('Enter did not close the message box'));
  await h.waitForActiveWindow(page);
  await h.chooseMenu(page, 'Sample');
  const text = h.pdfText(await h.printPage(page, 'after-message'));
  h.check(h.problemsOn(text).length === 17, 'after the message box was closed the drill does not go on:\n' + text);
}

async function diagnostic(page) {
  await h.chooseMenu(page, 'Diagnostic');
  await h.chooseMenu(page, 'Sample');
  await h.control(page, 'lblAN');
  const before = h.downloaded(page).length;
  await h.chooseMenu(page, 'Print');
  // The pause hides the diagnostic answer line as a print does and shows it again at its end;
  // the frames drawn meanwhile are counted: a pause that held the program in place would stop them.
  const pause = await page.evaluate(() => new Promise((resolve) => {
    const answerLine = () => window.tavelmoPage.controls().some((c) => c.name === 'lblAN');
    const start = performance.now();
    let frames = 0;
    let hidden = false;
    const tick = () => {
      ++frames;
      hidden = hidden || !answerLine();
      if (hidden && answerLine())
        resolve({ frames, seconds: (performance.now() - start) / 1000 });
      else if (performance.now() - start > 15000)
        resolve({ frames, seconds: null, hidden });
      else
        requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  h.check(pause.seconds !== null, `the diagnostic pause did not end within 15 s: ${JSON.stringify(pause)}`);
  h.check(pause.seconds > 4, `the diagnostic pause lasted ${pause.seconds.toFixed(1)} s, not five`);
  h.check(pause.frames > pause.seconds * 10, `the page drew ${pause.frames} frames in the ${pause.seconds.toFixed(1)} s of the diagnostic pause`);
  h.check(h.downloaded(page).length === before, 'the diagnostic mode printed instead of pausing');
  // After the pause the drill goes on: the diagnostic Enter on an empty box gives the answer.
  await page.keyboard.press('Enter');
  await h.chooseMenu(page, 'Diagnostic');
  const text = h.pdfText(await h.printPage(page, 'after-pause'));
  h.check(/＝\s*\d+/.test(text), 'after the diagnostic pause, Enter on an empty box gave no answer:\n' + text);
}

async function end(page, work) {
  await h.chooseMenu(page, 'End');
  await page.waitForFunction(() => document.body.dataset.program === 'ended', { timeout: 10000 });
  const shown = await page.evaluate(() => ({
    ended: !document.getElementById('ended').hidden,
    text: document.getElementById('ended').innerText,
    canvas: Boolean(document.getElementById('screen')),
  }));
  h.check(shown.ended && shown.text.includes('終了しました') && !shown.canvas,
          `the page does not show the end of the program: ${JSON.stringify(shown)}`);
  const errors = page.tavelmo.consoleLines.filter((l) => /error|abort/i.test(l));
  h.check(errors.length === 0, 'ending the program left errors:\n' + errors.join('\n'));
  await page.screenshot({ path: `${work}/ended.png` });
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
  await h.waitForProgram(page);
  await h.chooseMenu(page, 'Sample');
  h.check(h.problemsOn(h.pdfText(await h.printPage(page, 'restarted'))).length === 17, 'the program did not start again');
}

async function mouse(page) {
  // A smaller browser window: the drill window scales down to fit it.
  await page.setViewport({ width: 900, height: 700 });
  await h.waitForFit(page);
  // "足し算", then "1", which is shown once a type is chosen.
  await h.clickControl(page, 'optTyp_1');
  await h.clickControl(page, 'optLevel_1');
  const text = h.pdfText(await h.printPage(page, 'clicked'));
  h.check(h.problemsOn(text).length === 17 && /＋/.test(text), 'clicking 足し算 and 1 made no addition sheet:\n' + text);
}

h.runChecks({ views, readme, message, diagnostic, end, mouse });

// node check-spoken.js WORK SITE HOW: what a screen reader is given by the page, read from
// chromium's accessibility tree (Accessibility.getFullAXTree) at each moment of a drill that
// the desktop's Orca check hears. HOW is one of
//   drill       the polite live region is there, empty, from the start; the focused node is
//               named as the program's focused control ("答え 3＋5＝", "余り") and is not
//               hidden; after each action the live region holds what Orca says on the desktop:
//               the sheet's start, the remainder box, each next problem, the correction and its
//               outcomes, the score, and after a Sample sheet answered right the praise;
//   worksheets  in the worksheet window, the field with the focus carries its label's name,
//               and the line under the buttons after a save is said.
'use strict';

const h = require('./harness');

const PROBLEM = ' *\\d+[＋－×÷]\\d+＝';
const GUIDE_END = '種類 か レベル の変更がなければ ﾒﾆｭ-ﾊﾞ- の 何れか を ｸﾘｯｸして下さい';
const TIMES = '1問 計算時間 \\(sec\\) = [\\d.]+';
const EXPECT = {
  level: 'ﾚﾍﾞﾙ を 指定して下さい',
  sheet: '答え を 入れて Enter キー を 押す 答え' + PROBLEM,
  remainder: '余り',
  next: PROBLEM,
  correction: '赤字は答えが間違っています 正解を入れて下さい' + PROBLEM,
  'still-wrong': 'まだ 間違っています' + PROBLEM,
  'right-next': '正解' + PROBLEM,
  scored: '点数 = 88 ｱﾝﾀﾞｰﾗｲﾝのあるものは 訂正前に間違っていたものです ' + TIMES +
          ' 1問 訂正時間 \\(sec\\) = [\\d.]+ ' + GUIDE_END,
  'all-right': '全問 正解 よく出来ました ' + TIMES + ' ' + GUIDE_END,
};
// What the focused node is named at each moment: the box and its problem beside it, as Orca
// says the box's name and description on the desktop.
const FOCUS = { sheet: '答え' + PROBLEM, remainder: '余り' + PROBLEM, next: '答え' + PROBLEM, correction: '答え' + PROBLEM,
                'still-wrong': '答え' + PROBLEM, 'right-next': '答え' + PROBLEM };

const whole = (pattern) => new RegExp('^' + pattern + '$');
const tidy = (text) => (text || '').replace(/\s+/g, ' ').trim();

// The page as the accessibility tree gives it to a screen reader: the polite live regions and
// the text each holds, and the focused node.
async function heard(page) {
  const { nodes } = await page.tavelmo.cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const prop = (n, name) => ((n.properties || []).find((p) => p.name === name) || { value: {} }).value.value;
  const role = (n) => n.role && n.role.value;
  const textOf = (n) => (role(n) === 'StaticText' ? n.name.value
    : (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join(''));
  const regions = nodes.filter((n) => !n.ignored && role(n) === 'status' && prop(n, 'live') === 'polite');
  const focused = nodes.filter((n) => prop(n, 'focused') === true && role(n) !== 'RootWebArea');
  return {
    regions: regions.length,
    said: regions.length === 1 ? tidy(textOf(regions[0])) : null,
    focus: focused.map((n) => ({ role: role(n), name: tidy(n.name && n.name.value), ignored: Boolean(n.ignored) })),
  };
}

// Waits (at most 10 s) until the live region holds what the moment says, then checks the focus.
async function moment(page, name, want, before) {
  let now;
  const deadline = Date.now() + 10000;
  for (;;) {
    now = await heard(page);
    if (now.regions === 1 && now.said !== before && whole(EXPECT[want]).test(now.said))
      break;
    h.check(Date.now() < deadline, `${name}: the live region does not say "${EXPECT[want]}": ${JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  h.check(now.focus.length === 1 && !now.focus[0].ignored, `${name}: no single focused node in the tree: ${JSON.stringify(now.focus)}`);
  if (FOCUS[want])
    h.check(now.focus[0].role === 'textbox' && whole(FOCUS[want]).test(now.focus[0].name),
            `${name}: the focused node is not the box named "${FOCUS[want]}": ${JSON.stringify(now.focus[0])}`);
  console.log(`${name}: "${now.said}"; focus ${now.focus[0].role} "${now.focus[0].name}"`);
  return now;
}

async function keys(page, ...names) {
  for (const key of names)
    await page.keyboard.press(key);
}

async function drill(page) {
  const start = await heard(page);
  h.check(start.regions === 1 && start.said === '', `at the start there is not one empty polite live region: ${JSON.stringify(start)}`);
  h.check(start.focus.length === 1 && start.focus[0].name === '種類 を 指定して下さい' && !start.focus[0].ignored,
          `at the start the focus is not named by the guide's instruction: ${JSON.stringify(start.focus)}`);
  console.log(`start: live region empty; focus ${start.focus[0].role} "${start.focus[0].name}"`);

  // As the desktop's Orca check drives it: the diagnostic mode (Enter in an empty box gives the
  // right answer), division with a remainder at level 1 chosen from the keyboard, two wrong
  // first answers, a correction still wrong, then right.
  await h.chooseMenu(page, 'Diagnostic');
  let said = (await heard(page)).said;
  const step = async (name, want, act) => {
    await act();
    said = (await moment(page, name, want, said)).said;
  };
  await step('type', 'level', () => keys(page, 'Tab', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Space'));
  await step('level', 'sheet', () => keys(page, 'Tab', 'Tab', 'Space'));
  for (let k = 1; k <= 16; ++k) {
    if (k <= 2)
      await page.keyboard.type('999');
    await step(`quotient${k}`, 'remainder', () => keys(page, 'Enter'));
    await step(`graded${k}`, k < 16 ? 'next' : 'correction', () => keys(page, 'Enter'));
  }
  await page.keyboard.type('999');
  await step('retry-quotient', 'remainder', () => keys(page, 'Enter'));
  await step('retry-graded', 'still-wrong', () => keys(page, 'Enter'));
  await step('fix-quotient1', 'remainder', () => keys(page, 'Enter'));
  await step('fix-graded1', 'right-next', () => keys(page, 'Enter'));
  await step('fix-quotient2', 'remainder', () => keys(page, 'Enter'));
  await step('fix-graded2', 'scored', () => keys(page, 'Enter'));
  await step('sample', 'sheet', () => h.chooseMenu(page, 'Sample'));
  for (let k = 1; k <= 16; ++k)
    await step(`add${k}`, k < 16 ? 'next' : 'all-right', () => keys(page, 'Enter'));

  const blocked = page.tavelmo.consoleLines.filter((l) => /aria-hidden/.test(l));
  h.check(blocked.length === 0, 'the browser blocked aria-hidden on the focus:\n' + blocked.join('\n'));
}

// The node with the focus once the keys are typed, named by the field's label (and then its
// description, where it has one).
async function focusNamed(page, label, role, name) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const now = await heard(page);
    const f = now.focus[0];
    if (now.focus.length === 1 && f.role === role && (f.name === name || f.name.startsWith(name + ' ')) && !f.ignored) {
      console.log(`${label}: focus ${role} "${f.name}"`);
      return;
    }
    h.check(Date.now() < deadline, `${label}: the focus is not the ${role} "${name}": ${JSON.stringify(now.focus)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function worksheets(page, work) {
  const downloads = await h.watchDownloads(page.browser(), work);
  await h.alt(page, 'KeyS');
  await focusNamed(page, 'seed', 'textbox', '種');
  // Each choice is taken (the canvas named for the button, the field it enables enabled; a
  // label's letter clicks its button a moment later) before Tab leaves it.
  await h.alt(page, 'KeyM');
  await focusNamed(page, 'by names', 'application', '名前の一覧で作る');
  await h.control(page, '名前の一覧', { enabled: true });
  await page.keyboard.press('Tab');
  await focusNamed(page, 'names', 'textbox', '名前の一覧');
  await h.alt(page, 'KeyN');
  await focusNamed(page, 'by sheets', 'application', '枚数で作る');
  await h.control(page, '枚数', { enabled: true });
  await page.keyboard.press('Tab');
  await focusNamed(page, 'sheets', 'textbox', '枚数');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('1');
  await h.alt(page, 'KeyP');
  await downloads.next('saved');
  const deadline = Date.now() + 10000;
  let now;
  while (!/保存/.test((now = await heard(page)).said || '')) {
    h.check(Date.now() < deadline, `after a save the live region does not say so: ${JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  console.log(`saved: "${now.said}"`);
}

h.runChecks({ drill, worksheets }, { worksheets: '?worksheets' });

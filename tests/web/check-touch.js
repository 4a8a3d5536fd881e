// node check-touch.js WORK SITE [HOW]: the page on a touch screen, in chromium's touch emulation.
// Every key a finger presses is at least 48 CSS pixels each way (9 mm on a 10-inch tablet at
// 132 CSS pixels to the inch) and has its text on one line. HOW is one of
//   landscape  an iPad at 1024 x 768: the type and level offered as keys while no sheet runs,
//              tapped to a sheet of that type; the digits then; a menu item tapped as a key;
//   portrait   the same iPad upright: every menu item in sight as a key, the window at the
//              page's width and at its own proportions, the pad filling the page below it;
//   narrow     a phone 320 pixels wide: the digits in rows, each key's text on one line;
//   boxes      the iPad again, on a remainder sheet: a tap beside the remainder box and one beside
//              the answer box, each outside the box but within a finger's reach, choose that box.
'use strict';

const h = require('./harness');

const FINGER_PX = 48;

async function asTablet(page, width, height) {
  await page.emulate({ viewport: { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                       userAgent: await page.browser().userAgent() });
  await page.tavelmo.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.waitForFunction(() => document.body.classList.contains('pad-shown') &&
                             document.querySelectorAll('#menu-keys button').length > 0, { timeout: 10000 })
    .catch(() => h.fail('the pad with its menu keys did not come on a touch screen within 10 s'));
  await h.waitForFit(page);
}

// The keys of the pad that are shown: their text, group, size, whether their text is on one
// line and fits, and whether they are within the page.
async function keysShown(page) {
  return page.evaluate(() => [...document.querySelectorAll('#pad button')].filter((b) => b.offsetParent !== null).map((b) => {
    const r = b.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(b);
    const lines = new Set([...range.getClientRects()].map((l) => Math.round(l.top))).size;
    return { text: b.textContent, group: b.dataset.group || 'digit', choice: b.dataset.choice, pressed: b.getAttribute('aria-pressed'),
             width: r.width, height: r.height, oneLine: lines === 1 && b.scrollWidth <= b.clientWidth,
             inPage: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight + 0.5 && r.right <= innerWidth + 0.5 };
  }));
}

// On a phone not every key fits beside the window; the pad scrolls.
function fingerSized(keys, what, inSight = true) {
  h.check(keys.length > 0, `${what}: no keys shown`);
  for (const k of keys) {
    h.check(k.width >= FINGER_PX && k.height >= FINGER_PX, `${what}: the key "${k.text}" is ${k.width} x ${k.height} CSS pixels`);
    h.check(k.oneLine, `${what}: the key "${k.text}" does not keep its text on one line`);
    h.check(k.inPage || !inSight, `${what}: the key "${k.text}" is not in sight`);
  }
}

const MENU_ITEMS = ['(ﾒﾆｭｰ ﾊﾞｰ)', 'Sample', '問題 原稿', '正解付き問題', '印刷', '終了', '1度は読んで下さい'];

function menuInSight(keys, what) {
  const menu = keys.filter((k) => k.group === 'menu').map((k) => k.text);
  h.check(JSON.stringify(menu) === JSON.stringify(MENU_ITEMS), `${what}: the menu keys are ${JSON.stringify(menu)}`);
}

async function tapChoice(page, text) {
  const keys = await keysShown(page);
  const key = keys.find((k) => k.text === text);
  h.check(key, `no key "${text}" among ${JSON.stringify(keys.map((k) => k.text))}`);
  await page.tap(`#pad button[data-choice="${key.choice}"]`);
  // The keys are made again for the program's new state on the next turn of the page.
  await h.settle(page);
}

async function landscape(page) {
  await asTablet(page, 1024, 768);
  const before = await keysShown(page);
  fingerSized(before, 'no sheet yet');
  menuInSight(before, 'no sheet yet');
  const types = before.filter((k) => k.group === 'optTyp').map((k) => k.text);
  h.check(JSON.stringify(types) === JSON.stringify(['足し算', '引き算', '掛け算', '割り算', '余り付き 割り算', '複合計算']),
          `the six types are not offered as keys: ${JSON.stringify(types)}`);
  const levels = before.filter((k) => k.group === 'optLevel').map((k) => k.text);
  h.check(levels.length === 4 && levels[0] === 'レベル 1', `the four levels are not offered as keys: ${JSON.stringify(levels)}`);
  await tapChoice(page, '掛け算');
  h.check((await keysShown(page)).find((k) => k.text === '掛け算').pressed === 'true', 'the type tapped is not shown as chosen');
  await tapChoice(page, 'レベル 2');
  // A sheet runs: the digits are offered, the types and levels are not.
  const during = await keysShown(page);
  fingerSized(during, 'during a sheet');
  menuInSight(during, 'during a sheet');
  h.check(during.some((k) => k.text === '7') && !during.some((k) => k.group === 'optTyp'),
          `during a sheet the pad does not offer the digits alone: ${JSON.stringify(during.map((k) => k.text))}`);
  // "印刷" tapped as a key prints the sheet of the type and level tapped.
  const before2 = new Set(h.downloaded(page));
  await tapChoice(page, '印刷');
  const deadline = Date.now() + 30000;
  let fresh;
  while (!(fresh = h.downloaded(page).filter((f) => !before2.has(f)))[0]) {
    h.check(Date.now() < deadline, 'the "印刷" key gave no PDF');
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  const text = h.pdfText(`${page.tavelmo.downloads}/${fresh[0]}`);
  const problems = h.problemsOn(text);
  h.check(problems.length > 16 && problems.every((p) => p.op === '×'), `tapping 掛け算 and レベル 2 made no multiplication sheet:\n${text}`);
  console.log(`landscape: ${before.length} keys before the sheet, ${during.length} during it, all at least ${FINGER_PX} px`);
}

async function portrait(page) {
  await asTablet(page, 768, 1024);
  const keys = await keysShown(page);
  fingerSized(keys, 'upright');
  menuInSight(keys, 'upright');
  const box = await page.evaluate(() => {
    const c = document.getElementById('screen').getBoundingClientRect();
    const p = document.getElementById('pad').getBoundingClientRect();
    return { width: c.width, height: c.height, padTop: p.top, padBottom: p.bottom, page: innerHeight };
  });
  // The window as the program lays it out: the canvas is to take the page's width and the
  // window's height at that width.
  const window = (await h.controls(page)).find((c) => c.name === c.window);
  h.check(box.width === 768 && Math.abs(window.width - 768) < 2 && Math.abs(box.height - window.height) < 2,
          `upright the window does not take the page's width at its proportions: ${JSON.stringify({ box, window })}`);
  h.check(Math.abs(box.padTop - box.height) < 1 && Math.abs(box.padBottom - box.page) < 1,
          `upright the pad does not fill the page under the window: ${JSON.stringify(box)}`);
  await tapChoice(page, 'Sample');
  fingerSized(await keysShown(page), 'upright, during a sheet');
  console.log(`portrait: window ${box.width} x ${Math.round(box.height)}, pad below it to the page's foot; ${keys.length} keys`);
}

async function narrow(page) {
  await asTablet(page, 320, 568);
  fingerSized(await keysShown(page), 'a phone, no sheet', false);
  const scrolls = await page.evaluate(() => getComputedStyle(document.getElementById('pad')).overflowY);
  h.check(scrolls === 'auto', `a phone: the pad does not scroll (overflow-y: ${scrolls})`);
  await tapChoice(page, 'Sample');
  const keys = await keysShown(page);
  fingerSized(keys, 'a phone, during a sheet', false);
  h.check(keys.some((k) => k.text === 'けす') && keys.some((k) => k.text === 'Enter'), 'a phone: no けす or Enter key');
  console.log(`narrow: ${keys.length} keys, each on one line`);
}

// Taps at (x, y) and waits for the field over the box Qt then focuses to be named `name`.
async function tapTakesBox(page, x, y, name, what) {
  await page.touchscreen.tap(x, y);
  await page.waitForFunction((n) => {
    const f = document.getElementById('typing');
    return !f.hidden && (f.getAttribute('aria-label') || '').startsWith(n);
  }, { timeout: 10000 }, name).catch(async () => h.fail(`${what}: the tap did not choose the box "${name}"; the field is named ` +
    `"${await page.evaluate(() => document.getElementById('typing').getAttribute('aria-label'))}"`));
}

async function boxes(page) {
  await asTablet(page, 1024, 768);
  await tapChoice(page, '余り付き 割り算');
  await tapChoice(page, 'レベル 1');
  // The quotient's Enter puts up the remainder box and gives it the focus.
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  const remainder = await h.control(page, 'txtA');
  const answer = await h.control(page, 'txtK');
  h.check(answer.height < FINGER_PX && remainder.height < FINGER_PX,
          `the boxes are a finger high already (${answer.height}, ${remainder.height}): nothing to show`);
  // Half a finger's reach from each box, below it and above it, where nothing else is.
  const beside = (c, above) => [c.x + c.width / 2, above ? c.y - (FINGER_PX - c.height) / 2 + 2 : c.y + c.height + (FINGER_PX - c.height) / 2 - 2];
  await tapTakesBox(page, ...beside(answer, true), '答え', 'above the answer box');
  await tapTakesBox(page, ...beside(remainder, false), '余り', 'below the remainder box');
  console.log(`boxes: the answer box (${Math.round(answer.width)} x ${Math.round(answer.height)} px) and the remainder box ` +
              `(${Math.round(remainder.width)} x ${Math.round(remainder.height)} px) each chosen by a tap beside it`);
}

h.runChecks({ landscape, portrait, narrow, boxes });

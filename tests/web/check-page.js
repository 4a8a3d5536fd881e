// node check-page.js WORK SITE [HOW]: what the page does around the program. HOW is one of
//   permissions  the browser refuses the clipboard's permission names with an error, as Safari
//                does when Qt asks about them at start: the program runs, and no error goes
//                uncaught;
//   storage      the page asks the browser to keep its storage, once, after the child's first
//                key, and not before.
'use strict';

const h = require('./harness');

async function permissions({ browser, server, work }) {
  const page = await h.openSite(browser, server, work, '', (p) => p.evaluateOnNewDocument(() => {
    const query = navigator.permissions.query.bind(navigator.permissions);
    navigator.permissions.query = (d) => (/^clipboard/.test(d && d.name) ? Promise.reject(new TypeError('Type error')) : query(d));
    window.tavelmoUncaught = [];
    window.addEventListener('unhandledrejection', (e) => window.tavelmoUncaught.push(String(e.reason)));
  }));
  await h.chooseMenu(page, 'Sample');
  const uncaught = await page.evaluate(() => window.tavelmoUncaught);
  const errors = page.tavelmo.consoleLines.filter((l) => /Type error|page error/.test(l));
  h.check(uncaught.length === 0 && errors.length === 0,
          `refused permission names left errors uncaught: ${JSON.stringify(uncaught)}\n${errors.join('\n')}`);
  h.check(h.problemsOn(h.pdfText(await h.printPage(page, 'sheet'))).length === 17, 'the program did not make a sheet');
  return page;
}

async function storage({ browser, server, work }) {
  const page = await h.openSite(browser, server, work, '', (p) => p.evaluateOnNewDocument(() => {
    window.tavelmoPersistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { ++window.tavelmoPersistAsked; return persist(); };
  }));
  await h.settle(page);
  h.check(await page.evaluate(() => window.tavelmoPersistAsked) === 0, 'the page asked to keep its storage before it was used');
  await h.chooseMenu(page, 'Sample');
  await page.keyboard.type('12');
  await page.waitForFunction(() => document.body.dataset.storage, { timeout: 10000 });
  const asked = await page.evaluate(() => ({ times: window.tavelmoPersistAsked, answer: document.body.dataset.storage }));
  h.check(asked.times === 1, `the page asked to keep its storage ${asked.times} times, not once`);
  console.log(`storage: asked once after the first key; the browser's answer: ${asked.answer}`);
  return page;
}

h.runChecks({ permissions, storage }, '', { own: ['permissions', 'storage'] });

// node check-webgl.js WORK SITE [HOW]: the page without WebGL, which Qt draws the window with,
// is never a blank page. HOW is one of
//   off   chromium with WebGL switched off (a school machine with a blocked GPU): the page says
//         in Japanese that it cannot draw, with what to try, and its button loads it again;
//   lost  the running program's context taken away (as an iPad does in the background): the
//         page says so, with the button, instead of a canvas that no longer draws.
'use strict';

const h = require('./harness');

async function notice(page) {
  return page.evaluate(() => ({
    state: document.body.dataset.program,
    text: document.getElementById('loading').innerText,
    shown: !document.getElementById('loading').hidden,
    advice: document.querySelectorAll('#advice li').length,
    button: (() => { const b = document.getElementById('reload'); return Boolean(b && b.offsetWidth > 0 && b.offsetHeight > 0); })(),
    canvasShown: !document.getElementById('screen').hidden,
  }));
}

function expectNotice(now, words, what) {
  h.check(now.state === 'failed' && now.shown && !now.canvasShown && now.text.includes(words) && now.advice > 0 && now.button,
          `${what}: the page does not say it cannot draw, with advice and a reload button: ${JSON.stringify(now)}`);
}

async function off({ browser, server }) {
  const page = await h.newPage(browser);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.program === 'failed', { timeout: 60000 });
  const now = await notice(page);
  expectNotice(now, 'WebGL が使えません', 'WebGL off');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#reload')]);
  await page.waitForFunction(() => document.body.dataset.program === 'failed', { timeout: 60000 });
  console.log(`off: "${now.text.split('\n')[0]}", ${now.advice} pieces of advice, a reload button that reloads`);
  return page;
}

async function lost({ browser, server, work }) {
  const page = await h.openSite(browser, server, work);
  const taken = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    const ext = gl && gl.getExtension('WEBGL_lose_context');
    if (!ext)
      return false;
    ext.loseContext();
    return true;
  });
  h.check(taken, 'the program\'s WebGL context could not be taken away');
  await page.waitForFunction(() => document.body.dataset.program === 'failed', { timeout: 10000 });
  const now = await notice(page);
  expectNotice(now, 'WebGL が止まりました', 'context lost');
  console.log(`lost: "${now.text.split('\n')[0]}"`);
  return page;
}

h.runChecks({ off, lost }, '', { own: ['off', 'lost'], launchArgs: { off: ['--disable-webgl', '--disable-webgl2'] } });

// node check-offline.js WORK SITE: the page asks for nothing but its own files, keeps them all
// for offline use on the first visit, and works with the server stopped: it loads again, a
// Sample sheet comes up and "印刷" still hands over its PDF.
'use strict';

const fs = require('fs');
const path = require('path');
const h = require('./harness');

// The files the service worker keeps, as scripts/build-web listed them in sw.js.
function keptFiles(site) {
  const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return JSON.parse('[' + /const FILES = \[(.*)\];/.exec(sw)[1] + ']');
}

async function waitForOfflineCopy(page, count) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  try {
    await page.waitForFunction(async (n) => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
    }, { timeout: 60000, polling: 250 }, count);
  } catch (e) {
    h.fail(`the offline copy did not come to ${count} files within a minute`);
  }
}

const work = h.artifacts();
const site = fs.realpathSync(process.argv[3]);
h.browserTest('offline', work, site, async ({ browser, server }) => {
  const kept = keptFiles(site);
  for (const file of kept)
    h.check(file === './' || fs.existsSync(path.join(site, file)), `sw.js keeps ${file}, which the site lacks`);
  const first = await h.openSite(browser, server, work);
  await waitForOfflineCopy(first, kept.length);
  await h.chooseMenu(first, 'Sample');
  await h.printPage(first, 'online');

  const foreign = first.tavelmo.requests.filter((url) => !url.startsWith(server.url) && !url.startsWith('blob:'));
  h.check(foreign.length === 0, 'the page asked for what is not its own:\n' + foreign.join('\n'));
  const unknown = server.log.filter((p) => !fs.existsSync(path.join(site, decodeURIComponent(p))));
  h.check(unknown.length === 0, 'the server was asked for what the site lacks:\n' + unknown.join('\n'));
  console.log(`online: ${server.log.length} requests, all for the site's own files`);

  await server.stop();
  await first.reload({ waitUntil: 'load' });
  await h.waitForProgram(first);
  await h.chooseMenu(first, 'Sample');
  const text = h.pdfText(await h.printPage(first, 'offline'));
  h.check(h.problemsOn(text).length === 17, 'with the server stopped the page shows no Sample sheet:\n' + text);
  console.log(`offline: the page loaded from its ${kept.length} kept files and drew a Sample sheet`);
  return first;
});

// node check-evidence.js WORK: the harness itself. A check file with a check that fails on
// purpose and one that passes, run as ctest runs the checks (a process of its own) on a page
// that stands in for the program: the process fails, both checks ran, and the failed one left
// its screenshot and its page's console in its folder, the passed one its screenshot alone.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { test } = require('node:test');
const h = require('./harness');

test('a failed check keeps a screenshot and the console; the others still run', () => {
  const work = h.artifacts();
  const site = path.join(work, 'site');
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(site, 'index.html'), `<!doctype html><meta charset=utf-8><body>
<canvas id="screen" width="200" height="100"></canvas>
<script>
  console.log('the stand-in page has loaded');
  window.tavelmoPage = { controls: () => [], messages: () => '' };
  document.body.dataset.program = 'running';
</script>`);
  const checks = path.join(work, 'planted.js');
  fs.writeFileSync(checks, `'use strict';
const h = require(${JSON.stringify(path.join(__dirname, 'harness'))});
async function planted(page) {
  await page.evaluate(() => console.log('just before the planted failure'));
  h.check(false, 'a planted failure');
}
async function passes(page) {
  h.check(await page.evaluate(() => document.body.dataset.program) === 'running', 'the stand-in page is not running');
}
h.runChecks({ planted, passes });
`);
  const out = path.join(work, 'out');
  const child = spawnSync(process.execPath, [checks, out, site], { encoding: 'utf8', timeout: 120000 });
  const said = child.stdout + child.stderr;
  fs.writeFileSync(path.join(work, 'child-output.txt'), said);

  assert.notEqual(child.status, 0, 'a check file with a failed check ended well:\n' + said);
  assert.match(said, /a planted failure/);
  assert.match(said, /# pass 1\b/, 'the passing check did not run beside the failed one:\n' + said);
  assert.match(said, /# fail 1\b/);
  const shot = fs.readFileSync(path.join(out, 'planted-failed.png'));
  assert.equal(shot.subarray(1, 4).toString(), 'PNG', 'the failed check\'s screenshot is not a PNG');
  const console = fs.readFileSync(path.join(out, 'planted-console.txt'), 'utf8');
  assert.match(console, /the stand-in page has loaded/);
  assert.match(console, /just before the planted failure/);
  assert.ok(fs.existsSync(path.join(out, 'passes.png')), 'the passed check kept no screenshot');
  assert.ok(!fs.existsSync(path.join(out, 'passes-failed.png')), 'the passed check kept a failure\'s screenshot');
  assert.deepEqual(fs.readdirSync(out).filter((f) => f.startsWith('profile-')), [], 'a browser profile was left behind');
});

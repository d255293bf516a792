// The page's benchmarks, printed as "name: figure (goal)":
//   - the compressed size of what a visit loads (gzip -9 of every file in
//     the page's folder);
//   - navigation to the text screen drawn in headless Chromium (median of
//     fresh, uncached loads);
//   - a link to a formula plot: navigation to the plot screen drawn, and to
//     its curves drawn when Build curves is asked for at once (the cue that
//     follows the last curve), median of fresh, uncached loads;
//   - one curve pass of each family in the page (web_curve_pass, best of
//     several rounds), beside the native BM_CurvePass when build/ploterra_bench
//     is there.
//   node page_bench.mjs NATIVE_EXE SITE_DIR
// The curve pass (web_curve_pass) is taken from the build folder above
// SITE_DIR, and served beside a copy of the page for the run only.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {launch, scratch, serve, sleep} from './page_harness.mjs';

const [exe, webDir] = process.argv.slice(2);
const work = scratch();

// 1. Size.
const pageFiles = fs.readdirSync(webDir);
let raw = 0, packed = 0;
for (const name of pageFiles) {
  const bytes = fs.readFileSync(path.join(webDir, name));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, {level: 9}).length;
}
console.log(`page size (${pageFiles.length} files): ${(packed / 1024).toFixed(0)} KB gzip, ` +
            `${(raw / 1024).toFixed(0)} KB raw ` +
            '(goal 600 KB or less compressed)');

// A stand-in for the page's side, for the curve pass page.
const curvePage = `<!DOCTYPE html><meta charset="utf-8"><script>
var lines = [];
var PloterraPage = {present() {}, pointerShape() {}, pointer() {},
  started() {}, ended() {}, speaker() {}, shortcut() {}, view() { return {left: 0, top: 0, scale: 1}; }};
var Module = {print: (t) => lines.push(t), printErr: (t) => lines.push('error: ' + t)};
</script><script src="web_curve_pass.js"></script>`;
const buildDir = path.dirname(path.resolve(webDir));
const server = await serve(webDir, path.join(work, 'site'), {
  'curve_pass.html': curvePage,
  'web_curve_pass.js': fs.readFileSync(path.join(buildDir, 'web_curve_pass.js')),
  'web_curve_pass.wasm': fs.readFileSync(path.join(buildDir, 'web_curve_pass.wasm')),
});
const browser = await launch(path.join(work, 'profile'));
try {
  // 2. Navigation to the text screen.
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({width: 700, height: 560});
    await page.goto(server.url + 'index.html', {waitUntil: 'load'});
    await page.waitForFunction(() => PloterraPage.textDrawn !== null, {timeout: 20000});
    times.push(await page.evaluate(() => PloterraPage.textDrawn));
    await page.close();
  }
  times.sort((a, b) => a - b);
  console.log(`navigation to the text screen drawn: ${times[3].toFixed(0)} ms median ` +
              `(${times[0].toFixed(0)}-${times[6].toFixed(0)}; goal 300 ms or less)`);

  // 2b. A link to a formula plot.
  const link = server.url + 'index.html?test&formula=' + encodeURIComponent('sin(x) + 5*k') +
      '&curves=4&x=3.1:13.6&y=-1.1:16.1';
  const plotTimes = [], curveTimes = [];
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({width: 700, height: 560});
    await page.goto(link, {waitUntil: 'load'});
    await page.waitForFunction(() => PloterraPage.plotDrawn > 0, {timeout: 20000});
    plotTimes.push(await page.evaluate(() => PloterraPage.plotDrawn));
    await page.focus('#screen');
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => PloterraPage.audioLog.length > 0, {timeout: 20000});
    curveTimes.push(await page.evaluate(() => PloterraPage.audioLog[0].ms));
    await page.close();
  }
  const median = (list) => list.slice().sort((a, b) => a - b)[3];
  const spread = (list) => `${Math.min(...list).toFixed(0)}-${Math.max(...list).toFixed(0)}`;
  console.log(`link to a formula plot, navigation to the plot screen drawn: ` +
              `${median(plotTimes).toFixed(0)} ms median (${spread(plotTimes)}; goal 300 ms or less)`);
  console.log(`link to a formula plot, navigation to its curves drawn (Build curves at once): ` +
              `${median(curveTimes).toFixed(0)} ms median (${spread(curveTimes)})`);

  // 3. The curve pass.
  const page = await browser.newPage();
  await page.goto(server.url + 'curve_pass.html', {waitUntil: 'load'});
  await page.waitForFunction(() => lines.includes('curve_pass done') ||
                                 lines.some((l) => l.startsWith('error')), {timeout: 120000});
  const inPage = (await page.evaluate(() => lines)).filter((l) => /^curve_pass \d/.test(l))
                     .map((l) => Number(l.split(' ')[2]));
  let native = [];
  const benchExe = path.join(path.dirname(exe), 'ploterra_bench');
  if (fs.existsSync(benchExe)) {
    const run = spawnSync(benchExe, ['--benchmark_filter=BM_CurvePass', '--benchmark_format=json'],
                          {encoding: 'utf8'});
    native = JSON.parse(run.stdout).benchmarks.map((b) => b.cpu_time);
  }
  for (let i = 0; i < inPage.length; ++i) {
    const ratio = native[i] ? ` native ${native[i].toFixed(0)} µs, ${(inPage[i] / native[i]).toFixed(2)}x` : '';
    console.log(`curve pass ${i}: page ${inPage[i].toFixed(0)} µs${ratio} (goal within 2x)`);
  }
  await page.close();
} finally {
  await browser.close();
  server.stop();
}
process.exit(0);

// The page end to end: the program in headless Chromium against the same
// program run headless natively. Each check drives the page as a user would
// (keys, pointer motion, clicks, a reload) and compares the canvas, read
// back with getImageData, with the headless PNG of the same steps.
//   node page_test.mjs NATIVE_EXE WEB_DIR
import fs from 'node:fs';
import path from 'node:path';

import {canvasPixels, click, difference, expectCanvas, launch, open, pngPixels, pointTo,
        realPlace, runHeadless, scratch, serve, sleep, waitForText} from './page_harness.mjs';

const [exe, webDir] = process.argv.slice(2);
const work = scratch();
let failures = 0;

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok: ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    ++failures;
    console.log(`FAILED: ${name}: ${error.message}`);
  }
}

function reference(name, script, files = {}) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, {recursive: true});
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), bytes);
  const run = runHeadless(exe, dir, script);
  if (run.status !== 0) {
    throw new Error(`the headless run of ${name} ended with ${run.status}: ${run.stderr}`);
  }
  return {dir, ...run};
}

// Waits until the canvas stops changing (a blink aside) and returns it.
// A fresh page at the text prompt, the focus on the screen, the first
// family typed.
async function openFamily(browser, url) {
  const page = await open(browser, url);
  await waitForText(page);
  await page.focus('#screen');
  await page.keyboard.type('1');
  return page;
}

async function settledCanvas(page) {
  let last = await canvasPixels(page);
  for (let i = 0; i < 50; ++i) {
    await sleep(150);
    const now = await canvasPixels(page);
    if (difference(now, last) === null) return now;
    last = now;
  }
  return last;
}

// The mouse driver makes each button state last, so plain clicks reach
// every tool, on the page as headless. The pointer goes to each end first,
// as a hand moves it: the line tool ends the line where its band was last
// drawn, and a click that jumps there gives the band no time to follow.
const lineScript = `type 1
wait 500
shot menu.png
move 60 55
wait 100
shot row.png
click 60 55
wait 100
shot tool.png
move 200 200
wait 100
click 200 200
wait 100
move 400 300
wait 100
click 400 300
wait 100
shot line.png
key Esc
wait 100
shot back.png
`;
const badScript = 'type 1\nwait 10\nfly 3 4\n';

const server = await serve(webDir, path.join(work, 'site'),
                           {'replay.txt': lineScript, 'bad.txt': badScript});
const browser = await launch(path.join(work, 'profile'));
const pageUrl = server.url + 'index.html?test';

try {
  await check('0: the folder to serve holds the page and nothing of the build', async () => {
    const entries = fs.readdirSync(webDir, {withFileTypes: true});
    const strays = entries.filter((e) => !e.isFile() || !/^(index\.html|ploterra\.wasm|[a-z_]+\.js)$/.test(e.name))
                       .map((e) => e.name);
    if (strays.length > 0) throw new Error(`${webDir} also holds ${strays.join(', ')}`);
    const names = entries.map((e) => e.name);
    for (const needed of ['index.html', 'page.js', 'ploterra.js', 'ploterra.wasm']) {
      if (!names.includes(needed)) throw new Error(`${webDir} has no ${needed}`);
    }
    // What index.html names is there, and every module of the page's
    // script is fetched from the start.
    const html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
    const named = [...html.matchAll(/(?:src|href)="([^":]+)"/g)].map((m) => m[1]);
    const missing = named.filter((name) => !names.includes(name));
    if (missing.length > 0) throw new Error(`index.html names ${missing.join(', ')}, not in ${webDir}`);
    const unloaded = names.filter((name) => /\.js$/.test(name) && !named.includes(name));
    if (unloaded.length > 0) throw new Error(`index.html does not load ${unloaded.join(', ')}`);
  });

  await check('1: typed keys give the headless picture', async () => {
    const ref = reference('keys', 'type 1\nwait 50\nkey F1\nkey Enter\nshot shot.png\n');
    const page = await openFamily(browser, pageUrl);
    await sleep(50);
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    const shot = await pngPixels(page, path.join(ref.dir, 'shot.png'));
    await expectCanvas(page, shot, 'curves');
    // A larger page: the next whole scale, the same pixels.
    await page.setViewport({width: 1400, height: 1100});
    await page.waitForFunction(() => document.getElementById('screen').style.width === '1280px');
    await expectCanvas(page, shot, 'curves at scale 2');
    const shape = await page.$eval('#screen', (c) => [c.style.width, c.style.height]);
    if (shape.join(' ') !== '1280px 960px') throw new Error(`the screen's shape is ${shape}`);
    await page.close();
  });

  await check('1b: the text screen in the canvas, at rest and after "New curve"', async () => {
    const ref = reference('text', 'shot text.png\ntype 1\nwait 300\nkey F7\nwait 300\nshot again.png\n');
    const page = await open(browser, pageUrl);
    await waitForText(page);
    await expectCanvas(page, await pngPixels(page, path.join(ref.dir, 'text.png')), 'text screen');
    // Every screen pixel a square: 640 x 400 at the scale of the 640 x 480 screen.
    const shape = await page.$eval('#screen', (c) => [c.style.width, c.style.height]);
    if (shape.join(' ') !== '640px 400px') throw new Error(`the text screen's shape is ${shape}`);
    await page.focus('#screen');
    await page.keyboard.type('1');
    await sleep(300);
    await page.keyboard.press('F7');
    await expectCanvas(page, await pngPixels(page, path.join(ref.dir, 'again.png')),
                       'text screen after "New curve"');
    await page.setViewport({width: 1400, height: 1100});
    await page.waitForFunction(() => document.getElementById('screen').style.height === '800px');
    await page.close();
  });

  await check('1c: a page too small for one whole scale shows the whole screen; a change of ' +
              'display scaling alone chooses the scale again', async () => {
    // Headless Chromium tells of a change of ratio only with a resize: the
    // page's resize listeners can be held deaf (holdResizes), so that the
    // scale must follow the ratio alone.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const add = window.addEventListener;
      window.addEventListener = function (type, listener, options) {
        if (type !== 'resize') return add.call(this, type, listener, options);
        return add.call(this, type, function (e) {
          if (!window.holdResizes) listener.call(this, e);
        }, options);
      };
    });
    await page.setViewport({width: 700, height: 560});
    await page.goto(pageUrl, {waitUntil: 'load'});
    await waitForText(page);
    const placed = () => page.evaluate(() => {
      const s = document.getElementById('screen').getBoundingClientRect();
      return {left: s.left, top: s.top, right: s.right, bottom: s.bottom, width: s.width,
              height: s.height, innerWidth, innerHeight};
    });
    for (const [width, height] of [[600, 400], [360, 640], [300, 200]]) {
      await page.setViewport({width, height});
      await page.waitForFunction((w) => document.getElementById('screen')
                                            .getBoundingClientRect().width < w, {}, width + 1);
      const r = await placed();
      const whole = r.left >= -0.5 && r.top >= -0.5 && r.right <= r.innerWidth + 0.5 &&
          r.bottom <= r.innerHeight + 0.5;
      if (!whole || Math.abs(r.width / r.height - 640 / 400) > 0.01) {
        throw new Error(`at ${width} x ${height} the screen lies at ${JSON.stringify(r)}`);
      }
    }
    // 700 x 560 CSS pixels hold one whole scale at any ratio up to 1.5: at
    // 1 that is 640 CSS pixels, at 1.5 it is 640 device pixels.
    await page.setViewport({width: 700, height: 560});
    await page.waitForFunction(() => document.getElementById('screen').style.width === '640px');
    await page.evaluate(() => { window.holdResizes = true; });
    for (const [width, ratio] of [[701, 1.5], [700, 1], [701, 1.5]]) {
      await page.setViewport({width, height: 560, deviceScaleFactor: ratio});
      const cssWidth = 640 / ratio;
      await page.waitForFunction(
          (w) => Math.abs(document.getElementById('screen').getBoundingClientRect().width - w) < 0.5,
          {timeout: 3000}, cssWidth).catch(async () => {
        throw new Error(`at a ratio of ${ratio} the screen is ${(await placed()).width} CSS ` +
                        `pixels wide, not ${cssWidth}`);
      });
    }
    await page.close();
  });

  await check('2: a menu row chosen with the mouse, a line drawn with two clicks', async () => {
    const ref = reference('line', lineScript);
    const png = (name) => path.join(ref.dir, name);
    const page = await open(browser, pageUrl);
    await waitForText(page);
    await page.focus('#screen');
    const mouse = await realPlace(page, 320, 240);
    await page.mouse.move(mouse.x, mouse.y);
    await page.keyboard.type('1');
    await expectCanvas(page, await pngPixels(page, png('menu.png')), 'main menu');
    await pointTo(page, mouse, 60, 55);
    await expectCanvas(page, await pngPixels(page, png('row.png')), '"Draw lines" row');
    await click(page, mouse, 60, 55);
    await expectCanvas(page, await pngPixels(page, png('tool.png')), 'line tool open');
    await click(page, mouse, 200, 200);
    await click(page, mouse, 400, 300);
    await expectCanvas(page, await pngPixels(page, png('line.png')), 'line drawn');
    await page.keyboard.press('Escape');
    await expectCanvas(page, await pngPixels(page, png('back.png')), 'main menu again');
    await page.close();
  });

  await check('3: a saved screen survives a reload and is restored pixel for pixel', async () => {
    const page = await openFamily(browser, pageUrl);
    await sleep(50);
    await page.keyboard.press('F1');   // Build curves
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await sleep(300);
    await page.keyboard.press('F5');   // Disk access
    await page.keyboard.press('F1');   // Save screen
    await page.keyboard.type('keep1');
    await page.keyboard.press('Enter');
    const saved = await settledCanvas(page);
    await page.evaluate(() => PloterraPage.settled());
    await page.reload({waitUntil: 'load'});
    await waitForText(page);
    const listed = await page.$$eval('#files option', (os) => os.map((o) => o.value));
    if (!listed.includes('keep1')) throw new Error(`the saved files after a reload: ${listed}`);
    await page.focus('#screen');
    await page.keyboard.type('2');     // another family: other curves
    await sleep(50);
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await sleep(300);
    if (difference(await settledCanvas(page), saved) === null) {
      throw new Error('the second family looks like the first');
    }
    await page.keyboard.press('F5');
    await page.keyboard.press('F2');   // Restore screen
    await page.keyboard.type('keep1');
    await page.keyboard.press('Enter');
    await expectCanvas(page, saved, 'restored screen');
    await page.close();
  });

  await check('3b: an uploaded foreign file meets "File format error" on Restore', async () => {
    const junk = Buffer.alloc(1000, 0x5a);
    const keys = 'type 1\nwait 300\nkey F5\nkey F2\ntype junk.scr\nkey Enter\nwait 300\nshot alert.png\n';
    const ref = reference('foreign', keys, {'junk.scr': junk});
    const page = await open(browser, pageUrl);
    await waitForText(page);
    fs.writeFileSync(path.join(work, 'junk.scr'), junk);
    const input = await page.$('#upload-file');
    await input.uploadFile(path.join(work, 'junk.scr'));
    await page.waitForFunction(
        () => [...document.querySelectorAll('#files option')].some((o) => o.value === 'junk.scr'));
    await page.focus('#screen');
    await page.keyboard.type('1');
    await sleep(300);
    await page.keyboard.press('F5');
    await page.keyboard.press('F2');
    await page.keyboard.type('junk.scr');
    await page.keyboard.press('Enter');
    await expectCanvas(page, await pngPixels(page, path.join(ref.dir, 'alert.png')),
                       '"File format error" alert');
    await page.close();
  });

  await check('4: a cue sounds the tones and lengths of the headless speaker log', async () => {
    const ref = reference('cue', 'type 1\nwait 50\nkey F1\nkey Enter\nwait 500\n');
    if (ref.log.length < 2) throw new Error(`the headless log has ${ref.log.length} changes`);
    const page = await openFamily(browser, pageUrl);
    await sleep(50);
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    await sleep(1000);
    const log = await page.evaluate(() => PloterraPage.audioLog);
    const tones = (l) => l.map((e) => e.hz).join(' ');
    if (tones(log) !== tones(ref.log)) {
      throw new Error(`the page sounded ${tones(log)}, headless ${tones(ref.log)}`);
    }
    // A tone lasts at least its length; the browser's timers may add a few ms.
    for (let i = 1; i < log.length; ++i) {
      const want = ref.log[i].ms - ref.log[i - 1].ms;
      const got = log[i].ms - log[i - 1].ms;
      if (got < want - 1 || got > want + 20) {
        throw new Error(`tone ${i} (${ref.log[i - 1].hz} Hz) lasted ${got.toFixed(1)} ms, not ${want}`);
      }
    }
    await page.close();
  });

  await check('5: at rest in the main menu the page is nearly idle', async () => {
    const page = await openFamily(browser, pageUrl);
    await sleep(1500);
    const before = await page.metrics();
    const start = Date.now();
    await sleep(5000);
    const after = await page.metrics();
    const busy = (after.TaskDuration - before.TaskDuration) / ((Date.now() - start) / 1000);
    console.log(`main thread busy at rest: ${(busy * 100).toFixed(2)}% (goal under 2%)`);
    // The goal is a figure of the benchmarks; this only catches a page
    // that spins instead of waiting.
    if (busy > 0.25) throw new Error(`busy ${(busy * 100).toFixed(1)}% of the time`);
    await page.close();
  });

  await check('6: ?script= replays to the headless picture; bad scripts show their error',
              async () => {
    const ref = reference('replay', lineScript);
    const page = await open(browser, server.url + 'index.html?script=replay.txt');
    await page.waitForFunction(() => PloterraPage.finished, {timeout: 20000}).catch(async () => {
      throw new Error('no end of the replay: ' + await page.$eval('#status', (e) => e.textContent));
    });
    const status = await page.$eval('#status', (e) => e.textContent);
    if (status !== 'Replay of replay.txt finished') throw new Error(`status "${status}"`);
    await expectCanvas(page, await pngPixels(page, path.join(ref.dir, 'back.png')), 'replay');

    const native = runHeadless(exe, path.join(work, 'bad'), badScript);
    // The same message, naming the script as the address does.
    const nativeError = native.stderr.trim().replace(/^ploterra: script\.txt:/, 'bad.txt:');
    if (!nativeError.startsWith('bad.txt:3: ')) throw new Error(`native error "${native.stderr}"`);
    const cases = [
      ['bad.txt', nativeError],
      ['missing.txt', "cannot read the script 'missing.txt' (404)"],
      ['http://example.com/s.txt', "cannot read the script 'http://example.com/s.txt': not on this site"],
    ];
    for (const [name, message] of cases) {
      await page.goto(server.url + 'index.html?script=' + encodeURIComponent(name));
      await page.waitForFunction(() => document.getElementById('status').className === 'error',
                                 {timeout: 10000});
      const shown = await page.$eval('#status', (e) => e.textContent);
      if (shown !== message) throw new Error(`${name}: the page says "${shown}", not "${message}"`);
    }
    await page.close();
  });
  await check('6b: the files a replay wrote are offered in the bar, as the headless run wrote them',
              async () => {
    const ref = reference('replay-files', lineScript);
    const page = await open(browser, server.url + 'index.html?script=replay.txt');
    await page.waitForFunction(() => PloterraPage.finished, {timeout: 20000});
    const links = await page.$$eval('#replay-files a', (as) => as.map((a) => [a.textContent, a.download]));
    const shots = ['back.png', 'line.png', 'menu.png', 'row.png', 'tool.png'];
    if (links.map((l) => l.join(' ')).join(', ') !== shots.map((s) => `${s} ${s}`).join(', ')) {
      throw new Error(`the bar offers ${JSON.stringify(links)}`);
    }
    if (await page.$eval('#replay-files', (e) => e.hidden)) throw new Error('the list is hidden');
    for (const shot of ['menu.png', 'back.png']) {
      const base64 = await page.evaluate(async (name) => {
        const link = [...document.querySelectorAll('#replay-files a')].find((a) => a.download === name);
        const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(s);
      }, shot);
      const file = path.join(work, 'offered-' + shot);
      fs.writeFileSync(file, Buffer.from(base64, 'base64'));
      const diff = difference(await pngPixels(page, file), await pngPixels(page, path.join(ref.dir, shot)));
      if (diff !== null) throw new Error(`the offered ${shot} is not the headless one: ${diff}`);
    }
    // The live page has no replay, and no list.
    await page.goto(pageUrl);
    await waitForText(page);
    if (!await page.$eval('#replay-files', (e) => e.hidden)) throw new Error('a list without a replay');
    await page.close();
  });
  // Your own curves: the bar's values in the address reach the program as
  // its options, so a link shows what the headless run of those options shows.
  const plotKeys = 'wait 300\nkey F1\nkey Enter\nwait 500\nshot plot.png\n';
  const linkTo = (values) => {
    const q = new URLSearchParams({test: ''});
    for (const [name, value] of values) q.append(name, value);
    return server.url + 'index.html?' + q.toString();
  };
  const asOptions = (values) => values.flatMap(([name, value]) => [`--${name}`, value]);
  // Waits for the plot run's screen, builds the curves, and compares.
  async function expectPlot(page, ref, what) {
    await page.waitForFunction(() => document.getElementById('screen').height === 480 &&
                               PloterraPage.running, {timeout: 15000});
    await sleep(300);
    await page.focus('#screen');
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    await expectCanvas(page, await pngPixels(page, path.join(ref.dir, 'plot.png')), what);
  }
  const sine4 = [['formula', 'sin(x) + 5*k'], ['curves', '4'], ['x', '3.1:13.6'], ['y', '-1.1:16.1']];
  const two = [['formula', 'sin(x); cos(a*x)'], ['curves', '2'], ['x', '3.1:13.6'], ['y', '-1.1:16.1'],
               ['param', 'a=2']];

  await check('7: a link to a formula plot gives the headless picture; Plot and Back/Forward ' +
              'move between plots; each formula in its curve\'s colour', async () => {
    const first = runHeadless(exe, path.join(work, 'sine4'), plotKeys, asOptions(sine4));
    const second = runHeadless(exe, path.join(work, 'two'), plotKeys, asOptions(two));
    for (const run of [first, second]) {
      if (run.status !== 0) throw new Error(`a headless plot ended with ${run.status}: ${run.stderr}`);
    }
    first.dir = path.join(work, 'sine4');
    second.dir = path.join(work, 'two');
    const page = await open(browser, linkTo(sine4));
    await expectPlot(page, first, 'the link\'s plot');
    const shown = await page.evaluate(() => ['formula', 'curves-count', 'x-range', 'y-range']
                                                 .map((id) => document.getElementById(id).value));
    if (shown.join(' | ') !== 'sin(x) + 5*k | 4 | 3.1:13.6 | -1.1:16.1') {
      throw new Error(`the bar shows ${shown.join(' | ')}`);
    }
    // The bar's own Plot: a new plot and a new address.
    await page.$eval('#formula', (e) => { e.value = ''; });
    await page.type('#formula', 'sin(x); cos(a*x)');
    await page.$eval('#curves-count', (e) => { e.value = '2'; });
    await page.type('#params', 'a=2');
    await page.click('#curves button[type=submit]');
    await expectPlot(page, second, 'the bar\'s plot');
    const address = new URLSearchParams(await page.evaluate(() => location.search));
    if (address.get('formula') !== 'sin(x); cos(a*x)' || address.get('curves') !== '2' ||
        address.get('param') !== 'a=2') {
      throw new Error(`the address is ${address}`);
    }
    // Formula 1 draws curves 1 and 2 (white, red), formula 2 curves 3 and 4 (blue, magenta).
    const legend = () => page.$$eval('#legend span', (ss) => ss.map((s) => `${s.textContent} ${s.style.color}`)
                                                                    .join(', '));
    const twoColours = 'sin(x) rgb(255, 255, 255), cos(a*x) rgb(0, 0, 170)';
    if (await legend() !== twoColours) throw new Error(`the legend is ${await legend()}`);
    // A formula the program refuses leaves the plot before it running.
    await page.$eval('#formula', (e) => { e.value = 'sin(x))'; });
    await page.click('#curves button[type=submit]');
    await page.waitForFunction(() => !document.getElementById('formula-error').hidden);
    const before = await canvasPixels(page);
    await page.focus('#screen');
    await page.keyboard.press('Escape');   // the input box closes
    await sleep(500);
    if (difference(await canvasPixels(page), before) === null) {
      throw new Error('the plot before a refused one no longer answers');
    }
    if (await legend() !== twoColours) throw new Error(`after a refusal the legend is ${await legend()}`);
    await page.goBack();
    await expectPlot(page, second, 'Back to the bar\'s plot');
    await page.goBack();
    await expectPlot(page, first, 'Back to the link\'s plot');
    await page.goForward();
    await expectPlot(page, second, 'Forward');
    await page.close();
  });

  await check('7b: the program of each plot before is let go (its memory with it)', async () => {
    const page = await browser.newPage();
    // Every instance the page makes, held weakly.
    await page.evaluateOnNewDocument(() => {
      window.instances = [];
      let make;
      Object.defineProperty(window, 'createPloterra', {
        configurable: true,
        get() { return make && ((settings) => { instances.push(new WeakRef(settings)); return make(settings); }); },
        set(value) { make = value; },
      });
    });
    await page.setViewport({width: 700, height: 560});
    await page.goto(linkTo([['formula', 'sin(x)']]), {waitUntil: 'load'});
    for (let i = 1; i <= 5; ++i) {
      await page.waitForFunction((n) => instances.length === n && PloterraPage.running &&
                                     document.getElementById('screen').height === 480, {timeout: 15000}, i);
      await sleep(300);
      await page.$eval('#formula', (e, n) => { e.value = `sin(x) + ${n}`; }, i);
      await page.click('#curves button[type=submit]');
    }
    await page.waitForFunction(() => instances.length === 6 && PloterraPage.running &&
                                   document.getElementById('screen').height === 480);
    await sleep(300);
    const session = await page.createCDPSession();
    await session.send('HeapProfiler.collectGarbage');
    await session.send('HeapProfiler.collectGarbage');
    const alive = await page.evaluate(() => instances.filter((w) => w.deref() !== undefined).length);
    if (alive !== 1) throw new Error(`${alive} of 6 instances of the program are still held`);
    await page.close();
  });

  await check('8: a refused value shows the program\'s message under its field', async () => {
    const cases = [
      ['formula', [['formula', 'sin(x))']]],
      ['formula', [['formula', 'a*x']]],
      ['curves', [['formula', 'x'], ['curves', '0']]],
      ['x', [['formula', 'x'], ['x', 'abc']]],
      ['log', [['formula', 'x'], ['log', 'x']]],
      ['params', [['formula', 'x'], ['param', 'x=2']]],
    ];
    const page = await open(browser, pageUrl);
    for (const [field, values] of cases) {
      const native = runHeadless(exe, path.join(work, 'refused'), '', asOptions(values));
      if (native.status !== 2) throw new Error(`${values}: the headless run ended with ${native.status}`);
      const message = native.stderr.trimEnd().replace(/^ploterra: /, '');
      await page.goto(linkTo(values));
      await page.waitForFunction((id) => !document.getElementById(id).hidden, {timeout: 10000},
                                 `${field}-error`).catch(() => {});
      const boxes = await page.$$eval('.field-error', (bs) => bs.filter((b) => !b.hidden)
                                                          .map((b) => [b.id, b.textContent]));
      if (boxes.length !== 1 || boxes[0][0] !== `${field}-error` || boxes[0][1] !== message) {
        throw new Error(`${JSON.stringify(values)}: the bar shows ${JSON.stringify(boxes)}, ` +
                        `not ${JSON.stringify(message)} under ${field}`);
      }
    }
    await page.close();
  });

  await check('9: an opened CSV file plots as the headless run of --data plots it, and again ' +
              'after Back and Forward', async () => {
    const rows = ['"x";"rise";"wave"'];
    for (let i = 0; i <= 40; ++i) {
      const x = i / 4;
      rows.push(`${x};${(x * x / 10).toFixed(3)};${i === 17 ? 'n/a' : Math.sin(x).toFixed(4)}`);
    }
    const csv = rows.join('\r\n') + '\r\n';
    const ref = reference('data', plotKeys, {'table.csv': csv});
    const withData = runHeadless(exe, ref.dir, plotKeys, ['--data', 'table.csv']);
    if (withData.status !== 0) throw new Error(`the headless run ended with ${withData.status}: ${withData.stderr}`);
    fs.writeFileSync(path.join(work, 'table.csv'), csv);
    const page = await open(browser, linkTo(sine4));
    await expectPlot(page, {dir: path.join(work, 'sine4')}, 'the formula before the data');
    const input = await page.$('#data-file');
    await input.uploadFile(path.join(work, 'table.csv'));
    await expectPlot(page, ref, 'the opened file');
    const address = await page.evaluate(() => location.search);
    if (!/[?&]data=table\.csv(&|$)/.test(address)) throw new Error(`the address is ${address}`);
    await page.goBack();
    await expectPlot(page, {dir: path.join(work, 'sine4')}, 'Back to the formula');
    await page.goForward();
    await expectPlot(page, ref, 'Forward to the file');
    // A link cannot bring the file: the page says so under Open data.
    await page.goto(server.url + 'index.html' + address);
    await page.waitForFunction(() => !document.getElementById('data-error').hidden, {timeout: 10000});
    const said = await page.$eval('#data-error', (e) => e.textContent);
    if (said !== 'table.csv was opened on another visit: open it again with Open data') {
      throw new Error(`a link to the file says "${said}"`);
    }
    await page.close();
  });
} finally {
  await browser.close();
  server.stop();
}
process.exit(failures === 0 ? 0 : 1);

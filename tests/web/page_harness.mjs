// What the page's tests and benchmarks share: a private copy of the page
// served by Python's http.server on a free port of 127.0.0.1, a fresh
// headless Chromium, the native program run headless for reference
// pictures and speaker logs, and reading the canvas back.
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A scratch folder removed at exit.
export function scratch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ploterra-page-'));
  process.on('exit', () => fs.rmSync(dir, {recursive: true, force: true}));
  return dir;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Serves a copy of the page's folder, as it is, and any extra files from
// `root`.
export async function serve(webDir, root, extra = {}) {
  fs.cpSync(webDir, root, {recursive: true});
  for (const [name, text] of Object.entries(extra)) fs.writeFileSync(path.join(root, name), text);
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '-d', root, '--bind', '127.0.0.1', String(port)],
                       {stdio: ['ignore', 'ignore', 'pipe']});
  process.on('exit', () => server.kill());
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    const ok = await fetch(url + 'index.html').then((r) => r.ok, () => false);
    if (ok) return {url, stop: () => server.kill()};
    await sleep(50);
  }
  throw new Error('the page server did not start');
}

export async function launch(profileDir) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profileDir}`],
  });
}

// A tab at 700 x 560: the screen at scale 1 below the page's bar.
export async function open(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.setViewport({width: 700, height: 560});
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

export async function waitForText(page, timeout = 15000) {
  await page.waitForFunction(() => PloterraPage.firstText !== null && PloterraPage.running,
                             {timeout});
}

// Runs the native program headless on `script` in `dir`; returns its status,
// output and speaker log.
export function runHeadless(exe, dir, script, extraArgs = []) {
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const result = spawnSync(exe, ['--headless', '--script', 'script.txt', '--speaker-log',
                                 'speaker.txt', ...extraArgs], {cwd: dir, encoding: 'utf8'});
  const log = fs.existsSync(path.join(dir, 'speaker.txt'))
      ? fs.readFileSync(path.join(dir, 'speaker.txt'), 'utf8').trim().split('\n').filter(Boolean)
            .map((line) => {
              const [ms, hz] = line.split(' ');
              return {ms: Number(ms), hz: hz === 'off' ? 0 : Number(hz)};
            })
      : [];
  return {status: result.status, stdout: result.stdout, stderr: result.stderr, log};
}

// [width, height, base64 of RGBA bytes] from the page as RGB triples (the
// alpha is always opaque).
function rgbPixels([width, height, base64]) {
  const rgba = Buffer.from(base64, 'base64');
  const rgb = Buffer.alloc(rgba.length / 4 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return {width, height, rgb};
}

// The canvas's pixels as RGB triples (the alpha is always opaque).
export async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return [c.width, c.height, btoa(s)];
  });
  return rgbPixels(b64);
}

// A PNG file's pixels as RGB triples, decoded by the browser itself.
export async function pngPixels(page, file) {
  const dataUrl = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  const b64 = await page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return [c.width, c.height, btoa(s)];
  }, dataUrl);
  return rgbPixels(b64);
}

// How two pictures differ: null when equal, else the count of differing
// pixels and the box around them.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
  }
  let count = 0, x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (let i = 0; i < a.width * a.height; ++i) {
    const j = i * 3;
    if (a.rgb[j] === b.rgb[j] && a.rgb[j + 1] === b.rgb[j + 1] && a.rgb[j + 2] === b.rgb[j + 2]) {
      continue;
    }
    ++count;
    const x = i % a.width, y = Math.floor(i / a.width);
    x0 = Math.min(x0, x);
    y0 = Math.min(y0, y);
    x1 = Math.max(x1, x);
    y1 = Math.max(y1, y);
  }
  return count === 0 ? null : `${count} pixels differ in (${x0},${y0})-(${x1},${y1})`;
}

// Waits until the canvas shows `expected` (a blinking cursor comes round to
// the reference's phase); throws with the last difference otherwise.
export async function expectCanvas(page, expected, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let diff = null;
  do {
    diff = difference(await canvasPixels(page), expected);
    if (diff === null) return;
    await sleep(40);
  } while (Date.now() < deadline);
  await keepCanvas(page, what);
  throw new Error(`${what}: the canvas is not the headless picture: ${diff}`);
}

// With PLOTERRA_PAGE_KEEP=DIR, the canvas of a failed comparison is kept
// there as a PNG.
export async function keepCanvas(page, what) {
  const dir = process.env.PLOTERRA_PAGE_KEEP;
  if (!dir) return;
  fs.mkdirSync(dir, {recursive: true});
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  const name = what.replace(/[^A-Za-z0-9]+/g, '_') + '.png';
  fs.writeFileSync(path.join(dir, name), Buffer.from(url.split(',')[1], 'base64'));
}

// Puts the program's pointer on screen pixel (x, y). The page moves the
// program's pointer by the real pointer's motion from wherever the program
// put it, so the real pointer moves by the difference; where that would
// leave the canvas, it goes out and comes back in at the place itself, which
// takes the pointers back together (as a user would do at an edge).
export async function pointTo(page, mouse, x, y) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const at = await page.evaluate(() => PloterraPage.pointerAt);
    if (at.x === x && at.y === y) return;
    const v = await page.evaluate(() => PloterraPage.view());
    const goal = {x: mouse.x + (x - at.x) * v.scale, y: mouse.y + (y - at.y) * v.scale};
    const inside = goal.x >= v.left && goal.y >= v.top && goal.x < v.left + 640 * v.scale &&
        goal.y < v.top + 480 * v.scale;
    if (!inside) {
      await page.mouse.move(v.left - 4, v.top - 4);
      await sleep(40);
      Object.assign(goal, await realPlace(page, x, y));
    }
    mouse.x = goal.x;
    mouse.y = goal.y;
    await page.mouse.move(mouse.x, mouse.y);
    await sleep(80);
  }
  const at = await page.evaluate(() => PloterraPage.pointerAt);
  throw new Error(`the pointer went to (${at.x},${at.y}), not (${x},${y})`);
}

// The real pointer's place at the middle of screen pixel (x, y).
export async function realPlace(page, x, y) {
  const v = await page.evaluate(() => PloterraPage.view());
  return {x: v.left + (x + 0.5) * v.scale, y: v.top + (y + 0.5) * v.scale};
}

// A quick click: press and release back to back, as a touchpad's tap or a
// synthetic click comes; the mouse driver must still show the press.
export async function click(page, mouse, x, y) {
  await pointTo(page, mouse, x, y);
  await page.mouse.down();
  await page.mouse.up();
  await sleep(80);
}

// What the browser tests share: the built site served by the site's own server, Debian's
// Chromium driven by puppeteer-core, the game's trace read from the page's console, taps at
// design points (a mouse's, or a finger's through the DevTools protocol), page state read without
// a user's gesture, and the replay tool of a desktop build asked where a node is or what a frame
// looks like.
//
// Environment: GLAMBERLY_SITE (default build/web/site), GLAMBERLY_REPLAY (default
// build/debug/platform/replay/glamberly-replay), CHROMIUM (default /usr/bin/chromium).
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
export const site = resolve(process.env.GLAMBERLY_SITE || join(root, 'build/web/site'));
export const replayTool = resolve(
  process.env.GLAMBERLY_REPLAY || join(root, 'build/debug/platform/replay/glamberly-replay'),
);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export const DESIGN = { width: 768, height: 1024 };

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function freePort() {
  const probe = createServer();
  await new Promise((ok) => probe.listen(0, '127.0.0.1', ok));
  const { port } = probe.address();
  await new Promise((ok) => probe.close(ok));
  return port;
}

// Serves the site folder (or `folder`) as scripts/web.sh does (Caddy, platform/web/Caddyfile) on
// 127.0.0.1 at a free port, or at `port`. close() stops the server: the site is offline then.
export async function serveSite({ port, folder = site } = {}) {
  if (!existsSync(join(folder, 'index.html'))) {
    throw new Error(`no site at ${folder}: build it first (bash scripts/web.sh --build)`);
  }
  port ??= await freePort();
  const server = spawn(
    'caddy',
    ['run', '--adapter', 'caddyfile', '--config', join(root, 'platform/web/Caddyfile')],
    {
      env: { ...process.env, GLAMBERLY_SITE: folder, GLAMBERLY_PORT: String(port) },
      stdio: ['ignore', 'ignore', 'pipe'],
    },
  );
  let log = '';
  server.stderr.on('data', (d) => (log += d));
  const exited = new Promise((ok) => server.once('exit', ok));
  const url = `http://127.0.0.1:${port}/`;
  for (const start = Date.now(); ; await sleep(50)) {
    if (server.exitCode !== null || Date.now() - start > 10000) {
      server.kill();
      throw new Error(`the server did not start:\n${log}`);
    }
    if (await fetch(url).then(() => true, () => false)) break;
  }
  return {
    url,
    port,
    close: async () => {
      if (server.exitCode === null) server.kill();
      await exited;
    },
  };
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [
      '--headless=new',
      '--no-sandbox',
      // As on a phone: no sound until the player touches the page.
      '--autoplay-policy=document-user-activation-required',
      // WebGL without a GPU, through SwiftShader.
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
    ],
  });
}

// The served site and one browser for a test file: started before its first test, closed after
// its last. Their fields (`server`, `browser`) are set once the first test is about to run.
export function servedGame() {
  const game = {};
  before(async () => {
    game.server = await serveSite();
    game.browser = await launchBrowser();
  });
  after(async () => {
    await game.browser?.close();
    await game.server?.close();
  });
  return game;
}

// A page with the game loaded and its first frame drawn, in `browser` or a browser context.
// `lines` collects the console's lines. `before(page)` runs before the page is loaded (to set
// the network's conditions, say). Nothing is evaluated in the page before its first frame:
// puppeteer's evaluations count as a user's gesture, which would let the sound start before any
// touch.
export async function openGame(browser, url, viewport = { width: 768, height: 1024 }, before) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror ' + e.message));
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  await before?.(page);
  await page.goto(url);
  await waitForLine(lines, /^first frame \d+ drawn at /, 30000);
  return { page, lines };
}

// A page's value of `expression` (awaited), read through the DevTools protocol without a user's
// gesture: puppeteer's own evaluations count as one and would let the sound start by themselves.
export async function evaluateQuietly(page, expression) {
  const session = await page.createCDPSession();
  try {
    const r = await session.send('Runtime.evaluate', {
      expression,
      userGesture: false,
      awaitPromise: true,
      returnByValue: true,
    });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  } finally {
    await session.detach();
  }
}

// A finger's tap at page point `p`, as touch events alone: no mouse event is sent.
export async function fingerTap(page, p) {
  const session = await page.createCDPSession();
  try {
    const point = { x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await sleep(60);
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await session.detach();
  }
}

// Waits until the page's service worker is in charge and its offline copy holds every file of
// the site whose published name matches `pattern` (a RegExp's source).
export async function offlineCopyHolds(page, pattern, timeout = 30000) {
  const holds = `(async () => {
    const r = await navigator.serviceWorker.ready;
    if (r.active.state !== 'activated') return false;
    const names = Object.values(JSON.parse(document.getElementById('site-files').textContent));
    const wanted = names.filter((n) => new RegExp(${JSON.stringify(pattern)}).test(n));
    const held = await Promise.all(wanted.map((n) => caches.match(n)));
    return wanted.length > 0 && held.every(Boolean);
  })()`;
  for (const start = Date.now(); !(await evaluateQuietly(page, holds)); await sleep(100)) {
    if (Date.now() - start > timeout) throw new Error(`the offline copy lacks /${pattern}/ files`);
  }
}

// Waits until a console line matches `pattern`; returns it.
export async function waitForLine(lines, pattern, timeout = 10000) {
  const start = Date.now();
  for (;;) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeout) {
      throw new Error(`no console line ${pattern}; the console was:\n${lines.join('\n')}`);
    }
    await new Promise((ok) => setTimeout(ok, 25));
  }
}

// The trace lines ("FRAME KIND TEXT") seen so far, without their frame numbers.
export function events(lines) {
  return lines.filter((l) => /^\d+ \S/.test(l)).map((l) => l.replace(/^\d+ /, ''));
}

// Waits until `kindAndText` has been traced more than `after` times.
export async function waitForEvent(lines, kindAndText, after = 0, timeout = 10000) {
  const start = Date.now();
  while (count(lines, kindAndText) <= after) {
    if (Date.now() - start > timeout) {
      throw new Error(`no "${kindAndText}" traced; the trace was:\n${events(lines).join('\n')}`);
    }
    await new Promise((ok) => setTimeout(ok, 25));
  }
}

export function count(lines, kindAndText) {
  return events(lines).filter((e) => e === kindAndText).length;
}

// The canvas's box in page coordinates, read without a gesture (finding where to tap must not
// unlock the sound the tap is meant to unlock).
export async function canvasBox(page) {
  return evaluateQuietly(
    page,
    `(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
    })()`,
  );
}

// What the page shows, as the screen's device pixels: { width, height, rgba } with RGBA rows, of
// the whole viewport or of `clip` (a box in page coordinates).
export async function screenPixels(page, clip) {
  const png = await page.screenshot({ encoding: 'base64', ...(clip && { clip }) });
  return page.evaluate(async (data) => {
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const { width, height, data: rgba } = g.getImageData(0, 0, bitmap.width, bitmap.height);
    return { width, height, rgba: Array.from(rgba) };
  }, png);
}

// A design point (origin bottom left, y up) in page coordinates.
export async function pagePoint(page, at) {
  const box = await canvasBox(page);
  return {
    x: box.x + (at.x / DESIGN.width) * box.width,
    y: box.y + (1 - at.y / DESIGN.height) * box.height,
  };
}

export async function tap(page, at) {
  const p = await pagePoint(page, at);
  await page.mouse.click(p.x, p.y);
}

// Taps `at` until `kindAndText` has been traced more than `after` times: a tap while a screen
// holds its touch lock is dropped, and on a slow machine the game's clock may lag the test's.
export async function tapUntil(page, lines, at, kindAndText, after = 0) {
  for (let tries = 0; tries < 8; ++tries) {
    await tap(page, at);
    try {
      await waitForEvent(lines, kindAndText, after, 1500);
      return;
    } catch {
      // locked: try again
    }
  }
  await waitForEvent(lines, kindAndText, after, 1);
}

// Runs the replay tool on a script; returns its trace lines.
export function replay(script, extra = []) {
  if (!existsSync(replayTool)) throw new Error(`no replay tool at ${replayTool}`);
  const r = spawnSync(replayTool, ['--script', '-', '--seed', '1', ...extra], {
    input: script,
    encoding: 'utf8',
  });
  if (r.status !== 0) throw new Error(`replay failed (${r.status}): ${r.stderr}`);
  return r.stdout.split('\n');
}

// The centre, in world design points, of node NAME after the replay script `before`.
export function centreOf(name, before = '') {
  const line = replay(`${before}\nwhere ${name}\n`).find((l) => / where /.test(l));
  const f = line.split(' ');
  if (f[3] === 'none') throw new Error(`no node ${name}`);
  const [x, y, w, h] = f.slice(3, 7).map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

// The headless renderer's picture of frame `frame` from launch, as a PNG data URL.
export function headlessShot(frame) {
  const dir = mkdtempSync(join(tmpdir(), 'glamberly-shot-'));
  try {
    replay(`frames ${frame}\nshot first.png\n`, ['--shots', dir, '--window', '768x1024']);
    return 'data:image/png;base64,' + readFileSync(join(dir, 'first.png')).toString('base64');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
// A published name without its content hash: "glamberly.1f2e3d4c5b6a.wasm" -> "glamberly.wasm".
export const unhashed = (name) => name.replace(/\.[0-9a-f]{12}(?=\.[^.]+$|$)/, '');

// What a player's browser fetches, by file, in bytes as the server sends them to a browser that
// takes brotli (the precompressed .br beside a file, or the file itself): everything but the
// licence texts. Keyed by the names without their hashes.
export function downloadSizes() {
  const sizes = {};
  for (const name of readdirSync(site)) {
    const path = join(site, name);
    if (!statSync(path).isFile() || /\.(br|gz)$/.test(name) || name === 'LICENSES') continue;
    sizes[unhashed(name)] = statSync(existsSync(path + '.br') ? path + '.br' : path).size;
  }
  return sizes;
}

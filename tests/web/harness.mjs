// What the browser tests share: a static server for the built site, Debian's Chromium driven by
// puppeteer-core, the game's trace read from the page's console, taps at design points, and the
// replay tool of a desktop build asked where a node is or what a frame looks like.
//
// Environment: GLAMBERLY_SITE (default build/web/site), GLAMBERLY_REPLAY (default
// build/debug/platform/replay/glamberly-replay), CHROMIUM (default /usr/bin/chromium).
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
export const site = resolve(process.env.GLAMBERLY_SITE || join(root, 'build/web/site'));
export const replayTool = resolve(
  process.env.GLAMBERLY_REPLAY || join(root, 'build/debug/platform/replay/glamberly-replay'),
);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export const DESIGN = { width: 768, height: 1024 };

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the site folder on 127.0.0.1 at a free port; only files inside it.
export async function serveSite() {
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(`no site at ${site}: build it first (bash scripts/web.sh --build)`);
  }
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(site + sep) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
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

// A page with the game loaded and its first frame drawn. `lines` collects the console's lines.
// Nothing is evaluated in the page before its first frame: puppeteer's evaluations count as a
// user's gesture, which would let the sound start before any touch.
export async function openGame(browser, url, viewport = { width: 768, height: 1024 }) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror ' + e.message));
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  await page.goto(url);
  await waitForLine(lines, /^first frame \d+ drawn at /, 30000);
  return { page, lines };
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

// The canvas's box in page coordinates.
export async function canvasBox(page) {
  return page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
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
// What a player's browser fetches, each file gzipped: everything but the licence texts.
export function downloadSizes() {
  const sizes = {};
  for (const name of readdirSync(site)) {
    const path = join(site, name);
    if (!statSync(path).isFile() || name === 'LICENSES') continue;
    sizes[name] = gzipSync(readFileSync(path), { level: 9 }).length;
  }
  return sizes;
}

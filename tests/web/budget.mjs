// The browser build's budgets, measured in this machine's headless Chromium as a phone gets the
// game: a phone's profile, a cold cache at every load, the network emulated, and the bytes as the
// site's server sends them (compressed):
//
// - Slow 4G (1.6 Mbps, 150 ms) with the CPU 4x slower: the main menu answers a tap (Play) within
//   5 s of navigation; 4G (9 Mbps, 60 ms): within 2 s.
// - At most 1 MB before the first frame; at most 12 MB for the whole game with its 2x pictures
//   on the phone (3 device pixels a CSS pixel), and at most 6 MB on a plain desktop screen (1),
//   which fetches no 2x picture at all; no file of the site over 512 KiB but the wasm.
// - Smooth, at 1x CPU, once every package is in: no frame at a scene change longer than twice
//   the run's median frame along the tour of every screen (bench/tour.replay), and the launch
//   frame at most 100 ms.
//
// A benchmark, not a test: it prints its figures (medians of LOADS cold loads a network), and
// exits 1 when one is over.
//
//   node tests/web/budget.mjs [LOADS]        (after bash scripts/web.sh --build)
//
// GLAMBERLY_URL measures a site served elsewhere (a real host, say) instead of the built one.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { centreOf, count, launchBrowser, pagePoint, serveSite, site, waitForLine } from './harness.mjs';

const NETWORKS = [
  { name: 'Slow 4G', mbps: 1.6, rttMs: 150, cpu: 4, answerMs: 5000 },
  { name: '4G', mbps: 9, rttMs: 60, cpu: 1, answerMs: 2000 },
];
const FIRST_FRAME_BYTES = 1e6;
const GAME_BYTES = 12e6;
const PLAIN_GAME_BYTES = 6e6;
const LARGEST_FILE = 512 * 1024;
const SCENE_FRAME_RATIO = 2;
const LAUNCH_FRAME_MS = 100;
const JITTER_MS = 0.5;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const DENSE = /-2x\./;
const TOUR = join(dirname(fileURLToPath(import.meta.url)), '../../bench/tour.replay');
const loads = Number(process.argv[2] || 3);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const kb = (bytes) => `${(bytes / 1e3).toFixed(0)} kB`;

// Installed before the page's own scripts: the start of every display frame, and when each
// scene change and the first frame were written to the console, in the page's clock.
function frameProbe() {
  const probe = { frames: [], scenes: [], firstFrame: null };
  window.glamberlyProbe = probe;
  const tick = (t) => {
    probe.frames.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  for (const level of ['log', 'info']) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      const text = String(args[0]);
      if (/^\d+ scene /.test(text)) probe.scenes.push({ at: performance.now(), text });
      if (/^first frame /.test(text)) probe.firstFrame = performance.now();
      original(...args);
    };
  }
}

// A page state read without a user's gesture (puppeteer's evaluations count as one).
async function quietly(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return r.result.value;
}

// A proxy in front of the site's server that counts the bytes it sends (compressed, as they go
// over the wire), whoever asks: the page and its service worker, which fetches the site for
// offline play.
async function countingProxy(target) {
  const upstream = new URL(target);
  let sent = 0;
  let dense = 0; // of the 2x pictures
  const proxy = createServer((req, res) => {
    const headers = { ...req.headers, host: upstream.host };
    const forward = request(new URL(req.url, upstream), { method: req.method, headers }, (up) => {
      res.writeHead(up.statusCode, up.headers);
      up.on('data', (chunk) => {
        sent += chunk.length;
        if (DENSE.test(req.url)) dense += chunk.length;
      });
      up.pipe(res);
    });
    forward.on('error', () => res.destroy());
    req.pipe(forward);
  });
  await new Promise((ok) => proxy.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`,
    sent: () => sent,
    dense: () => dense,
    close: () => new Promise((ok) => proxy.close(ok)),
  };
}

// One cold load on `network` at the phone's size or `viewport`: a browser of its own, the network
// and the CPU emulated, the bytes the server sends counted.
async function open(url, network, viewport = PHONE) {
  const browser = await launchBrowser();
  const proxy = await countingProxy(url);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: network.rttMs,
    downloadThroughput: (network.mbps * 1e6) / 8,
    uploadThroughput: (network.mbps * 1e6) / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: network.cpu });
  await page.evaluateOnNewDocument(frameProbe);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const start = Date.now();
  page.goto(proxy.url).catch(() => {});
  const close = async () => {
    await browser.close();
    await proxy.close();
  };
  return { page, cdp, lines, start, sum: proxy.sent, dense: proxy.dense, close };
}

async function tapAt(page, at) {
  const p = await pagePoint(page, at);
  await page.touchscreen.tap(p.x, p.y);
}

async function allArrived(cdp, timeoutMs) {
  for (const start = Date.now(); Date.now() - start < timeoutMs; await sleep(100)) {
    if (await quietly(cdp, 'typeof glamberlyPending == "object" && glamberlyPending.size == 0')) {
      return true;
    }
  }
  return false;
}

// Navigation to the first answered tap on Play, the bytes before the first frame, and those of
// the whole game once every package has arrived.
async function coldLoad(url, network, play, viewport = PHONE) {
  const load = await open(url, network, viewport);
  try {
    await waitForLine(load.lines, /^first frame \d+ drawn at /, 120000);
    const firstFrameBytes = load.sum();
    const firstFrame = Date.now() - load.start;
    const fetched = await quietly(
      load.cdp,
      `Object.fromEntries(performance.getEntriesByType('resource')
         .map((e) => [e.name.replace(/^.*\\//, '').replace(/\\.[0-9a-f]{12}\\./, '.'), e.responseEnd]))`,
    );
    let answered = null;
    while (answered === null && Date.now() - load.start < 60000) {
      await tapAt(load.page, play);
      await sleep(50);
      if (count(load.lines, 'sfx play_btn.mp3') > 0) answered = Date.now() - load.start;
    }
    const complete = await allArrived(load.cdp, 300000);
    // The offline copy's fetches end a while after the packages.
    for (let last = -1; last !== load.sum(); await sleep(2000)) last = load.sum();
    return {
      answered,
      firstFrame,
      wasm: fetched['glamberly.wasm'],
      menu: fetched['HelloWorld.0.data'],
      firstFrameBytes,
      gameBytes: complete ? load.sum() : Infinity,
      denseBytes: load.dense(),
    };
  } finally {
    await load.close();
  }
}

// The tour's steps with each tap's point, found by the replay tool after the steps before it.
function tourSteps() {
  const steps = [];
  let before = '';
  for (const raw of readFileSync(TOUR, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const [command, ...args] = line.split(/\s+/);
    if (command === 'wait') steps.push({ wait: Number(args[0]) });
    if (command === 'key') steps.push({ back: true });
    if (command === 'tap') steps.push({ tap: centreOf(args[0].slice(1), before) });
    if (command === 'drag') {
      steps.push({ drag: [centreOf(args[0].slice(1), before), centreOf(args[1].slice(1), before)] });
    }
    before += line + '\n';
  }
  return steps;
}

async function playTour(page, steps) {
  for (const step of steps) {
    if (step.wait) await sleep(step.wait * 1000);
    if (step.back) await page.keyboard.press('Escape');
    if (step.tap) await tapAt(page, step.tap);
    if (step.drag) {
      const [from, to] = await Promise.all(step.drag.map((at) => pagePoint(page, at)));
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 30 });
      await page.mouse.up();
    }
  }
}

// The frames of one tour at 1x CPU: the median, the longest at a scene change (the frame that
// builds the new screen and the two after it, which draw it), the launch frame (the frames
// around the first one drawn: the game's start and its first frame), and, for the record, the
// longest frame of the whole launch, from the wasm's arrival to the first frame (the runtime's
// start, the audio, the window and its renderer, the engine, the main menu's pictures).
async function smoothness(url, steps) {
  const load = await open(url, { name: '4G', mbps: 9, rttMs: 60, cpu: 1 });
  try {
    await waitForLine(load.lines, /^first frame \d+ drawn at /, 60000);
    await allArrived(load.cdp, 120000);
    await sleep(3000); // as a child looks at the menu: the preloader decodes the next screens'
    await playTour(load.page, steps);
    const probe = await quietly(load.cdp, 'glamberlyProbe');
    const wasmArrived = await quietly(
      load.cdp,
      `performance.getEntriesByType('resource').find((e) => /\\.wasm$/.test(e.name)).responseEnd`,
    );
    const t = probe.frames;
    const lengths = t.slice(1).map((end, i) => end - t[i]);
    const around = (at, before, after) => {
      const i = Math.max(0, t.findIndex((start) => start > at) - 1);
      return Math.max(...lengths.slice(Math.max(0, i - before), i + after + 1));
    };
    const first = t.findIndex((start) => start > probe.firstFrame);
    return {
      median: median(lengths.slice(first)),
      // The first scene is the launch's, measured as the launch frame.
      sceneFrames: probe.scenes
        .filter((s) => s.at > probe.firstFrame)
        .map((s) => ({ scene: s.text.replace(/^\d+ scene /, ''), ms: around(s.at, 0, 2) })),
      launch: around(probe.firstFrame, 1, 0),
      wholeLaunch: Math.max(
        ...lengths.filter((_, i) => t[i + 1] > wasmArrived && t[i] < probe.firstFrame),
      ),
    };
  } finally {
    await load.close();
  }
}

function largestFiles() {
  return readdirSync(site)
    .filter((n) => !/\.(gz|br)$/.test(n) && !/^glamberly(\.[0-9a-f]+)?\.wasm$/.test(n))
    .map((n) => ({ name: n, bytes: statSync(join(site, n)).size }))
    .sort((a, b) => b.bytes - a.bytes);
}

const server = process.env.GLAMBERLY_URL
  ? { url: process.env.GLAMBERLY_URL, close: () => {} }
  : await serveSite();
const play = centreOf('play_button');
const steps = tourSteps();
const over = [];
const check = (ok, what) => {
  if (!ok) over.push(what);
  return ok ? 'within' : 'OVER';
};
try {
  for (const network of NETWORKS) {
    const runs = [];
    for (let i = 0; i < loads; ++i) runs.push(await coldLoad(server.url, network, play));
    const answered = median(runs.map((r) => r.answered ?? Infinity));
    console.log(
      `${network.name} (${network.mbps} Mbps, ${network.rttMs} ms, CPU ${network.cpu}x): Play ` +
        `answered ${answered.toFixed(0)} ms after navigation, median of ` +
        `${runs.map((r) => (r.answered ?? Infinity).toFixed(0)).join(', ')} ` +
        `(budget ${network.answerMs} ms: ${check(answered <= network.answerMs, network.name)})`,
    );
    const at = (key) => median(runs.map((r) => r[key] ?? Infinity)).toFixed(0);
    console.log(
      `  first frame ${at('firstFrame')} ms after navigation; the wasm fetched by ${at('wasm')} ms, ` +
        `the main menu's package by ${at('menu')} ms`,
    );
    const firstBytes = median(runs.map((r) => r.firstFrameBytes));
    const gameBytes = median(runs.map((r) => r.gameBytes));
    console.log(
      `  transferred: ${kb(firstBytes)} before the first frame (budget 1 MB: ` +
        `${check(firstBytes <= FIRST_FRAME_BYTES, 'first frame bytes')}), ${kb(gameBytes)} ` +
        `for the whole game (budget 12 MB: ${check(gameBytes <= GAME_BYTES, 'game bytes')}), ` +
        `${kb(median(runs.map((r) => r.denseBytes)))} of it the 2x pictures`,
    );
  }
  // A plain desktop screen: the bytes do not depend on the network's speed.
  const plain = [];
  for (let i = 0; i < loads; ++i) plain.push(await coldLoad(server.url, NETWORKS[1], play, DESKTOP));
  const plainFirst = median(plain.map((r) => r.firstFrameBytes));
  const plainGame = median(plain.map((r) => r.gameBytes));
  const plainDense = Math.max(...plain.map((r) => r.denseBytes));
  console.log(
    `desktop ${DESKTOP.width}x${DESKTOP.height} at 1 device pixel a CSS pixel: ${kb(plainFirst)} ` +
      `before the first frame (budget 1 MB: ` +
      `${check(plainFirst <= FIRST_FRAME_BYTES, 'desktop first frame bytes')}), ${kb(plainGame)} ` +
      `for the whole game (budget 6 MB: ${check(plainGame <= PLAIN_GAME_BYTES, 'desktop game bytes')}), ` +
      `${plainDense} bytes of 2x pictures (budget none: ${check(plainDense === 0, 'desktop 2x bytes')})`,
  );
  const [largest] = largestFiles();
  console.log(
    `largest file but the wasm: ${largest.name}, ${largest.bytes} bytes (budget ${LARGEST_FILE}: ` +
      `${check(largest.bytes <= LARGEST_FILE, 'largest file')})`,
  );
  const frames = await smoothness(server.url, steps);
  // Frame lengths come in whole display intervals with a jitter of a fraction of a millisecond:
  // a frame of two intervals is not longer than twice the median of one.
  const worst = Math.max(...frames.sceneFrames.map((f) => f.ms)) - JITTER_MS;
  console.log(
    `frames at 1x CPU: median ${frames.median.toFixed(1)} ms; at the ${frames.sceneFrames.length} ` +
      `scene changes ${frames.sceneFrames.map((f) => `${f.scene} ${f.ms.toFixed(0)}`).join(', ')} ms, ` +
      `the longest ` +
      `${(worst / frames.median).toFixed(2)}x the median (budget ${SCENE_FRAME_RATIO}x: ` +
      `${check(worst <= SCENE_FRAME_RATIO * frames.median, 'scene change frames')}); launch ` +
      `frame ${frames.launch.toFixed(0)} ms (budget ${LAUNCH_FRAME_MS} ms: ` +
      `${check(frames.launch <= LAUNCH_FRAME_MS, 'launch frame')}); the longest frame from the ` +
      `wasm's arrival to the first frame ${frames.wholeLaunch.toFixed(0)} ms`,
  );
} finally {
  await server.close();
}
if (over.length) console.log(`over budget: ${over.join(', ')}`);
process.exitCode = over.length ? 1 : 0;

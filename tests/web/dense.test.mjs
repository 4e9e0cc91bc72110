// The pictures drawn at twice the size, on the screens that show more than 1.25 device pixels a
// design point: on a phone of 3 device pixels a CSS pixel the page fetches them behind the first
// frame, the menu turns sharp as they arrive (drawn at 1x until then, never blank, its taps where
// they were), and a second visit with the network off is as sharp; a plain desktop screen
// fetches none of them. Played in headless Chromium. Run: node --test tests/web/
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  canvasBox,
  centreOf,
  evaluateQuietly,
  offlineCopyHolds,
  openGame,
  screenPixels,
  servedGame,
  serveSite,
  sleep,
  tapUntil,
} from './harness.mjs';

const game = servedGame();

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const DENSE = /-2x\.\d+\.([0-9a-f]{12}\.)?data$/;

// The fine detail the canvas shows: the mean square of the steps in brightness between
// neighbouring device pixels (a hard edge counts more than the same edge blurred over two or
// three pixels), and how many colours it shows (a blank or broken canvas shows one or two).
async function detail(page) {
  const { x, y, width: w, height: h } = await canvasBox(page);
  const { width, height, rgba: p } = await screenPixels(page, { x, y, width: w, height: h });
  const luma = (i) => 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
  let steps = 0;
  const colours = new Set();
  for (let row = 0; row < height; ++row) {
    for (let col = 0; col + 1 < width; ++col) {
      const i = (row * width + col) * 4;
      steps += (luma(i + 4) - luma(i)) ** 2;
      if (col % 97 === 0) colours.add(p[i] | (p[i + 1] << 8) | (p[i + 2] << 16));
    }
  }
  return { sharpness: steps / (height * (width - 1)), colours: colours.size };
}

const fetched = (page) =>
  evaluateQuietly(
    page,
    `performance.getEntriesByType('resource').map((e) => ({ name: e.name, at: e.startTime }))`,
  );

async function allArrived(page, timeout = 60000) {
  for (const start = Date.now(); ; await sleep(100)) {
    if (await evaluateQuietly(page, 'glamberlyPending.size === 0')) return;
    if (Date.now() - start > timeout) throw new Error('packages still pending');
  }
}

test('a phone fetches the 2x pictures behind the first frame and the menu turns sharp as they come', async (t) => {
  const context = await game.browser.createBrowserContext();
  t.after(() => context.close());
  let release;
  const held = new Promise((ok) => (release = ok));
  const { page, lines } = await openGame(context, game.server.url, PHONE, async (p) => {
    await p.setBypassServiceWorker(true);
    await p.setRequestInterception(true);
    p.on('request', async (r) => {
      if (/\/HelloWorld-2x\./.test(r.url())) await held;
      r.continue();
    });
  });
  await sleep(1500); // the menu's pictures are drawn, its 2x package is held
  const before = await detail(page);
  const boxBefore = await canvasBox(page);
  release();
  await allArrived(page);
  await sleep(1500); // the twins decoded and uploaded
  const after = await detail(page);
  t.diagnostic(`sharpness at 1x ${before.sharpness.toFixed(2)}, at 2x ${after.sharpness.toFixed(2)}`);

  const firstFrame = await evaluateQuietly(page, 'window.glamberlyTimes.firstFrame');
  const dense = (await fetched(page)).filter((e) => DENSE.test(e.name));
  assert.ok(dense.length > 0, 'the 2x packages were fetched');
  assert.ok(dense.every((e) => e.at > firstFrame), 'none before the first frame');
  // Each screen's 2x package right behind the next screen's own, so a tap onward never waits
  // for pictures that only sharpen the screen on show. The game asks for the 2x pictures after
  // its first frame, when a busy machine may have fetched a few screens' packages already: those
  // screens' 2x packages then come first, each still behind the next screen's own.
  const screens = await evaluateQuietly(page, 'glamberlyPackages.map((p) => [p.name, !!p.dense])');
  const asked = [
    ...new Set(
      (await fetched(page))
        .filter((e) => /\.data$/.test(e.name))
        .sort((a, b) => a.at - b.at)
        .map((e) => e.name.replace(/^.*\//, '').replace(/\.\d+\.([0-9a-f]{12}\.)?data$/, '')),
    ),
  ];
  const plain = screens.map(([name]) => name);
  const twins = screens.filter(([, dense]) => dense).map(([name]) => `${name}-2x`);
  assert.deepEqual(
    asked.filter((n) => !n.endsWith('-2x')),
    plain,
    'the screens in order',
  );
  assert.deepEqual(
    asked.filter((n) => n.endsWith('-2x')),
    twins,
    'their 2x packages in order',
  );
  const at = (name) => asked.indexOf(name);
  const firstTwin = at(twins[0]);
  screens.forEach(([name, dense], i) => {
    if (!dense) return;
    const twin = `${name}-2x`;
    if (i + 1 < plain.length) assert.ok(at(twin) > at(plain[i + 1]), `${twin} behind ${plain[i + 1]}`);
    // Once the 2x pictures are wanted, no screen further on is fetched ahead of it.
    if (i + 2 < plain.length && at(plain[i + 2]) > firstTwin) {
      assert.ok(at(twin) < at(plain[i + 2]), `${twin} ahead of ${plain[i + 2]}: ${asked}`);
    }
  });
  assert.ok(before.colours > 20 && after.colours > 20, 'drawn all along');
  assert.ok(after.sharpness > before.sharpness * 1.3, 'sharper at 2x');
  assert.deepEqual(await canvasBox(page), boxBefore, 'the canvas keeps its size');
  // Play is where it was.
  await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
  assert.ok(!lines.some((l) => /error|pageerror/.test(l)), lines.join('\n'));
});

test('a plain desktop screen fetches no 2x picture', async (t) => {
  const context = await game.browser.createBrowserContext();
  t.after(() => context.close());
  const { page } = await openGame(context, game.server.url, DESKTOP);
  await allArrived(page);
  await sleep(1000);
  assert.deepEqual(
    (await fetched(page)).map((e) => e.name).filter((n) => /-2x\./.test(n)),
    [],
  );
});

test('a second visit with the network off is as sharp on a phone', async (t) => {
  let own = await serveSite();
  const url = own.url;
  const context = await game.browser.createBrowserContext();
  t.after(async () => {
    await context.close();
    await own?.close();
  });
  const first = await openGame(context, url, PHONE);
  await allArrived(first.page);
  await offlineCopyHolds(first.page, DENSE.source);
  await sleep(1000);
  const online = await detail(first.page);
  await first.page.close();
  await own.close();
  own = null;

  const { page, lines } = await openGame(context, url, PHONE, (p) => p.setOfflineMode(true));
  await allArrived(page);
  await sleep(1500);
  const offline = await detail(page);
  t.diagnostic(`sharpness online ${online.sharpness.toFixed(2)}, offline ${offline.sharpness.toFixed(2)}`);
  assert.ok(offline.sharpness > online.sharpness * 0.95, 'as sharp offline');
  await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
});

// The page's assets arrive a package a screen, the main menu's first: played in headless
// Chromium with one package held back by the test, as a slow network would, while a child taps
// through to its screen. Run: node --test tests/web/
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  centreOf,
  count,
  events,
  servedGame,
  tap,
  waitForEvent,
  waitForLine,
} from './harness.mjs';

const game = servedGame();

// The game's page with the requests whose URL matches `held` answered only on `release()`.
async function openHolding(held) {
  const page = await game.browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror ' + e.message));
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  await page.setRequestInterception(true);
  const waiting = [];
  let released = false;
  page.on('request', (request) => {
    if (!released && held.test(request.url())) waiting.push(request);
    else request.continue();
  });
  await page.goto(game.server.url);
  await waitForLine(lines, /^first frame \d+ drawn at /, 30000);
  const release = () => {
    released = true;
    for (const request of waiting.splice(0)) request.continue();
  };
  return { page, lines, waiting, release };
}

// How many different colours the canvas shows (a blank or broken screen shows one or two).
async function coloursShown(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png) => {
    const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) {
      seen.add(pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16));
    }
    return seen.size;
  }, shot);
}

test('a tap through to a screen whose package is still away waits on the drawn menu, then goes', async () => {
  const { page, lines, waiting, release } = await openHolding(/\/level_screen\.\d+\.([0-9a-f]{12}\.)?data/);
  try {
    await waitForEvent(lines, 'scene HelloWorld');
    await tap(page, centreOf('play_button'));
    await waitForEvent(lines, 'sfx play_btn.mp3');
    await new Promise((ok) => setTimeout(ok, 1500));
    assert.ok(waiting.length > 0, 'the mode select package was asked for');
    assert.equal(count(lines, 'scene level_screen'), 0, 'no screen without its files');
    assert.ok((await coloursShown(page)) > 20, 'the main menu stays drawn');

    release();
    await waitForEvent(lines, 'scene level_screen', 0, 15000);
    assert.equal(count(lines, 'scene level_screen'), 1);
    assert.deepEqual(
      events(lines).filter((e) => /^error /.test(e)),
      [],
      'nothing missing, the music included',
    );
  } finally {
    await page.close();
  }
});

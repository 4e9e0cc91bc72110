// The bands beside the play area on tall and wide screens: each screen's backdrop continued, its
// edge meeting the canvas's own edge at a phone's and a tablet's size, following the screen a
// child opens, fetched only after the first frame, kept for offline play, and never in the way
// of a tap. Run: node --test tests/web/
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  canvasBox,
  centreOf,
  DESIGN,
  evaluateQuietly,
  offlineCopyHolds,
  openGame,
  servedGame,
  serveSite,
  site,
  sleep,
  tapUntil,
  unhashed,
} from './harness.mjs';

const game = servedGame();

const bleedFiles = readdirSync(site).filter((n) => /^bleed-.*\.webp$/.test(n));

// The backdrop the bands show ('' for the page's own colour), once they show `backdrop`.
async function bandsShow(page, backdrop, timeout = 10000) {
  const read = `[...document.querySelectorAll('.band')].map((b) => b.style.backgroundImage)`;
  const start = Date.now();
  for (;;) {
    const images = await evaluateQuietly(page, read);
    const shows = (i) => (backdrop ? new RegExp(`-${backdrop}(-2x)?\\.`).test(i) : i === '');
    if (images.every(shows)) return;
    if (Date.now() - start > timeout) {
      throw new Error(`the bands show ${JSON.stringify(images)}, not ${backdrop || 'nothing'}`);
    }
    await sleep(50);
  }
}

// The page's pixels as the screen shows them: RGBA rows of device pixels.
async function screenPixels(page) {
  const png = await page.screenshot({ encoding: 'base64' });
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

// How far, per colour channel, the bands' pixels beside the canvas's edges are from the canvas's
// own pixels at those edges: the median over the edge, for each of the two edges the bands meet.
function edgeSteps(shot, box, dpr, shape) {
  const at = (x, y) => {
    const i = (Math.round(y) * shot.width + Math.round(x)) * 4;
    return shot.rgba.slice(i, i + 3);
  };
  const step = (a, b) => Math.max(...a.map((v, k) => Math.abs(v - b[k])));
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  // a few device pixels in from the edge on both sides, clear of its blended row
  const d = 3;
  const [left, top] = [box.x * dpr, box.y * dpr];
  const [right, bottom] = [(box.x + box.width) * dpr, (box.y + box.height) * dpr];
  const along = (from, to) =>
    Array.from({ length: Math.floor(to - from) - 2 * d }, (_, i) => from + d + i);
  if (shape === 'portrait') {
    return [
      median(along(left, right).map((x) => step(at(x, top - d), at(x, top + d)))),
      median(along(left, right).map((x) => step(at(x, bottom + d), at(x, bottom - d)))),
    ];
  }
  return [
    median(along(top, bottom).map((y) => step(at(left - d, y), at(left + d, y)))),
    median(along(top, bottom).map((y) => step(at(right + d, y), at(right - d, y)))),
  ];
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true };
// what, the window, the bands' shape, and their pictures' suffix: 2x where a design point
// covers more than 1.25 device pixels (a phone on its side shows the play area too small)
const SIZES = [
  ['a phone held upright', PHONE, 'portrait', '-2x'],
  ['a phone on its side', { ...PHONE, width: 844, height: 390 }, 'landscape', ''],
  ['a tablet on its side', { width: 1366, height: 1024, deviceScaleFactor: 2 }, 'landscape', '-2x'],
  ['a tall window of a plain screen', { width: 600, height: 1000 }, 'portrait', ''],
];

describe('the bands beside the play area', () => {
  for (const [what, viewport, shape, suffix] of SIZES) {
    test(`continue the main menu's and the mode select's edges on ${what}`, async (t) => {
      // a tab of its own: Chromium at times fails to open one in a context just left at
      // another device's size
      const context = await game.browser.createBrowserContext();
      t.after(() => context.close());
      const { page, lines } = await openGame(context, game.server.url, viewport);
      const steps = [];
      for (const backdrop of ['Main_Screen_Bg', 'Level_Screen_Bg']) {
        if (backdrop === 'Level_Screen_Bg') {
          await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
          await sleep(2000); // the signs slide in
        }
        await bandsShow(page, backdrop);
        const images = await evaluateQuietly(
          page,
          `[...document.querySelectorAll('.band')].map((b) => b.style.backgroundImage)`,
        );
        for (const i of images) {
          assert.match(i, new RegExp(`bleed-${shape}-\\w+-${backdrop}${suffix}\\.`));
        }
        const box = await canvasBox(page);
        // The bleed's middle is the canvas: each band spans the canvas's side and meets its edge.
        const rects = await evaluateQuietly(
          page,
          `[...document.querySelectorAll('.band')].map((b) => b.getBoundingClientRect().toJSON())`,
        );
        const s = box.width / DESIGN.width;
        const [bx, by] = [436 * s, 320 * s];
        const want =
          shape === 'portrait'
            ? [[box.x, box.y - by, box.width, by], [box.x, box.y + box.height, box.width, by]]
            : [[box.x - bx, box.y, bx, box.height], [box.x + box.width, box.y, bx, box.height]];
        rects.forEach((r, i) => {
          const at = [r.x, r.y, r.width, r.height];
          assert.ok(at.every((v, k) => Math.abs(v - want[i][k]) < 0.05), `${at} not ${want[i]}`);
        });
        const dpr = viewport.deviceScaleFactor ?? 1;
        steps.push([backdrop, edgeSteps(await screenPixels(page), box, dpr, shape)]);
      }
      t.diagnostic(`largest step across the edges: ${JSON.stringify(steps)}`);
      // the page's own colour beside the menu's sky would be steps of 150 and more
      for (const [backdrop, got] of steps) {
        for (const s of got) assert.ok(s <= 24, `${backdrop}: ${JSON.stringify(steps)}`);
      }
      await page.close();
    });
  }

  test("show the page colour until a screen's bands arrive, then the new screen's", async () => {
    // The spa's bands held back: the mode select's must not stay beside the spa meanwhile.
    let release;
    const held = new Promise((ok) => (release = ok));
    const { page, lines } = await openGame(game.browser, game.server.url, PHONE, async (p) => {
      // past the offline copy, which would answer from its cache without asking the network
      await p.setBypassServiceWorker(true);
      await p.setRequestInterception(true);
      p.on('request', async (r) => {
        if (/bleed-portrait-\w+-spa_bg/.test(r.url())) await held;
        r.continue();
      });
    });
    await bandsShow(page, 'Main_Screen_Bg');
    await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
    await bandsShow(page, 'Level_Screen_Bg');
    await sleep(2000);
    const spa = centreOf('spa_button', 'tap @play_button\nwait 2');
    await tapUntil(page, lines, spa, 'scene spa_screen_playarea');
    await bandsShow(page, '');
    release();
    await bandsShow(page, 'spa_bg');
    await page.close();
  });

  test('take no tap: a tap in a band reaches what it reached before', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url, PHONE);
    await bandsShow(page, 'Main_Screen_Bg');
    const box = await canvasBox(page);
    const hit = await evaluateQuietly(
      page,
      `document.elementFromPoint(${box.x + box.width / 2}, ${box.y / 2}).id`,
    );
    assert.equal(hit, 'stage');
    await page.touchscreen.tap(box.x + box.width / 2, box.y / 2);
    await sleep(500);
    assert.ok(!lines.some((l) => / scene (?!HelloWorld)/.test(l)), lines.join('\n'));
    await page.close();
  });
});

describe('the bands\' pictures', () => {
  test("are each under 512 KiB, every screen's in both shapes and at 1x and 2x", () => {
    const table = JSON.parse(
      readFileSync(join(site, readdirSync(site).find((n) => unhashed(n) === 'bleeds.json'))),
    );
    const backdrops = [...new Set(Object.values(table.scenes))].sort();
    assert.deepEqual(backdrops, ['Dress_Up_Bg', 'Level_Screen_Bg', 'Main_Screen_Bg', 'spa_bg']);
    const want = backdrops.flatMap((b) =>
      [
        ['portrait-top', ''], ['portrait-bottom', ''], ['portrait-top', '-2x'],
        ['portrait-bottom', '-2x'], ['landscape-left', ''], ['landscape-right', ''],
        ['landscape-left', '-2x'], ['landscape-right', '-2x'],
      ].map(([s, zoom]) => `bleed-${s}-${b}${zoom}.webp`),
    );
    assert.deepEqual(bleedFiles.map(unhashed).sort(), want.sort());
    for (const f of bleedFiles) assert.ok(statSync(join(site, f)).size < 512 * 1024, f);
  });

  test('are fetched only after the first frame', async () => {
    const { page } = await openGame(game.browser, game.server.url, PHONE);
    await bandsShow(page, 'Main_Screen_Bg');
    const early = await evaluateQuietly(
      page,
      `performance.getEntriesByType('resource')
        .filter((e) => e.startTime < window.glamberlyTimes.firstFrame)
        .map((e) => e.name).filter((n) => /bleed/.test(n))`,
    );
    assert.deepEqual(early, []);
    await page.close();
  });

  test('are kept by the offline copy: a second visit with the network off shows them', async () => {
    let own = await serveSite();
    const url = own.url;
    const context = await game.browser.createBrowserContext();
    try {
      const first = await openGame(context, url, PHONE);
      // the 2x bands this phone shows, kept once its packages have come
      await offlineCopyHolds(first.page, '^bleed-.*-2x\\.');
      await first.page.close();
      await own.close();
      own = null;
      const { page, lines } = await openGame(context, url, PHONE, (p) => p.setOfflineMode(true));
      await bandsShow(page, 'Main_Screen_Bg');
      await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
      await bandsShow(page, 'Level_Screen_Bg');
      await page.close();
    } finally {
      await context.close();
      await own?.close();
    }
  });
});

// The bands beside the play area on tall and wide screens: each screen's backdrop continued, its
// edge meeting the canvas's own edge at a phone's and a tablet's size, following the screen a
// child opens, fetched only after the first frame, kept for offline play, and never in the way
// of a tap. Run: node --test tests/web/
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import {
  canvasBox,
  centreOf,
  count,
  DESIGN,
  evaluateQuietly,
  offlineCopyHolds,
  openGame,
  screenPixels,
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

// How far, per colour channel, the bands' pixels beside the canvas's edges are from the canvas's
// own pixels at those edges: the median over the edge, for each of the two edges the bands meet.
// Where the window reaches past the bleed's pictures (`outer`: their outer edges' distance from
// the canvas, in CSS pixels), the same between the picture's outer edge and the window's edge.
function edgeSteps(shot, box, dpr, shape, outer) {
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
  // each edge as the places along it, a point beside it k device pixels out from the edge at
  // each place, and how far out the window's outermost pixel lies
  const edges =
    shape === 'portrait'
      ? [
          [top, -1, Math.floor(top) - 1],
          [bottom, 1, shot.height - Math.ceil(bottom) - 2],
        ].map(([y, out, last]) => [along(left, right), (i, k) => [i, y + out * k], last])
      : [
          [left, -1, Math.floor(left) - 1],
          [right, 1, shot.width - Math.ceil(right) - 2],
        ].map(([x, out, last]) => [along(top, bottom), (i, k) => [x + out * k, i], last]);
  const seams = edges.map(([places, p]) =>
    median(places.map((i) => step(at(...p(i, d)), at(...p(i, -d))))),
  );
  const reach = Math.round(outer * dpr);
  const beyond = edges.map(([places, p, last]) =>
    reach + d >= last // the picture reaches the window's edge
      ? null
      : median(places.map((i) => step(at(...p(i, reach - d)), at(...p(i, last))))),
  );
  return { seams, beyond };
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
// a walk through every backdrop from the main menu: the button tapped, the scene it opens and
// the backdrop there
const WALK = [
  ['play_button', 'scene level_screen', 'Level_Screen_Bg'],
  ['spa_button', 'scene spa_screen_playarea', 'spa_bg'],
  ['level_button', 'scene level_screen', null],
  ['dressup_button', 'scene Dressup_playarea', 'Dress_Up_Bg'],
];
// The largest median step across a seam: the page's own colour beside the menu's sky would be
// steps of 150 and more, a snowfield shaded otherwise than the play area's 20. Lines that do not
// meet are found in the drawing itself (below), where no button or tray covers the backdrop.
const SEAM_MEDIAN = 8;
// and beyond the pictures, to the window's edge: their edge's own colours carried on, where the
// page's colour would be 50 and more
const BEYOND_MEDIAN = 12;

describe('the bands beside the play area', () => {
  for (const [what, viewport, shape, suffix] of SIZES) {
    test(`continue every backdrop's edges on ${what}`, async (t) => {
      // a tab of its own: Chromium at times fails to open one in a context just left at
      // another device's size
      const context = await game.browser.createBrowserContext();
      t.after(() => context.close());
      const steps = [];
      const { page, lines } = await openGame(context, game.server.url, viewport);
      let taps = '';
      for (const [button, scene, backdrop] of [[null, null, 'Main_Screen_Bg'], ...WALK]) {
        if (button) {
          await tapUntil(page, lines, centreOf(button, taps), scene, count(lines, scene));
          taps += `tap @${button}\nwait 2\n`;
          await sleep(2000); // the signs slide in, a screen settles
        }
        if (!backdrop) continue;
        await bandsShow(page, backdrop);
        const images = await evaluateQuietly(
          page,
          `[...document.querySelectorAll('.band')].map((b) => b.style.backgroundImage)`,
        );
        for (const i of images) {
          assert.match(i, new RegExp(`bleed-${shape}-\\w+-${backdrop}${suffix}\\.`));
        }
        const box = await canvasBox(page);
        // Each band reaches from the canvas's side to the window's edge and across the window,
        // its picture (the bleed's middle is the canvas) against the canvas's edge.
        const bands = await evaluateQuietly(
          page,
          `[...document.querySelectorAll('.band')].map((b) => {
            const s = getComputedStyle(b);
            return { box: b.getBoundingClientRect().toJSON(), size: s.backgroundSize,
                     at: s.backgroundPosition, window: [innerWidth, innerHeight] };
          })`,
        );
        const [w, h] = bands[0].window;
        const s = box.width / DESIGN.width;
        const [bx, by] = [436 * s, 320 * s];
        const [right, bottom] = [box.x + box.width, box.y + box.height];
        const want =
          shape === 'portrait'
            ? [[0, 0, w, box.y], [0, bottom, w, h - bottom]]
            : [[0, 0, box.x, h], [right, 0, w - right, h]];
        const picture = shape === 'portrait' ? [box.width, by] : [bx, box.height];
        // the picture's place in its band: against the canvas, level with it
        const against =
          shape === 'portrait'
            ? [[`${box.x}px`, '100%'], [`${box.x}px`, '0%']]
            : [['100%', `${box.y}px`], ['0%', `${box.y}px`]];
        const near = (a, b) => Math.abs(parseFloat(a) - parseFloat(b)) < 0.05;
        bands.forEach((b, i) => {
          const at = [b.box.x, b.box.y, b.box.width, b.box.height];
          assert.ok(at.every((v, k) => near(v, want[i][k])), `${at} not ${want[i]}`);
          const size = b.size.split(',')[0].trim().split(' ');
          assert.ok(size.every((v, k) => near(v, picture[k])), `${b.size} not ${picture}`);
          const place = b.at.split(',')[0].trim().split(' ');
          assert.ok(
            place.every((v, k) => v.endsWith(against[i][k].replace(/[\d.-]/g, '')) &&
              near(v, against[i][k])),
            `${b.at} not ${against[i]}`,
          );
        });
        const dpr = viewport.deviceScaleFactor ?? 1;
        const shot = await screenPixels(page);
        steps.push([backdrop, edgeSteps(shot, box, dpr, shape, shape === 'portrait' ? by : bx)]);
      }
      await page.close();
      t.diagnostic(`steps across the edges: ${JSON.stringify(steps)}`);
      for (const [backdrop, { seams, beyond }] of steps) {
        for (const median of seams) {
          assert.ok(median <= SEAM_MEDIAN, `${backdrop}: ${JSON.stringify(seams)}`);
        }
        for (const median of beyond.filter((b) => b !== null)) {
          assert.ok(median <= BEYOND_MEDIAN, `${backdrop} beyond: ${JSON.stringify(beyond)}`);
        }
      }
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

// The generator's bleeds, each the play area drawn as the game shows it with the backdrop
// continued around it: read at its seams with the play area, where no button or tray covers the
// backdrop as on the screen. What the two sides show beside a seam, 2 pixels out: their colour
// steps and their edges (the places along the seam where the brightness changes by more than
// EDGE within 4 pixels: lines, wires, outlines, a floor's top), which must meet across it, give
// or take a slope's shift. A garland, floorboards or a floor that meet the seam at other heights,
// a tree or flakes cut off, leave edges on one side only; a snowfield shaded otherwise steps.
const EDGE = 8;
const SHIFT = 5; // pixels along the seam an edge may move across it: slopes, curves
const UNMATCHED = 2; // edges of one side the other lacks, as where a tier of a tree ends at it
const DRAWN_STEP = 3; // the median colour step across a seam

function seamEdges(line) {
  const lum = line.map(([r, g, b]) => 0.3 * r + 0.59 * g + 0.11 * b);
  const runs = [];
  // the first and last pixels of a seam are the picture's corners
  for (let i = 6; i < lum.length - 6; ++i) {
    if (Math.abs(lum[i + 2] - lum[i - 2]) <= EDGE) continue;
    if (runs.length && runs.at(-1)[1] >= i - 1) runs.at(-1)[1] = i;
    else runs.push([i, i]);
  }
  return runs;
}

function seamFaults(band, play) {
  const [a, b] = [seamEdges(band), seamEdges(play)];
  const lacking = (xs, ys) =>
    xs.filter(([from, to]) => !ys.some(([f, t]) => f - SHIFT <= to && from <= t + SHIFT));
  const steps = band.map((p, i) => Math.max(...p.map((v, k) => Math.abs(v - play[i][k]))));
  return {
    unmatched: [...lacking(a, b), ...lacking(b, a)],
    median: [...steps].sort((x, y) => x - y)[Math.floor(steps.length / 2)],
  };
}

describe('the bleeds as drawn', () => {
  test('join the play area at every seam: its lines, wires and shades go on across', async () => {
    const out = mkdtempSync(join(tmpdir(), 'bleeds-'));
    try {
      const root = resolve(fileURLToPath(import.meta.url), '../../..');
      const drawn = spawnSync('python3', [join(root, 'tools/assetgen/bleed.py'), '--out', out], {
        encoding: 'utf8',
      });
      assert.equal(drawn.status, 0, drawn.stderr);
      const page = await game.browser.newPage();
      const faults = [];
      for (const [shape, [bx, by]] of [['portrait', [0, 320]], ['landscape', [436, 0]]]) {
        for (const name of readdirSync(join(out, shape))) {
          const png = readFileSync(join(out, shape, name)).toString('base64');
          // each seam as the band's and the play area's pixels 2 pixels out from it
          const seams = await page.evaluate(
            async (data, bx, by, w, h) => {
              const blob = await (await fetch('data:image/png;base64,' + data)).blob();
              const bitmap = await createImageBitmap(blob);
              const c = new OffscreenCanvas(bitmap.width, bitmap.height);
              const g = c.getContext('2d');
              g.drawImage(bitmap, 0, 0);
              const row = (y) => g.getImageData(0, y, bitmap.width, 1).data;
              const column = (x) => g.getImageData(x, 0, 1, bitmap.height).data;
              const pixels = (d) => Array.from({ length: d.length / 4 }, (_, i) => [
                d[4 * i], d[4 * i + 1], d[4 * i + 2]]);
              const lines = by
                ? [[row(by - 2), row(by + 1)], [row(by + h + 1), row(by + h - 2)]]
                : [[column(bx - 2), column(bx + 1)], [column(bx + w + 1), column(bx + w - 2)]];
              return lines.map(([band, play]) => [pixels(band), pixels(play)]);
            },
            png, bx, by, DESIGN.width, DESIGN.height,
          );
          seams.forEach(([band, play], i) => {
            const f = seamFaults(band, play);
            if (f.unmatched.length > UNMATCHED || f.median > DRAWN_STEP) {
              faults.push(`${shape} ${name} seam ${i}: ${JSON.stringify(f)}`);
            }
          });
        }
      }
      await page.close();
      assert.deepEqual(faults, []);
    } finally {
      rmSync(out, { recursive: true, force: true });
    }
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

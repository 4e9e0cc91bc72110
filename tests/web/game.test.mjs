// The web build played in Debian's headless Chromium the way a child plays it: the first frame
// against the headless renderer's shot, taps through the menus, Escape and the back gesture, the
// parental gate, the exit dialog, hiding and showing the page, resizing and rotating it, and the
// audio waiting for the first touch. Positions come from the replay tool, so no test knows a
// button's coordinates. Run: node --test tests/web/
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  canvasBox,
  centreOf,
  count,
  downloadSizes,
  evaluateQuietly,
  events,
  fingerTap,
  headlessShot,
  openGame,
  pagePoint,
  replay,
  servedGame,
  site,
  sleep,
  tap,
  tapUntil,
  waitForEvent,
} from './harness.mjs';

const game = servedGame();


// Where the main menu's buttons are (they stay put; some turn or pulse about their centre).
const playButton = () => centreOf('play_button');
const moreButton = () => centreOf('more_button');

describe('the page', () => {
  test('loads and draws the main menu as the headless renderer does', async () => {
    // The first frame drawn is captured by the page itself, before anything else is drawn.
    const page = await game.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (m) => {
          module = m;
          const first = m.glamberlyPage.firstFrame;
          m.glamberlyPage.firstFrame = (frame) => {
            window.firstFramePicture = m.canvas.toDataURL('image/png');
            first(frame);
          };
        },
      });
    });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
    await page.goto(game.server.url);
    await page.waitForFunction(() => window.firstFramePicture, { timeout: 30000 });
    const frame = await page.evaluate(() => window.glamberlyTimes.firstFrameNumber);
    assert.ok(frame >= 1, 'the first drawn frame has run at least one step');
    assert.ok(events(lines).includes('scene HelloWorld'), events(lines).join('\n'));

    const expected = headlessShot(frame);
    const diff = await page.evaluate(async (a, b) => {
      const pixels = async (url) => {
        const img = new Image();
        img.src = url;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return { w: img.width, h: img.height, data: g.getImageData(0, 0, img.width, img.height).data };
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.w !== q.w || p.h !== q.h) return { size: [p.w, p.h, q.w, q.h] };
      let off = 0;
      let total = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let d = 0;
        for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(p.data[i + k] - q.data[i + k]));
        total += d;
        if (d > 48) ++off;
      }
      const n = p.data.length / 4;
      return { off: off / n, mean: total / n };
    }, await page.evaluate(() => window.firstFramePicture), expected);
    assert.equal(diff.size, undefined, `picture sizes differ: ${diff.size}`);
    // WebGL and the software renderer differ only along edges (filtering, rounding).
    assert.ok(diff.off < 0.02, `${(diff.off * 100).toFixed(2)}% of the pixels differ by more than 48`);
    assert.ok(diff.mean < 4, `mean difference ${diff.mean.toFixed(2)}`);
    await page.close();
  });

  test('the trace reaches the console one event a line, as the replay tool prints it', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    await waitForEvent(lines, 'music Rezorurev_main.mp3');
    for (const line of lines.filter((l) => /^\d+ /.test(l))) {
      assert.match(line, /^\d+ [a-z-]+( .*)?$/);
    }
    const replayed = replay('frames 1\n').filter((l) => l);
    const launch = (l) => l.replace(/^\d+ /, '');
    // The launch traces the same events in the same order in both.
    const first = replayed.filter((l) => l.startsWith('0 ')).map(launch);
    assert.deepEqual(events(lines).slice(0, first.length), first);
    await page.close();
  });
});

test('the whole download is at most 6 MB as served, 12 MB with the 2x pictures, in files of at most 512 KiB but the wasm', () => {
  const sizes = downloadSizes();
  const sum = (names) => names.reduce((a, n) => a + sizes[n], 0);
  const all = Object.keys(sizes);
  assert.ok(sum(all.filter((n) => !/-2x\./.test(n))) <= 6e6, JSON.stringify(sizes));
  assert.ok(sum(all) <= 12e6, JSON.stringify(sizes));
  const names = Object.keys(sizes);
  const packages = names.filter((n) => n.endsWith('.data'));
  assert.deepEqual(names.filter((n) => !packages.includes(n)).sort(), [
    'glamberly.js',
    'glamberly.wasm',
    'icon-192.png',
    'icon-512.png',
    'icon-maskable-512.png',
    'index.html',
    'manifest.webmanifest',
    'page.css',
    'page.js',
    'sw.js',
    // the bands beside the play area, fetched after the first frame
    'bleeds.json',
    ...['Dress_Up_Bg', 'Level_Screen_Bg', 'Main_Screen_Bg', 'spa_bg'].flatMap((b) =>
      [
        ['portrait-top', ''], ['portrait-bottom', ''], ['portrait-top', '-2x'],
        ['portrait-bottom', '-2x'], ['landscape-left', ''], ['landscape-right', ''],
        ['landscape-left', '-2x'], ['landscape-right', '-2x'],
      ].map(([s, zoom]) => `bleed-${s}-${b}${zoom}.webp`),
    ),
  ].sort());
  assert.ok(packages.includes('HelloWorld.0.data'), packages.join(' '));
  assert.ok(packages.includes('HelloWorld-2x.0.data'), packages.join(' '));
  const large = readdirSync(site).filter(
    (n) =>
      !/^glamberly\.([0-9a-f]{12}\.)?wasm(\.br|\.gz)?$/.test(n) && statSync(join(site, n)).size > 512 * 1024,
  );
  assert.deepEqual(large, []);
});

describe('playing', () => {
  test('Play opens the mode select; Spa, then Back, returns to it', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    await tapUntil(page, lines, playButton(), 'scene level_screen');
    await sleep(2000); // the signs slide in
    const spa = centreOf('spa_button', 'tap @play_button\nwait 2');
    await tapUntil(page, lines, spa, 'scene spa_screen_playarea');
    await sleep(500);
    await page.keyboard.press('Escape');
    await waitForEvent(lines, 'scene level_screen', 1);
    // And the browser's back gesture is the Back key too: the mode select returns to the menu.
    await sleep(1500);
    await page.evaluate(() => history.back());
    await waitForEvent(lines, 'scene HelloWorld', 1);
    await page.close();
  });

  test('a finger works as the mouse does, and a tap is one touch, not two', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url, {
      width: 768,
      height: 1024,
      hasTouch: true,
    });
    const lifts = () => events(lines).filter((e) => e.startsWith('log x= ')).length;
    await page.touchscreen.tap(10, 10); // on the backdrop: nothing but the lift's log line
    await sleep(300);
    assert.equal(lifts(), 1, events(lines).join('\n'));
    const p = await pagePoint(page, playButton());
    await page.touchscreen.tap(p.x, p.y);
    await waitForEvent(lines, 'scene level_screen');
    assert.equal(count(lines, 'sfx play_btn.mp3'), 1);
    await page.close();
  });

  test('Escape on the main menu shows the exit dialog; No stays, Yes thanks the player', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    await page.keyboard.press('Escape');
    await waitForEvent(lines, 'bridge extiDialog');
    await page.waitForSelector('#dialog:not([hidden])');
    assert.equal(await page.$eval('#dialog-text', (e) => e.textContent), 'Exit Glamberly?');
    // Escape while the dialog is open answers No and does not reach the game.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#dialog', { hidden: true });
    assert.equal(count(lines, 'bridge extiDialog'), 1);

    const answer = async (label, shown) => {
      await page.keyboard.press('Escape');
      await waitForEvent(lines, 'bridge extiDialog', shown);
      const buttons = await page.$$('#dialog button');
      const labels = await Promise.all(buttons.map((b) => b.evaluate((e) => e.textContent)));
      assert.deepEqual(labels, ['No', 'Yes']);
      await buttons[labels.indexOf(label)].click();
    };
    await answer('No', 1);
    await page.waitForSelector('#dialog', { hidden: true });
    await tap(page, playButton());
    await waitForEvent(lines, 'scene level_screen');
    await page.keyboard.press('Escape');
    await waitForEvent(lines, 'scene HelloWorld', 1);

    await sleep(500);
    await answer('Yes', 2);
    await page.waitForSelector('#thanks:not([hidden])');
    assert.match(await page.$eval('#thanks', (e) => e.textContent), /Thanks for playing/);
    assert.equal(await page.$('#canvas'), null, 'the game is gone');
    // Nothing runs after the end: no more frames are traced.
    const traced = events(lines).length;
    await sleep(300);
    assert.equal(events(lines).length, traced);
    await page.close();
  });
});

describe('the parental gate', () => {
  // The gate's question: "Grown-ups only: what is seven plus five?"
  const WORDS = ['two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  const answerOf = (question) => {
    const m = /what is (\w+) plus (\w+)\?/.exec(question);
    return WORDS.indexOf(m[1]) + 2 + WORDS.indexOf(m[2]) + 2;
  };
  const toasts = (page) => page.$$eval('.toast', (ts) => ts.map((t) => t.textContent));

  test('blocks a child who taps any number and lets a grown-up through', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    await tapUntil(page, lines, moreButton(), 'bridge moreGames');
    await page.waitForSelector('#dialog:not([hidden])');
    const question = await page.$eval('#dialog-text', (e) => e.textContent);
    const wrong = await page.$$eval(
      '#dialog button',
      (bs, answer) => bs.findIndex((b) => /^\d+$/.test(b.textContent) && +b.textContent !== answer),
      answerOf(question),
    );
    // A quick tap on a number that is not the sum: the gate closes and nothing is shown.
    await (await page.$$('#dialog button'))[wrong].click();
    await page.waitForSelector('#dialog', { hidden: true });
    await sleep(300);
    assert.deepEqual(await toasts(page), []);

    // Dismissed, too, shows nothing.
    await tapUntil(page, lines, moreButton(), 'bridge moreGames', 1);
    await page.waitForSelector('#dialog:not([hidden])');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#dialog', { hidden: true });
    assert.deepEqual(await toasts(page), []);

    // The grown-up reads the sum and picks it.
    await tapUntil(page, lines, moreButton(), 'bridge moreGames', 2);
    await page.waitForSelector('#dialog:not([hidden])');
    const q = await page.$eval('#dialog-text', (e) => e.textContent);
    const right = await page.$$eval(
      '#dialog button',
      (bs, answer) => bs.findIndex((b) => b.textContent === String(answer)),
      answerOf(q),
    );
    await (await page.$$('#dialog button'))[right].click();
    await page.waitForSelector('.toast');
    assert.deepEqual(await toasts(page), ['More games']);
    // The game's own trace is that of any tap on More: the gate is the page's.
    assert.equal(count(lines, 'bridge moreGames'), 3);
    await page.close();
  });

  test('the video ad needs no gate', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    await tapUntil(page, lines, centreOf('video_button'), 'bridge displayVideoAds');
    await page.waitForSelector('.toast');
    assert.deepEqual(await toasts(page), ['Video ad']);
    assert.ok(await page.$('#dialog[hidden]'));
    await page.close();
  });
});

describe('the page and the window', () => {
  test('hiding the page stops the animation and showing it starts it again', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    // The frame a touch lands in, from the "x= ... y = ..." line the menu logs on every lift.
    const touchFrame = async (n) => {
      await page.mouse.click(5, 5);
      await waitForEvent(lines, 'log x= 5.000000  y = 1019.000000', n);
      return Number(lines.filter((l) => / log x= 5\./.test(l)).at(-1).split(' ')[0]);
    };
    const before = await touchFrame(0);
    const other = await game.browser.newPage(); // the player switches to another tab
    await other.bringToFront();
    await waitForEvent(lines, 'anim stop');
    const stoppedAt = Number(lines.find((l) => / anim stop$/.test(l)).split(' ')[0]);
    await sleep(1000);
    await page.bringToFront();
    await waitForEvent(lines, 'anim start');
    const startedAt = Number(lines.find((l) => / anim start$/.test(l)).split(' ')[0]);
    await other.close();
    assert.ok(startedAt - stoppedAt <= 1, `frames ran while hidden: ${stoppedAt} to ${startedAt}`);
    await sleep(500);
    const after = await touchFrame(1);
    assert.ok(after > startedAt && startedAt >= before, `${before} ${stoppedAt} ${startedAt} ${after}`);
    assert.equal(count(lines, 'anim stop'), 1);
    assert.equal(count(lines, 'anim start'), 1);
    await page.close();
  });

  test('a resize or a rotation keeps 3:4 at the device pixel ratio, and taps land true', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    for (const viewport of [
      { width: 500, height: 900, deviceScaleFactor: 2 },
      { width: 1024, height: 768, deviceScaleFactor: 1 }, // turned to landscape
    ]) {
      await page.setViewport(viewport);
      await sleep(300);
      const box = await canvasBox(page);
      assert.ok(Math.abs(box.width / box.height - 0.75) < 0.005, JSON.stringify(box));
      assert.ok(box.width <= viewport.width && box.height <= viewport.height);
      // Centred, with no stretching: the drawing buffer follows at the pixel ratio.
      assert.ok(Math.abs(box.x - (viewport.width - box.width) / 2) <= 1, JSON.stringify(box));
      assert.ok(Math.abs(box.y - (viewport.height - box.height) / 2) <= 1, JSON.stringify(box));
      assert.equal(box.pixels[0], Math.floor(box.width * viewport.deviceScaleFactor));
      assert.equal(box.pixels[1], Math.floor(box.height * viewport.deviceScaleFactor));
    }
    await tap(page, playButton());
    await waitForEvent(lines, 'scene level_screen');
    await page.close();
  });

  test('sound waits for the first touch, and the launch music then plays', async () => {
    const { page, lines } = await openGame(game.browser, game.server.url);
    const state = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    assert.equal(await state(), 'suspended');
    assert.equal(count(lines, 'music Rezorurev_main.mp3'), 1);
    await page.mouse.click(3, 3);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running');
    // The music asked for at launch is the one that plays: the mixer was not asked again.
    assert.equal(count(lines, 'music Rezorurev_main.mp3'), 1);
    await page.close();
  });

  // A phone: touch events only, no mouse event at all, and the page read without a gesture.
  test('on a phone the first tap starts the sound, and the launch music reaches the speaker', async () => {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { page, lines } = await openGame(game.browser, game.server.url, phone);
    const state = () => evaluateQuietly(page, 'Module.SDL2.audioContext.state');
    assert.equal(await state(), 'suspended');
    // The loudest sample the game sends to the speaker over a while (0 while suspended).
    const peak = (ms) =>
      evaluateQuietly(
        page,
        `new Promise((ok) => {
          const { audioContext, audio } = Module.SDL2;
          const analyser = audioContext.createAnalyser();
          audio.scriptProcessorNode.connect(analyser);
          const samples = new Float32Array(analyser.fftSize);
          let loudest = 0;
          const timer = setInterval(() => {
            analyser.getFloatTimeDomainData(samples);
            for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
          }, 20);
          setTimeout(() => {
            clearInterval(timer);
            audio.scriptProcessorNode.disconnect(analyser);
            ok(loudest);
          }, ${ms});
        })`,
      );
    assert.equal(await peak(300), 0, 'no sound before the first touch');
    // The first tap, on the backdrop where the game does nothing: the sound starts at once.
    await fingerTap(page, await pagePoint(page, { x: 10, y: 1014 }));
    for (let tries = 0; tries < 20 && (await state()) !== 'running'; ++tries) await sleep(50);
    assert.equal(await state(), 'running');
    assert.ok((await peak(1000)) > 0.01, 'the launch music is heard');
    assert.equal(count(lines, 'music Rezorurev_main.mp3'), 1);
    // And the game's taps are the finger's as before.
    await fingerTap(page, await pagePoint(page, playButton()));
    await waitForEvent(lines, 'scene level_screen');
    await page.close();
  });
});

// A short smoke suite in the other browser engines a child's device runs: WebKitGTK (the engine
// of every iPhone and iPad browser) through its WebDriver under Xvfb, and Firefox ESR headless
// through puppeteer over WebDriver BiDi, with a null-sink sound server for its audio. In each:
// the main menu drawn, a finger's tap on Play reaching the mode select with the audio running,
// Back to the menu, and a second visit with the server gone played from the offline copy.
// Run: node --test tests/web/
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { Builder, Key } from 'selenium-webdriver';
import { Origin, Pointer } from 'selenium-webdriver/lib/input.js';
import { DESIGN, centreOf, freePort, serveSite, sleep } from './harness.mjs';

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// A helper process that is stopped when the suite ends.
const helpers = [];
function start(command, args, options = {}) {
  const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'], ...options });
  child.log = '';
  child.stderr.on('data', (d) => (child.log += d));
  child.exited = new Promise((ok) => child.once('exit', ok));
  helpers.push(child);
  return child;
}
async function stopHelpers() {
  for (const child of helpers.reverse()) {
    if (child.exitCode === null && child.signalCode === null) child.kill();
    await child.exited;
  }
}

async function until(what, check, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// What the suite needs of a browser: load a page, run a script in it, tap with a finger at a page
// point, press Escape.
//
// The page's script state the suite reads.
const FIRST_FRAME = 'return window.glamberlyTimes && window.glamberlyTimes.firstFrame';
const SCENE = 'return window.glamberlyScene || null';
const AUDIO = 'return window.Module.SDL2 && window.Module.SDL2.audioContext.state';
const CANVAS = `const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };`;
const WORKER = `return navigator.serviceWorker
  ? navigator.serviceWorker.ready.then(async (r) => {
      while (r.active.state !== 'activated') await new Promise((ok) => setTimeout(ok, 50));
      return 'activated';
    })
  : 'none'`;

async function smoke(browser, url, t, server) {
  await browser.open(url);
  const first = await until('the main menu', () => browser.run(FIRST_FRAME), 30000);
  assert.equal(await browser.run(SCENE), 'HelloWorld');
  // Reading the page may count as a gesture in an engine's automation: told, not asserted.
  const audio = await browser.run(AUDIO);
  t.diagnostic(`first frame at ${Math.round(first)} ms; audio before the tap: ${audio}`);

  // Play, with a finger; the mode select comes, and the sound runs.
  const box = await browser.run(CANVAS);
  const at = (p) => ({
    x: Math.round(box.x + (p.x / DESIGN.width) * box.width),
    y: Math.round(box.y + (1 - p.y / DESIGN.height) * box.height),
  });
  const play = at(centreOf('play_button'));
  await until('the mode select', async () => {
    await browser.tap(play);
    const changed = async () => (await browser.run(SCENE)) === 'level_screen';
    return until('a scene change', changed, 1500).catch(() => false);
  });
  await until('the audio running', async () => (await browser.run(AUDIO)) === 'running', 5000);

  // Back, once the signs have come in.
  await sleep(1500);
  await browser.escape();
  await until('the main menu again', async () => (await browser.run(SCENE)) === 'HelloWorld');

  // A second visit with the server gone.
  const worker = await browser.run(WORKER);
  if (worker !== 'activated') {
    t.diagnostic(`no offline visit: this engine's automation has no service worker (${worker})`);
    return;
  }
  await server.close();
  await browser.open(url);
  const offline = await until('the main menu offline', () => browser.run(FIRST_FRAME), 30000);
  assert.equal(await browser.run(SCENE), 'HelloWorld');
  t.diagnostic(`offline visit: first frame at ${Math.round(offline)} ms`);
}

// The two engines at once, each visiting a server of its own, since its offline visit stops it.
describe('other browser engines', { concurrency: true }, () => {
  after(stopHelpers);

  test('WebKitGTK: menu, Play by touch with sound, Back, and offline', async (t) => {
    const server = await serveSite();
    // A display of its own, the number Xvfb picks written to a pipe.
    const screen = ['-screen', '0', '1280x1024x24', '-nolisten', 'tcp'];
    const xvfb = start('Xvfb', ['-displayfd', '3', ...screen], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    const display = await new Promise((ok, fail) => {
      xvfb.stdio[3].once('data', (d) => ok(':' + String(d).trim()));
      xvfb.once('exit', () => fail(new Error('Xvfb did not start: ' + xvfb.log)));
    });
    const port = await freePort();
    const driverServer = start('WebKitWebDriver', [`--port=${port}`], {
      env: { ...process.env, DISPLAY: display },
    });
    await until('the WebKit driver', () =>
      fetch(`http://127.0.0.1:${port}/status`).then(
        (r) => r.ok,
        () => false,
      ),
    );
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      })
      .build();
    try {
      await driver.manage().window().setRect({ width: 600, height: 800 });
      const finger = new Pointer('finger', Pointer.Type.TOUCH);
      await smoke(
        {
          open: (url) => driver.get(url),
          run: (script) =>
            driver.executeAsyncScript(
              `const done = arguments[arguments.length - 1];
               Promise.resolve((() => { ${script} })()).then(done, (e) => done(String(e)));`,
            ),
          tap: (p) =>
            driver
              .actions()
              .insert(
                finger,
                finger.move({ x: p.x, y: p.y, origin: Origin.VIEWPORT }),
                finger.press(),
                finger.release(),
              )
              .perform(),
          escape: () => driver.actions().keyDown(Key.ESCAPE).keyUp(Key.ESCAPE).perform(),
        },
        server.url,
        t,
        server,
      );
    } finally {
      await driver.quit();
      driverServer.kill();
      await server.close();
    }
  });

  test('Firefox ESR: menu, Play by touch with sound, Back, and offline', async (t) => {
    const server = await serveSite();
    // A sound server with a null sink: without one, Firefox keeps its audio suspended.
    const runtime = mkdtempSync(join(tmpdir(), 'glamberly-pulse-'));
    const env = {
      ...process.env,
      XDG_RUNTIME_DIR: runtime,
      PULSE_RUNTIME_PATH: join(runtime, 'pulse'),
    };
    start(
      'pulseaudio',
      [
        '-n',
        '--daemonize=no',
        '--exit-idle-time=-1',
        '--load=module-null-sink',
        '--load=module-native-protocol-unix',
      ],
      { env },
    );
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      env,
      // As on a phone: no sound until the player touches the page.
      extraPrefsFirefox: {
        'media.autoplay.default': 1,
        'media.autoplay.blocking_policy': 0,
        'media.autoplay.block-webaudio': true,
      },
    });
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 600, height: 800, hasTouch: true });
      await smoke(
        {
          open: (url) => page.goto(url),
          run: (script) => page.evaluate(`(async () => { ${script} })()`),
          // A finger's pointer actions sent as they are: puppeteer's own touchscreen adds touch
          // properties this Firefox refuses.
          tap: (p) =>
            page.mainFrame().browsingContext.performActions([
              {
                type: 'pointer',
                id: 'finger',
                parameters: { pointerType: 'touch' },
                actions: [
                  { type: 'pointerMove', x: p.x, y: p.y },
                  { type: 'pointerDown', button: 0 },
                  { type: 'pointerUp', button: 0 },
                ],
              },
            ]),
          escape: () => page.keyboard.press('Escape'),
        },
        server.url,
        t,
        server,
      );
    } finally {
      await browser.close();
      rmSync(runtime, { recursive: true, force: true });
      await server.close();
    }
  });
});

// The site as a player's browser meets it: served compressed and cacheable by the site's own
// server, installable as an app, kept by its service worker so that a second visit plays with the
// network off, and a new build taken at the next launch, never in the middle of a game.
// Run: node --test tests/web/
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  centreOf,
  evaluateQuietly,
  launchBrowser,
  openGame,
  site,
  serveSite,
  tapUntil,
  unhashed,
  waitForEvent,
  waitForLine,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// One GET as a client sends it: status, HTTP version, headers and body bytes, undecoded.
function get(url, headers = {}) {
  return new Promise((ok, fail) => {
    request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const body = Buffer.concat(chunks);
        ok({ status: res.statusCode, version: res.httpVersion, headers: res.headers, body });
      });
    })
      .on('error', fail)
      .end();
  });
}

const published = readdirSync(site).filter((n) => /\.[0-9a-f]{12}(\.[^.]+)?$/.test(n));
const IMMUTABLE = 'public, max-age=31536000, immutable';

describe('the server', () => {
  let server;
  before(async () => {
    server = await serveSite();
  });
  after(() => server?.close());

  test('every published file is cached for good, and the page, manifest and worker never', async () => {
    assert.ok(published.some((n) => unhashed(n) === 'glamberly.wasm'), published.join(' '));
    const cases = [
      ...published.map((n) => [n, IMMUTABLE]),
      ...['', 'index.html', 'sw.js', 'manifest.webmanifest'].map((n) => [n, 'no-cache']),
    ];
    for (const [name, cacheControl] of cases) {
      const r = await get(server.url + name);
      assert.equal(r.status, 200, name);
      assert.equal(r.version, '1.1', name);
      assert.equal(r.headers['cache-control'], cacheControl, name);
    }
  });

  test('sends the precompressed copy the browser takes, and the file itself to one that takes none', async () => {
    const wasm = published.find((n) => unhashed(n) === 'glamberly.wasm');
    const plain = readFileSync(join(site, wasm));
    const cases = [
      // accepted encodings, the encoding sent, the bytes sent
      ['br, gzip', 'br', readFileSync(join(site, wasm + '.br'))],
      ['gzip', 'gzip', readFileSync(join(site, wasm + '.gz'))],
      ['', undefined, plain],
    ];
    for (const [accepted, encoding, bytes] of cases) {
      const r = await get(server.url + wasm, accepted ? { 'Accept-Encoding': accepted } : {});
      assert.equal(r.headers['content-encoding'], encoding, accepted);
      assert.equal(r.headers['content-type'], 'application/wasm', accepted);
      assert.ok(r.body.equals(bytes), `${accepted}: ${r.body.length} bytes`);
    }
    assert.ok(readFileSync(join(site, wasm + '.br')).length < plain.length * 0.6);
  });

  test('lists no folder and serves nothing outside the site', async () => {
    for (const path of ['licenses/', 'licenses', '..%2f..%2fetc/passwd', 'nothing.js']) {
      const r = await get(server.url + path);
      assert.ok(r.status === 404 || r.status === 308 || r.status === 301, `${path}: ${r.status}`);
      assert.ok(!/<a href/i.test(r.body.toString()), `${path} lists a folder`);
    }
  });
});

describe('installed and offline', () => {
  // The page's service worker in charge, with its build's files cached.
  const workerReady = (page) =>
    evaluateQuietly(
      page,
      `navigator.serviceWorker.ready.then(async (r) => {
        while (r.active.state !== 'activated') await new Promise((ok) => setTimeout(ok, 50));
        return r.active.state;
      })`,
    );
  const cacheNames = (page) => evaluateQuietly(page, 'caches.keys()');


  test('Chromium finds the page installable as an app', async () => {
    const server = await serveSite();
    // A private window cannot install: the browser's own profile (new at each launch) can.
    const context = browser.defaultBrowserContext();
    try {
      const { page } = await openGame(context, server.url);
      await workerReady(page);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      await page.close();
    } finally {
      await server.close();
    }
  });

  test('after one visit the game launches and plays a spa stage with the network off', async (t) => {
    let server = await serveSite();
    const { url, port } = server;
    const context = await browser.createBrowserContext();
    try {
      const first = await openGame(context, url);
      assert.equal(await workerReady(first.page), 'activated');
      await first.page.close();
      await server.close();
      server = null;

      const offline = await openGame(context, url, undefined, (page) => page.setOfflineMode(true));
      const { page, lines } = offline;
      await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');
      await tapUntil(
        page,
        lines,
        centreOf('spa_button', 'tap @play_button\nwait 2'),
        'scene spa_screen_playarea',
      );
      // The soap scrubbed over the face: its picture and its sound come from the kept copy.
      const before = 'tap @play_button\nwait 2\ntap @spa_button\nwait 2.5';
      const [soap, face] = [centreOf('soap_button', before), centreOf('face', before)];
      await new Promise((ok) => setTimeout(ok, 1000));
      const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
      const at = (p) => [box.x + (p.x / 768) * box.width, box.y + (1 - p.y / 1024) * box.height];
      await page.mouse.move(...at(soap));
      await page.mouse.down();
      await page.mouse.move(...at(face), { steps: 30 });
      await page.mouse.up();
      await waitForEvent(lines, 'sfx-loop Cream_playing.mp3');
      assert.ok(!lines.some((l) => /error|pageerror/.test(l)), lines.join('\n'));
      await page.close();

      // A warm launch on a slow phone network: the kept copy, not the network, draws the menu.
      server = await serveSite({ port });
      const slow = { offline: false, download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150 };
      const warm = await openGame(context, url, undefined, (p) => p.emulateNetworkConditions(slow));
      const line = await waitForLine(warm.lines, /^first frame \d+ drawn at /);
      t.diagnostic(`warm launch on Slow 4G (1.6 Mbps, 150 ms): ${line}`);
    } finally {
      await context.close();
      await server?.close();
    }
  });

  test('a new build is taken at the next launch, never in the middle of a game', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'glamberly-site-'));
    cpSync(site, folder, { recursive: true });
    const server = await serveSite({ folder });
    const context = await browser.createBrowserContext();
    try {
      // The second visit plays from the worker's copy.
      const first = await openGame(context, server.url);
      await workerReady(first.page);
      await first.page.close();
      const { page, lines } = await openGame(context, server.url);
      const [old] = await cacheNames(page);
      await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');

      // A new build lands on the server while the child plays: a new page and a new worker.
      const edit = (name, change) => {
        writeFileSync(join(folder, name), change(readFileSync(join(folder, name), 'utf8')));
        rmSync(join(folder, name + '.br'), { force: true });
        rmSync(join(folder, name + '.gz'), { force: true });
      };
      edit('sw.js', (text) => text.replace(/version: '[0-9a-f]+'/, "version: 'a1b2c3d4e5f6'"));
      const marked = '<meta name="build" content="new">\n<title>';
      edit('index.html', (text) => text.replace('<title>', marked));
      const waiting = await evaluateQuietly(
        page,
        `navigator.serviceWorker.getRegistration().then(async (r) => {
          await r.update();
          for (let i = 0; i < 200 && !r.waiting; ++i) await new Promise((ok) => setTimeout(ok, 50));
          return r.waiting?.state;
        })`,
      );
      assert.equal(waiting, 'installed', 'the new build waits');
      // The game goes on with its own build: no reload, the old files kept, the menu answers.
      await evaluateQuietly(page, 'window.stillThisGame = true');
      await page.keyboard.press('Escape');
      await waitForEvent(lines, 'scene HelloWorld', 1);
      assert.equal(await evaluateQuietly(page, 'window.stillThisGame'), true);
      assert.ok((await cacheNames(page)).includes(old));

      // The next launch has the new build, and only it is kept.
      const reloaded = [];
      page.on('console', (m) => reloaded.push(m.text()));
      await page.reload();
      await waitForLine(reloaded, /^first frame \d+ drawn at /, 30000);
      const build = 'document.querySelector("meta[name=build]")?.content';
      assert.equal(await evaluateQuietly(page, build), 'new');
      const kept = await evaluateQuietly(
        page,
        `(async () => {
          for (let i = 0; i < 100 && (await caches.keys()).length > 1; ++i) {
            await new Promise((ok) => setTimeout(ok, 50));
          }
          return caches.keys();
        })()`,
      );
      assert.deepEqual(kept, ['glamberly-a1b2c3d4e5f6']);
    } finally {
      await context.close();
      await server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

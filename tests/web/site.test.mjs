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

  // In the first game, with the worker in charge once it has kept the copy; and in a later one.
  for (const visit of ['first', 'second']) {
    test(`a new build opens at the next launch, never in the middle of a ${visit} game`, async () => {
      await newBuildAtLaunch(visit);
    });
  }

  async function newBuildAtLaunch(visit) {
    const folder = mkdtempSync(join(tmpdir(), 'glamberly-site-'));
    cpSync(site, folder, { recursive: true });
    let server = await serveSite({ folder });
    const { url, port } = server;
    const context = await browser.createBrowserContext();
    try {
      let game = await openGame(context, url);
      await workerReady(game.page);
      if (visit === 'second') {
        await game.page.close();
        game = await openGame(context, url);
      }
      const { page, lines } = game;
      assert.equal(await evaluateQuietly(page, '!!navigator.serviceWorker.controller'), true);
      const [old] = await cacheNames(page);
      await tapUntil(page, lines, centreOf('play_button'), 'scene level_screen');

      // A new build lands on the server while the child plays: its style sheet has changed (a new
      // name, the old one gone from the server), and so have its page and its worker.
      const oldStyle = readdirSync(folder).find((n) => /^page\.[0-9a-f]{12}\.css$/.test(n));
      const newStyle = 'page.0123456789ab.css';
      writeFileSync(join(folder, newStyle), readFileSync(join(folder, oldStyle), 'utf8') + '\n');
      for (const f of [oldStyle, oldStyle + '.br', oldStyle + '.gz']) rmSync(join(folder, f));
      const edit = (name, change) => {
        const text = readFileSync(join(folder, name), 'utf8');
        writeFileSync(join(folder, name), change(text.replaceAll(oldStyle, newStyle)));
        rmSync(join(folder, name + '.br'), { force: true });
        rmSync(join(folder, name + '.gz'), { force: true });
      };
      edit('sw.js', (text) => text.replace(/version: '[0-9a-f]+'/, "version: 'a1b2c3d4e5f6'"));
      const marked = '<meta name="build" content="new">\n<title>';
      edit('index.html', (text) => text.replace('<title>', marked));
      // The worker finds the build (as at a launch) and takes charge once it has cached it.
      const update = (version) =>
        evaluateQuietly(
          page,
          `navigator.serviceWorker.getRegistration().then(async (r) => {
            await r.update();
            const done = async () => (await caches.has('glamberly-${version}')) && !r.installing &&
              !r.waiting && r.active.state === 'activated';
            for (let i = 0; i < 200 && !(await done()); ++i) {
              await new Promise((ok) => setTimeout(ok, 50));
            }
            return done();
          })`,
        );
      assert.equal(await update('a1b2c3d4e5f6'), true, 'the new build is cached and in charge');

      // With the network gone too, the game goes on with its own build: no reload, its files at
      // hand, the menu answering.
      await server.close();
      server = null;
      await evaluateQuietly(page, 'window.stillThisGame = true');
      await page.keyboard.press('Escape');
      await waitForEvent(lines, 'scene HelloWorld', 1);
      assert.equal(await evaluateQuietly(page, 'window.stillThisGame'), true);
      const style = `fetch('${oldStyle}').then((r) => r.status)`;
      assert.equal(await evaluateQuietly(page, style), 200, 'the running build keeps its files');

      // The next launch, offline, opens the new build; the old one is kept for games still open.
      const relaunched = [];
      page.on('console', (m) => relaunched.push(m.text()));
      await page.reload();
      await waitForLine(relaunched, /^first frame \d+ drawn at /, 30000);
      const build = 'document.querySelector("meta[name=build]")?.content';
      assert.equal(await evaluateQuietly(page, build), 'new');
      assert.deepEqual(await cacheNames(page), [old, 'glamberly-a1b2c3d4e5f6']);

      // One more build: the oldest goes.
      server = await serveSite({ port, folder });
      edit('sw.js', (text) => text.replace(/version: '[0-9a-f]+'/, "version: 'f6e5d4c3b2a1'"));
      assert.equal(await update('f6e5d4c3b2a1'), true);
      const kept = await cacheNames(page);
      assert.deepEqual(kept, ['glamberly-a1b2c3d4e5f6', 'glamberly-f6e5d4c3b2a1']);
    } finally {
      await context.close();
      await server?.close();
      rmSync(folder, { recursive: true, force: true });
    }
  }
});

// The browser build's budgets, measured in this machine's headless Chromium: the main menu's
// first frame after navigation start (median of several fresh loads), and the whole download
// gzipped. A benchmark, not a test: it prints its figures, and exits 1 when a median is over.
//
//   node tests/web/budget.mjs [LOADS]        (after bash scripts/web.sh --build)
import { downloadSizes, launchBrowser, openGame, serveSite } from './harness.mjs';

const FIRST_FRAME_MS = 1500;
const DOWNLOAD_BYTES = 6e6; // 6 MB
const loads = Number(process.argv[2] || 7);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serveSite();
const browser = await launchBrowser();
const firsts = [];
const phases = [];
try {
  for (let i = 0; i < loads; ++i) {
    const { page } = await openGame(browser, server.url);
    const t = await page.evaluate(() => {
      // The files by their names without the content hash the site gives them.
      const entry = (suffix) =>
        performance
          .getEntriesByType('resource')
          .find((e) => e.name.replace(/\.[0-9a-f]{12}(?=\.[^./]+$)/, '').endsWith(suffix));
      return {
        first: window.glamberlyTimes.firstFrame,
        wasm: entry('glamberly.wasm')?.responseEnd,
        data: entry('glamberly.data')?.responseEnd,
      };
    });
    firsts.push(t.first);
    phases.push(t);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}

const sizes = downloadSizes();
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
for (const [name, bytes] of Object.entries(sizes)) console.log(`${name}: ${bytes} bytes as served`);
console.log(`whole download: ${(total / 1e6).toFixed(2)} MB as served (budget 6 MB)`);
console.log(
  `first frame after navigation start: median ${median(firsts).toFixed(0)} ms of ${loads} loads ` +
    `(${firsts.map((f) => f.toFixed(0)).join(', ')}; budget ${FIRST_FRAME_MS} ms); ` +
    `wasm fetched by ${median(phases.map((p) => p.wasm)).toFixed(0)} ms, ` +
    `assets by ${median(phases.map((p) => p.data)).toFixed(0)} ms`,
);
process.exitCode = median(firsts) <= FIRST_FRAME_MS && total <= DOWNLOAD_BYTES ? 0 : 1;

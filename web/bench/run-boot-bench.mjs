// The boot benchmark: generated shop logs of 10,000 and 100,000 events are
// stored in the page's SQLite store (and in IndexedDB, the phones' store),
// then the page times open + load + replay in Debian's Chromium and reports
// events per second and the product cache's rebuild. Then the real page
// boots over the biggest SQLite log: time to its first usable frame, and
// full draws of the home and settings pages (median and 95th percentile).
// It reports figures; it never fails on time.
//
//   node web/bench/run-boot-bench.mjs [--runs N] [--seed S] [--sizes 10000,100000]
//                                     [--stores sqlite,indexeddb] [--loggen PATH]
//
// Builds its own Release generator in build/web-bench (cmake) unless --loggen
// names one, writes the logs there, and expects the page built (scripts/build wasm web).
import { arg, chromiumVersion, fillStore, generator, logOf, median, p95, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const runs = Number(arg('--runs', 3));
const seed = arg('--seed', '20240601');
const sizes = arg('--sizes', '10000,100000').split(',').map(Number);
const stores = arg('--stores', 'sqlite,indexeddb').split(',');
const port = 4782;
const DRAWS = 40;

// The real page over the store the boot runs filled: boot to its first usable
// frame, sign in, then draw home and settings again and again.
async function timeShell(page, base) {
  await page.goto(`${base}/harness/bench.html`);
  await prepareOwner(page);
  const boots = [];
  for (let r = 0; r < runs; r++) {
    await page.goto(`${base}/`);
    await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 120000 });
    boots.push(await page.evaluate(() => performance.getEntriesByName('qorvana-ready')[0].startTime));
  }
  await signInAsOwner(page);
  // A click on a navigation button draws the whole page before it returns.
  const draws = await page.evaluate((n) => {
    const times = { home: [], setup: [] };
    for (let i = 0; i < n; i++) {
      for (const key of ['setup', 'home']) {
        const t = performance.now();
        document.querySelector(`.nav[data-go=${key}]`).click();
        times[key].push(performance.now() - t);
      }
    }
    return times;
  }, DRAWS);
  return { boot_ms: median(boots), home: draws.home, setup: draws.setup };
}

async function main() {
  const loggen = generator();
  const files = sizes.map((n) => [n, logOf(loggen, seed, n)]);
  const browser = await startBrowser(port);
  const rows = [];
  let shell;
  try {
    const page = browser.page;
    const url = `http://127.0.0.1:${port}/harness/bench.html`;
    for (const kind of stores) {
      for (const [events, file] of files) {
        say(`store ${events} events in the page's ${kind} store`);
        const stored = await fillStore(page, url, file, kind);
        const samples = [];
        for (let r = 0; r < runs; r++) {
          // A fresh page each time: a new worker, core and connection, as at boot.
          await page.goto(url);
          await page.waitForFunction(() => document.body.dataset.ready === 'yes');
          samples.push(await page.evaluate(([n, k]) => window.bench.timeBoot(n, k), [stored, kind]));
        }
        const pick = (k) => median(samples.map((s) => s[k]));
        rows.push({ kind, events: stored, open_ms: pick('open_ms'), load_ms: pick('load_ms'), replay_ms: pick('replay_ms'),
          total_ms: pick('total_ms'), products: samples[0].products, product_cache_ms: pick('product_cache_ms') });
      }
    }
    if (stores.includes('sqlite')) {
      say(`the page over the ${sizes.at(-1)}-event SQLite store`);
      // The SQLite store was filled before IndexedDB; fill it again when it was not the last.
      if (stores.at(-1) !== 'sqlite') await fillStore(page, url, files.at(-1)[1], 'sqlite');
      shell = await timeShell(page, `http://127.0.0.1:${port}`);
    }
  } finally {
    await browser.close();
  }
  console.log(`boot in Chromium (${chromiumVersion()}), median of ${runs}: open + load + replay`);
  console.log('store      events   open ms  load ms  replay ms  total ms  events/s  products  cache ms');
  const f = (x, w, d = 0) => x.toFixed(d).padStart(w);
  for (const r of rows) {
    console.log(`${r.kind.padEnd(9)} ${String(r.events).padStart(7)} ${f(r.open_ms, 9)} ${f(r.load_ms, 8)} ${f(r.replay_ms, 10)} ${f(r.total_ms, 9)} ${f(r.events / (r.total_ms / 1000), 9)} ${String(r.products).padStart(9)} ${f(r.product_cache_ms, 9, 1)}`);
  }
  if (shell) {
    console.log(`the page: first usable frame ${f(shell.boot_ms, 0)} ms (median of ${runs})`);
    for (const key of ['home', 'setup'])
      console.log(`full draw of ${key.padEnd(5)}: median ${f(median(shell[key]), 0, 2)} ms, 95th percentile ${f(p95(shell[key]), 0, 2)} ms (${DRAWS} draws)`);
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});

// The till benchmark: a big shop's log (20,000 products typed in, 100,000
// events) stored in the page's SQLite store, the real page booted over it
// in Debian's Chromium and signed in as the owner, the sale screen open.
// Then, timed in the page from the action to the frame that shows its
// result painted:
//   a keystroke in the scan box   until the tiles it filters are painted,
//   a scan (Enter on a barcode)   until the cart's new line is painted,
//   exact cash on a 5-line sale   until the receipt is painted (the store's
//                                 write included),
//   the first typed sentences     until the cart's new line is painted.
// It reports medians and 95th percentiles, the core calls each action makes
// (nothing catalogue-sized should cross per keystroke), and, from further
// passes under Chromium's CPU profiler and its tracing, the costliest
// functions and kinds of work (style, layout, paint …) of each. It never
// fails on time.
//
//   node web/bench/run-till-bench.mjs [--keys N] [--sales N] [--seed S] [--events N]
//                                     [--products N] [--loggen PATH] [--no-profile] [--port P]
//
// Expects the page built (scripts/build wasm web); builds its own Release
// generator in build/web-bench unless --loggen names one.
import { sourceMaps, topCosts } from './profile-top.mjs';
import { rasterMs, selfTimes, startTrace } from './trace-top.mjs';
import { arg, chromiumVersion, fillStore, generator, logOf, median, p95, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const keys = Number(arg('--keys', 30));
const sales = Number(arg('--sales', 15));
const seed = arg('--seed', '20240601');
const events = Number(arg('--events', 100000));
const products = Number(arg('--products', 20000));
const port = Number(arg('--port', 4783));
const base = `http://127.0.0.1:${port}`;
const LINES = 5;
const LETTERS = 5;
const RECORDED_SALES = 5;
const TOP = 8;
// A cashier's first keystroke comes a moment after the till shows.
const SETTLE_MS = 3000;
const SENTENCES = 3;

// Frames start as soon as there is something to draw, not on a 60 Hz clock,
// so a measure is the page's work, not its wait for the next vsync.
const UNTHROTTLED = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

async function openTill(page, log) {
  say(`store the log in the page's SQLite store`);
  const stored = await fillStore(page, `${base}/harness/bench.html`, log, 'sqlite');
  await prepareOwner(page);
  say('boot the page over it');
  await page.goto(`${base}/harness/shop.html`);
  await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 300000 });
  await signInAsOwner(page);
  await page.click('.nav[data-go=sell]');
  await page.waitForSelector('#scan');
  await page.addScriptTag({ url: `${base}/harness/till.js`, type: 'module' });
  await page.waitForFunction(() => window.till);
  return { stored, products: await page.evaluate(() => window.qvApp.model.products.length) };
}

// What the shop's sales scan: LINES codes a sale, round the sellable ones.
const saleCodes = (codes, sale) => Array.from({ length: LINES }, (_, i) => codes[(sale * LINES + i) % codes.length]);

async function measure(page, codes) {
  const words = Math.ceil((keys + 1) / LETTERS);
  const typed = await page.evaluate(([n, letters]) => window.till.keystrokes(window.till.typedNames(n, letters)), [words, LETTERS]);
  const scans = [];
  const pays = [];
  for (let s = 0; s < sales; s++) {
    const sale = await page.evaluate((c) => window.till.sale(c), saleCodes(codes, s));
    scans.push(...sale.scans);
    pays.push(sale.pay);
  }
  const idle = await page.evaluate((n) => window.till.idleFrames(n), keys);
  return { first: typed.first, keystroke: typed.times.slice(0, keys), scan: scans.map((s) => s.enter), digits: scans.map((s) => s.digits_ms), pay: pays, idle };
}

// The core calls of one keystroke, one scan and one payment.
async function coreCalls(page, codes) {
  return page.evaluate(async (sale) => {
    const t = window.till;
    const name = t.typedNames(1, 3)[0];
    const keystroke = await t.calls(() => t.type(name));
    for (const code of sale.slice(1)) await t.scan(code);
    await t.type(sale[0]);
    const scan = await t.calls(() => t.enter());
    const pay = await t.calls(() => t.pay());
    await t.newInvoice();
    return { keystroke, scan, pay };
  }, saleCodes(codes, 0));
}

// The actions again, each one recorded alone (`record` starts a recording
// and returns its end), so that only the measured part is in it.
async function recordEach(page, codes, record) {
  const taken = { keystroke: [], scan: [], pay: [] };
  const recorded = async (kind, action) => {
    const end = await record();
    await action();
    taken[kind].push(await end());
  };
  for (const word of await page.evaluate(([n, letters]) => window.till.typedNames(n, letters), [Math.ceil(keys / LETTERS), LETTERS])) {
    for (let n = 1; n <= word.length; n++) await recorded('keystroke', () => page.evaluate((w) => window.till.type(w), word.slice(0, n)));
    await page.evaluate(() => window.till.type(''));
  }
  for (let s = 0; s < RECORDED_SALES; s++) {
    for (const code of saleCodes(codes, s)) {
      await page.evaluate((c) => window.till.type(c), code);
      await recorded('scan', () => page.evaluate(() => window.till.enter()));
    }
    await recorded('pay', () => page.evaluate(() => window.till.pay()));
    await page.evaluate(() => window.till.newInvoice());
  }
  return taken;
}

// Where the time goes: the JavaScript functions (CPU profiler) and the
// main thread's kinds of work (trace), costliest first.
async function profile(page, codes) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const profiles = await recordEach(page, codes, async () => {
    await cdp.send('Profiler.start');
    return async () => (await cdp.send('Profiler.stop')).profile;
  });
  await cdp.send('Profiler.disable');
  const traces = await recordEach(page, codes, () => startTrace(cdp));
  await cdp.detach();
  const maps = await sourceMaps(Object.values(profiles).flat());
  return Object.fromEntries(
    Object.entries(profiles).map(([kind, taken]) => [kind, { count: taken.length, ...topCosts(taken, maps, TOP), work: selfTimes(traces[kind]).slice(0, TOP), raster: rasterMs(traces[kind]) }]),
  );
}

const f = (x, w, d = 1) => x.toFixed(d).padStart(w);

function report(shop, times, calls, costs) {
  console.log(`the till in Chromium (${chromiumVersion()}), ${shop.products} products, ${shop.stored} events in the SQLite store`);
  console.log('timed from the action to the end of the frame that shows it (a task posted from requestAnimationFrame), vsync off');
  console.log('measure                               n  median ms  p95 ms  script ms  frame ms  aim ms');
  const rows = [
    ['keystroke in #scan -> tiles', times.keystroke, '16'],
    ['scan: barcode + Enter -> cart line', times.scan, '50'],
    [`exact cash, ${LINES} lines -> receipt`, times.pay, '100'],
    ['a frame with nothing to draw', times.idle, ''],
  ];
  for (const [label, xs, aim] of rows) {
    const at = (key) => median(xs.map((x) => x[key]));
    console.log(`${label.padEnd(36)} ${String(xs.length).padStart(3)} ${f(at('ms'), 10)} ${f(p95(xs.map((x) => x.ms)), 7)} ${f(at('script_ms'), 10)} ${f(at('frame_ms'), 9)} ${aim.padStart(7)}`);
  }
  console.log(`a scanner's digits before Enter, each drawn, summed: median ${f(median(times.digits), 0)} ms, 95th percentile ${f(p95(times.digits), 0)} ms`);
  console.log(`first keystroke after boot: ${f(times.first.ms, 0)} ms (script ${f(times.first.script_ms, 0)} ms)`);
  const [first, ...later] = times.sentences;
  console.log(`first typed sentence: ${f(first.ms, 0)} ms (script ${f(first.script_ms, 0)} ms); the next ones: ${later.map((t) => f(t.ms, 0)).join(', ')} ms`);
  console.log('(script: until the last change to the page, the store\'s write included; frame: from the frame\'s start,');
  console.log(' its style, layout and paint; the rest is the wait for a frame to begin. Medians.)');
  for (const [kind, table] of Object.entries(calls)) {
    const list = Object.entries(table).map(([name, c]) => `${name} ×${c.calls} (${c.chars} chars)`).join(', ');
    console.log(`core calls of one ${kind}: ${list}`);
  }
  for (const [kind, top] of Object.entries(costs)) {
    console.log(`\nprofile of ${top.count} × ${kind}, ms summed over them`);
    console.log('  the main thread\'s work (trace, self time):');
    for (const [name, ms] of top.work) console.log(`  ${f(ms, 8)}  ${name}`);
    console.log(`  ${f(top.raster, 8)}  RasterTask on the raster threads`);
    console.log('  JavaScript, self time:');
    for (const [name, ms] of top.self) console.log(`  ${f(ms, 8)}  ${name}`);
    console.log('  JavaScript, total time:');
    for (const [name, ms] of top.total) console.log(`  ${f(ms, 8)}  ${name}`);
  }
}

async function main() {
  const log = logOf(generator(), seed, events, products);
  const browser = await startBrowser(port, UNTHROTTLED);
  try {
    const page = browser.page;
    const shop = await openTill(page, log);
    const codes = await page.evaluate((n) => window.till.sellableCodes(n), 5 * LINES);
    await page.waitForTimeout(SETTLE_MS);
    say(`time ${keys} keystrokes and ${sales} sales of ${LINES} scans`);
    const times = await measure(page, codes);
    const calls = await coreCalls(page, codes);
    let costs = {};
    if (!process.argv.includes('--no-profile')) {
      say('profile');
      costs = await profile(page, codes);
    }
    say(`time the first ${SENTENCES} typed sentences`);
    times.sentences = await page.evaluate((n) => window.till.sentences(n), SENTENCES);
    report(shop, times, calls, costs);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});

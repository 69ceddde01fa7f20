// The back screens' benchmark on the till benchmark's big shop (20,000
// products typed in, 100,000 events, the SQLite store): the real page booted
// over it and signed in as the owner, then timed in the page from the click
// (or the keystroke) to the end of the frame that shows its result:
//   the Ledger opened (its newest slice) from the home screen and from the
//   bank screen (a screen of few elements: the home screen of this shop
//   lists thousands of low-stock alerts, and taking them off the page is
//   part of the first figure), its next older slice and back to a newer one
//   (each a slice the page has not drawn yet),
//   the product list opened (from home and from the bank screen, as the
//   Ledger) and filtered by a typed word,
//   a product saved from its form (the store's write included),
//   a product's information sheet opened from the till,
//   the owner's home, today's summary and the reports opened from the bank
//   screen (the core answers their figures again after the first drawing,
//   so the first is reported apart).
// It reports the first time, medians and 95th percentiles beside each aim
// (50 ms; home and today's summary 100 ms, the reports 300 ms). It never
// fails on time. With --profile it then opens the Ledger again under
// Chromium's CPU profiler and its tracing, and counts the core calls of one
// opening, to show where the Ledger's time goes.
//
//   node web/bench/run-screens-bench.mjs [--runs N] [--seed S] [--events N] [--products N] [--loggen PATH] [--port P] [--profile]
//
// Expects the page built (scripts/build wasm web); builds its own Release
// generator in build/web-bench unless --loggen names one.
import { sourceMaps, topCosts } from './profile-top.mjs';
import { rasterMs, selfTimes, startTrace } from './trace-top.mjs';
import { arg, chromiumVersion, fillStore, generator, logOf, median, p95, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const runs = Number(arg('--runs', 10));
const seed = arg('--seed', '20240601');
const events = Number(arg('--events', 100000));
const products = Number(arg('--products', 20000));
const port = Number(arg('--port', 4789));
const base = `http://127.0.0.1:${port}`;
// As the till benchmark: frames start when there is something to draw.
const UNTHROTTLED = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

// In the page: the named action runs, then the time until its result shows
// and the frame after it has ended. Spelt out here whole, because the page's
// own rules allow no code made from text.
function timeAction(name) {
  const nav = (key) => document.querySelector(`.nav[data-go=${key}]`).click();
  const q = (s) => document.querySelector(s);
  const ACTIONS = {
    home: [() => nav('home'), () => true],
    bank: [() => nav('bank'), () => true],
    acct: [() => (nav('setup'), q('[data-a=modeSet][data-mode=acct]').click()), () => true],
    ledger: [() => nav('ledger'), () => q('[data-testid=ledger-row]')],
    older: [() => [...document.querySelectorAll('[data-a=ledgerSlice]')].at(-1).click(), () => q('[data-testid=ledger-row]')],
    newer: [() => q('[data-a=ledgerSlice]').click(), () => q('[data-testid=ledger-row]')],
    products: [() => nav('products'), () => q('[data-testid=product-row]')],
    filter: [
      () => {
        const f = document.getElementById('p-find');
        f.value = f.value === 'صنف' ? 'منتج' : 'صنف';
        f.dispatchEvent(new Event('input', { bubbles: true }));
      },
      () => q('[data-testid=product-list]'),
    ],
    edit: [() => (nav('products'), q('[data-a=editProduct]').click()), () => q('[data-testid=product-form]')],
    save: [
      () => {
        document.getElementById('toast').textContent = '';
        document.getElementById('p-price').value = String(10 + Math.floor(Math.random() * 90));
        q('[data-a=addProduct]').click();
      },
      // The toast says it is sealed once the store has it.
      () => !window.qvApp.model.saving && document.getElementById('toast').textContent !== '',
    ],
    sell: [() => nav('sell'), () => q('[data-a=info]')],
    ownerHome: [() => nav('home'), () => q('[data-testid=home-figures]')],
    today: [() => nav('today'), () => q('[data-testid=today]')],
    reports: [() => nav('reports'), () => q('[data-testid=figures]')],
    sheet: [() => q('[data-a=info]').click(), () => q('.sheet')],
  };
  const [act, ready] = ACTIONS[name];
  const until = () =>
    new Promise((resolve, reject) => {
      const started = performance.now();
      const look = () => (ready() ? resolve() : performance.now() - started > 30000 ? reject(new Error(`never: ${name}`)) : requestAnimationFrame(look));
      look();
    });
  const frameEnd = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  return (async () => {
    const t0 = performance.now();
    act();
    await until();
    await frameEnd();
    return performance.now() - t0;
  })();
}

async function measure(page, label, name, before, aim = 50) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    if (before) await page.evaluate(timeAction, before);
    times.push(await page.evaluate(timeAction, name));
  }
  return { label, times, aim };
}

const TOP = 10;

// The core calls of one action: each call's count and the characters of its answers.
function countCalls(name) {
  const core = window.qvApp.core;
  const call = core.call;
  const seen = {};
  core.call = (callName, args) => {
    const answer = call.call(core, callName, args);
    const entry = (seen[callName] ??= { calls: 0, chars: 0 });
    entry.calls += 1;
    entry.chars += JSON.stringify(answer).length;
    return answer;
  };
  return window.qvBenchAction(name).finally(() => (core.call = call)).then(() => seen);
}

// `runs` openings of the Ledger (from the home screen) under `start`, whose
// result ends the recording and hands it back.
async function recorded(page, start) {
  const taken = [];
  for (let i = 0; i < runs; i++) {
    await page.evaluate(timeAction, 'home');
    const end = await start();
    await page.evaluate(timeAction, 'ledger');
    taken.push(await end());
  }
  return taken;
}

async function profileLedger(page) {
  await page.evaluate(timeAction, 'home');
  await page.evaluate(`window.qvBenchAction = ${timeAction.toString()}`);
  const calls = await page.evaluate(countCalls, 'ledger');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const profiles = await recorded(page, async () => {
    await cdp.send('Profiler.start');
    return async () => (await cdp.send('Profiler.stop')).profile;
  });
  await cdp.send('Profiler.disable');
  const traces = await recorded(page, () => startTrace(cdp));
  await cdp.detach();
  return { calls, ...topCosts(profiles, await sourceMaps(profiles), TOP), work: selfTimes(traces).slice(0, TOP), raster: rasterMs(traces) };
}

function reportProfile({ calls, work, raster, self, total }) {
  const f = (x) => x.toFixed(1).padStart(8);
  console.log(`\ncore calls of one Ledger opening: ${Object.entries(calls).map(([name, c]) => `${name} ×${c.calls} (${c.chars} chars)`).join(', ')}`);
  console.log(`profile of ${runs} Ledger openings, ms summed over them`);
  console.log("  the main thread's work (trace, self time):");
  for (const [name, ms] of work) console.log(`  ${f(ms)}  ${name}`);
  console.log(`  ${f(raster)}  RasterTask on the raster threads`);
  console.log('  JavaScript, self time:');
  for (const [name, ms] of self) console.log(`  ${f(ms)}  ${name}`);
  console.log('  JavaScript, total time:');
  for (const [name, ms] of total) console.log(`  ${f(ms)}  ${name}`);
}

async function main() {
  const log = logOf(generator(), seed, events, products);
  const browser = await startBrowser(port, UNTHROTTLED);
  const rows = [];
  let held = 0;
  let ledgerCosts;
  try {
    const { page } = browser;
    say(`store the log in the page's SQLite store`);
    await fillStore(page, `${base}/harness/bench.html`, log, 'sqlite');
    await prepareOwner(page);
    say('boot the page over it');
    await page.goto(`${base}/harness/shop.html`);
    // A million events take minutes to open on these machines.
    await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 300000 + events });
    await signInAsOwner(page);
    held = await page.evaluate(() => window.qvApp.model.ledger.count);
    // The accountant's sections show in the accountant's mode.
    await page.evaluate(timeAction, 'acct');
    say('the ledger, the product list, saving a product, the information sheet');
    rows.push(await measure(page, 'open the Ledger (newest slice)', 'ledger', 'home'));
    rows.push(await measure(page, 'open the Ledger from the bank screen', 'ledger', 'bank'));
    rows.push(await measure(page, 'the Ledger: next older slice', 'older'));
    rows.push(await measure(page, 'the Ledger: back to a newer slice', 'newer'));
    rows.push(await measure(page, 'open the product list', 'products', 'home'));
    rows.push(await measure(page, 'open the product list from the bank screen', 'products', 'bank'));
    rows.push(await measure(page, 'filter the list by a typed word', 'filter'));
    rows.push(await measure(page, 'save a product from its form', 'save', 'edit'));
    rows.push(await measure(page, "a product's information sheet", 'sheet', 'sell'));
    say("the owner's home, today's summary, the reports");
    rows.push(await measure(page, "the owner's home from the bank screen", 'ownerHome', 'bank', 100));
    rows.push(await measure(page, "today's summary from the bank screen", 'today', 'bank', 100));
    rows.push(await measure(page, 'the reports from the bank screen', 'reports', 'bank', 300));
    if (process.argv.includes('--profile')) {
      say('profile the Ledger');
      ledgerCosts = await profileLedger(page);
    }
  } finally {
    await browser.close();
  }
  const f = (x, w) => x.toFixed(1).padStart(w);
  console.log(`screens in Chromium (${chromiumVersion()}), ${products} products typed in, ${held} events in the SQLite store, vsync off`);
  console.log('timed from the action to the end of the frame that shows its result');
  console.log('measure                                    n  first ms  median ms  p95 ms  aim ms');
  for (const { label, times, aim } of rows)
    console.log(`${label.padEnd(40)} ${String(times.length).padStart(3)} ${f(times[0], 9)} ${f(median(times), 10)} ${f(p95(times), 7)} ${String(aim).padStart(7)}`);
  if (ledgerCosts) reportProfile(ledgerCosts);
}

await main();

// The back screens' benchmark on the till benchmark's big shop (20,000
// products typed in, 100,000 events, the SQLite store): the real page booted
// over it and signed in as the owner, then timed in the page from the click
// (or the keystroke) to the end of the frame that shows its result:
//   the Ledger opened (its newest slice) and its next older slice,
//   the product list opened and filtered by a typed word,
//   a product saved from its form (the store's write included),
//   a product's information sheet opened from the till.
// It reports medians and 95th percentiles beside the aim (50 ms). It never
// fails on time.
//
//   node web/bench/run-screens-bench.mjs [--runs N] [--seed S] [--events N] [--products N] [--loggen PATH]
//
// Expects the page built (scripts/build wasm web); builds its own Release
// generator in build/web-bench unless --loggen names one.
import { arg, chromiumVersion, fillStore, generator, logOf, median, p95, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const runs = Number(arg('--runs', 10));
const seed = arg('--seed', '20240601');
const events = Number(arg('--events', 100000));
const products = Number(arg('--products', 20000));
const port = 4789;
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
    acct: [() => (nav('setup'), q('[data-a=modeSet][data-mode=acct]').click()), () => true],
    ledger: [() => nav('ledger'), () => q('[data-testid=ledger-row]')],
    older: [() => [...document.querySelectorAll('[data-a=ledgerSlice]')].at(-1).click(), () => q('[data-testid=ledger-row]')],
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

async function measure(page, label, name, before) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    if (before) await page.evaluate(timeAction, before);
    times.push(await page.evaluate(timeAction, name));
  }
  return { label, times };
}

async function main() {
  const log = logOf(generator(), seed, events, products);
  const browser = await startBrowser(port, UNTHROTTLED);
  const rows = [];
  let held = 0;
  try {
    const { page } = browser;
    say(`store the log in the page's SQLite store`);
    await fillStore(page, `${base}/harness/bench.html`, log, 'sqlite');
    await prepareOwner(page);
    say('boot the page over it');
    await page.goto(`${base}/harness/shop.html`);
    await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 300000 });
    await signInAsOwner(page);
    held = await page.evaluate(() => window.qvApp.model.ledger.count);
    // The accountant's sections show in the accountant's mode.
    await page.evaluate(timeAction, 'acct');
    say('the ledger, the product list, saving a product, the information sheet');
    rows.push(await measure(page, 'open the Ledger (newest slice)', 'ledger', 'home'));
    rows.push(await measure(page, 'the Ledger: next older slice', 'older'));
    rows.push(await measure(page, 'open the product list', 'products', 'home'));
    rows.push(await measure(page, 'filter the list by a typed word', 'filter'));
    rows.push(await measure(page, 'save a product from its form', 'save', 'edit'));
    rows.push(await measure(page, "a product's information sheet", 'sheet', 'sell'));
  } finally {
    await browser.close();
  }
  const f = (x, w) => x.toFixed(1).padStart(w);
  console.log(`screens in Chromium (${chromiumVersion()}), ${products} products typed in, ${held} events in the SQLite store, vsync off`);
  console.log('timed from the action to the end of the frame that shows its result');
  console.log('measure                                    n  median ms  p95 ms  aim ms');
  for (const { label, times } of rows) console.log(`${label.padEnd(40)} ${String(times.length).padStart(3)} ${f(median(times), 10)} ${f(p95(times), 7)} ${'50'.padStart(7)}`);
}

await main();

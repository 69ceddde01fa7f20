// The backup benchmark: a generated shop of 100,000 events made into a
// password-locked backup, read back and restored into an empty store, in
// Debian's Chromium on the secure origin (WebCrypto, SQLite store) and on an
// insecure one as phones on the shop's Wi-Fi see the page (the cipher
// library, IndexedDB). Each phase is printed whole and then step by step
// (the core's list, UTF-8, the lock, Base64, parsing, the chain's replay in
// a fresh core, the store's append). It never fails on time.
//
//   node web/bench/run-backup-bench.mjs [--events N] [--seed S] [--loggen PATH]
//
// Expects the page built (scripts/build wasm web); builds its own Release
// generator in build/web-bench unless --loggen names one.
import { arg, chromiumVersion, generator, logOf, say, startBrowser } from './bench-steps.mjs';

const events = Number(arg('--events', 100000));
const seed = arg('--seed', '20240601');
const port = 4784;
// A name that is not localhost makes the origin insecure, as a phone's is.
const INSECURE_HOST = 'shop-phone.test';
const ORIGINS = [`http://127.0.0.1:${port}`, `http://${INSECURE_HOST}:${port}`];

async function main() {
  const file = logOf(generator(), seed, events);
  const browser = await startBrowser(port, [`--host-resolver-rules=MAP ${INSECURE_HOST} 127.0.0.1`]);
  const rows = [];
  try {
    const { page } = browser;
    for (const origin of ORIGINS) {
      say(`backup of ${events} events on ${origin}`);
      await page.goto(`${origin}/harness/bench.html`);
      await page.waitForFunction(() => document.body.dataset.ready === 'yes');
      await page.addScriptTag({ url: `${origin}/harness/backup-bench.js`, type: 'module' });
      await page.waitForFunction(() => window.backupBench);
      rows.push(await page.evaluate((f) => window.backupBench.run(`/logs/${f}`), file));
    }
  } finally {
    await browser.close();
  }
  console.log(`locked backup in Chromium (${chromiumVersion()}): make, read (chain checked), restore into an empty store`);
  console.log('lock        store       events     MB   make ms   read ms  restore ms');
  for (const r of rows) {
    const n = (x, w, d = 0) => x.toFixed(d).padStart(w);
    console.log(`${r.lock.padEnd(11)} ${r.store.padEnd(10)} ${n(r.events, 7)} ${n(r.mb, 6, 1)} ${n(r.make_ms, 9)} ${n(r.read_ms, 9)} ${n(r.restore_ms, 11)}`);
  }
  console.log('steps in ms (PBKDF2 alone is the key of an empty seal)');
  for (const r of rows) {
    console.log(`${r.lock}, ${r.store}: PBKDF2 alone ${r.pbkdf2_ms.toFixed(0)}`);
    for (const [phase, steps] of Object.entries(r.steps)) {
      console.log(`  ${phase.padEnd(8)} ${Object.entries(steps).map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(' · ')}`);
    }
  }
}

await main();

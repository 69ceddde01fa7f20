// The import benchmark: an .xlsx of 20,000 items with opening stock, written
// by a real spreadsheet writer (openpyxl), brought into an empty shop on the
// page's SQLite store in Debian's Chromium. Timed from the press of "Read
// and check" until the check shows, and from "Enter N operations" until the
// entered message says so (every event stored). It reports the two and their
// sum; it never fails on time.
//
//   node web/bench/run-import-bench.mjs [--items N] [--port P]
//
// Expects the page built (scripts/build wasm web).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { arg, chromiumVersion, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const items = Number(arg('--items', 20000));
const port = Number(arg('--port', 4786));
const base = `http://127.0.0.1:${port}`;

const folder = mkdtempSync(path.join(tmpdir(), 'qorvana-import-'));
say(`write ${items} items with openpyxl`);
execFileSync('/usr/bin/python3', [path.join(here, '..', 'tests', 'fixtures', 'import', 'make-sheets.py'), folder, '--items', String(items)], { stdio: ['ignore', 2, 2] });
const sheet = path.join(folder, `items-${items}.xlsx`);

const { page, close } = await startBrowser(port);
try {
  await page.goto(`${base}/harness/shop.html`);
  await prepareOwner(page);
  await page.goto(`${base}/harness/shop.html`);
  await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 300000 });
  await signInAsOwner(page);
  const store = await page.evaluate(() => {
    const app = window.qvApp;
    app.model.settings.mode = 'acct';
    app.model.section = 'migrate';
    app.draw();
    return app.model.ledger.store.kind;
  });
  await page.waitForSelector('#mg-file');
  await page.setInputFiles('#mg-file', sheet);

  say('read and check');
  const t0 = Date.now();
  await page.click('[data-testid=mg-read]');
  await page.waitForSelector('[data-testid=mg-check]', { timeout: 300000 });
  const read = Date.now() - t0;
  const fresh = await page.textContent('[data-testid=mg-fresh]');

  say(`enter ${fresh} operations`);
  const t1 = Date.now();
  await page.click('[data-testid=mg-enter]');
  await page.waitForFunction(() => /^دخل \d+/.test(document.getElementById('toast')?.textContent ?? ''), null, { timeout: 600000, polling: 50 });
  const enter = Date.now() - t1;
  const said = await page.textContent('#toast');
  const stored = await page.evaluate(() => window.qvApp.model.ledger.count);

  console.log(`import of ${items} items with stock (${chromiumVersion()}, store ${store})`);
  console.log(`  read and check  ${(read / 1000).toFixed(1)} s  (${fresh} new operations)`);
  console.log(`  enter           ${(enter / 1000).toFixed(1)} s  (${said}; ${stored} events in the store)`);
  console.log(`  end to end      ${((read + enter) / 1000).toFixed(1)} s  (aim: under 20 s)`);
} finally {
  await close();
  rmSync(folder, { recursive: true, force: true });
}

// The boot benchmark: generated shop logs of 10,000 and 100,000 events are
// stored in the page's SQLite store (and in IndexedDB, the phones' store),
// then the page times open + load + replay in Debian's Chromium and reports
// events per second. It reports figures; it never fails on time.
//
//   node web/bench/run-boot-bench.mjs [--runs N] [--seed S] [--sizes 10000,100000]
//                                     [--stores sqlite,indexeddb] [--loggen PATH]
//
// Builds its own Release generator in build/web-bench (cmake) unless --loggen
// names one, writes the logs there, and expects the page built (scripts/build wasm web).
import { chromium } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..');
const tree = path.join(root, 'build', 'web-bench');
const logs = path.join(tree, 'logs');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const runs = Number(arg('--runs', 3));
const seed = arg('--seed', '20240601');
const sizes = arg('--sizes', '10000,100000').split(',').map(Number);
const stores = arg('--stores', 'sqlite,indexeddb').split(',');
const port = 4782;
const say = (text) => process.stderr.write(`== ${text}\n`);

function generator() {
  if (arg('--loggen')) return path.resolve(arg('--loggen'));
  if (!existsSync(path.join(tree, 'build.ninja'))) {
    execFileSync('cmake', ['-S', root, '-B', tree, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release'], { stdio: ['ignore', 2, 2] });
  }
  execFileSync('cmake', ['--build', tree, '--target', 'qorvana-loggen'], { stdio: ['ignore', 2, 2] });
  return path.join(tree, 'bench', 'qorvana-loggen');
}

function logOf(loggen, events) {
  mkdirSync(logs, { recursive: true });
  const file = path.join(logs, `shop-${seed}-${events}.jsonl`);
  if (!existsSync(file) || statSync(loggen).mtimeMs > statSync(file).mtimeMs) {
    say(`generate ${events} events`);
    execFileSync(loggen, ['--events', String(events), '--seed', seed, '--out', file], { stdio: ['ignore', 2, 2] });
  }
  return path.basename(file);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const loggen = generator();
  const files = sizes.map((n) => [n, logOf(loggen, n)]);
  const server = spawn('node', [path.join(root, 'web', 'serve.mjs'), '--port', String(port), '--logs', logs], { stdio: 'ignore' });
  const profile = mkdtempSync(path.join(tmpdir(), 'qorvana-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const rows = [];
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const url = `http://127.0.0.1:${port}/harness/bench.html`;
    for (const kind of stores) {
      for (const [events, file] of files) {
        await page.goto(url);
        await page.waitForFunction(() => document.body.dataset.ready === 'yes');
        say(`store ${events} events in the page's ${kind} store`);
        const stored = await page.evaluate(([f, k]) => window.bench.fill(`/logs/${f}`, k), [file, kind]);
        const samples = [];
        for (let r = 0; r < runs; r++) {
          // A fresh page each time: a new worker, core and connection, as at boot.
          await page.goto(url);
          await page.waitForFunction(() => document.body.dataset.ready === 'yes');
          samples.push(await page.evaluate(([n, k]) => window.bench.timeBoot(n, k), [stored, kind]));
        }
        const pick = (k) => median(samples.map((s) => s[k]));
        rows.push({ kind, events: stored, open_ms: pick('open_ms'), load_ms: pick('load_ms'), replay_ms: pick('replay_ms'), total_ms: pick('total_ms') });
      }
    }
  } finally {
    await context.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`boot in Chromium (${await chromiumVersion()}), median of ${runs}: open + load + replay`);
  console.log('store      events   open ms  load ms  replay ms  total ms  events/s');
  for (const r of rows) {
    const f = (x, w) => x.toFixed(0).padStart(w);
    console.log(`${r.kind.padEnd(9)} ${String(r.events).padStart(7)} ${f(r.open_ms, 9)} ${f(r.load_ms, 8)} ${f(r.replay_ms, 10)} ${f(r.total_ms, 9)} ${f(r.events / (r.total_ms / 1000), 9)}`);
  }
}

async function chromiumVersion() {
  return execFileSync('/usr/bin/chromium', ['--version'], { encoding: 'utf8' }).trim();
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});

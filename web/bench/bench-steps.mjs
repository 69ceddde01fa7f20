// The steps the page's benchmarks share: the Release log generator and the
// logs it writes, the server and Debian's Chromium, the owner account a
// device keeps, and the figures reported (median and 95th percentile).
import { chromium } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { pbkdf2Sync, randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const tree = path.join(root, 'build', 'web-bench');
export const logs = path.join(tree, 'logs');

export const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
export const say = (text) => process.stderr.write(`== ${text}\n`);

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
export const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * 0.95))];

// The generator --loggen names, or a Release one built in build/web-bench.
export function generator() {
  if (arg('--loggen')) return path.resolve(arg('--loggen'));
  if (!existsSync(path.join(tree, 'build.ninja'))) {
    execFileSync('cmake', ['-S', root, '-B', tree, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release'], { stdio: ['ignore', 2, 2] });
  }
  execFileSync('cmake', ['--build', tree, '--target', 'qorvana-loggen'], { stdio: ['ignore', 2, 2] });
  return path.join(tree, 'bench', 'qorvana-loggen');
}

// The log of `events` events (and `products` typed in first, when asked),
// written again only when the generator is newer; its name under /logs/.
export function logOf(loggen, seed, events, products = 0) {
  mkdirSync(logs, { recursive: true });
  const file = path.join(logs, products ? `shop-${seed}-${events}-p${products}.jsonl` : `shop-${seed}-${events}.jsonl`);
  if (!existsSync(file) || statSync(loggen).mtimeMs > statSync(file).mtimeMs) {
    say(`generate ${events} events${products ? `, ${products} products typed in first` : ''}`);
    const extra = products ? ['--products', String(products)] : [];
    execFileSync(loggen, ['--events', String(events), '--seed', seed, ...extra, '--out', file], { stdio: ['ignore', 2, 2] });
  }
  return path.basename(file);
}

// The page's server over the logs, and a fresh Chromium profile; `flags`
// go to Chromium beside the quiet defaults. close() ends both.
export async function startBrowser(port, flags = []) {
  const server = spawn('node', [path.join(root, 'web', 'serve.mjs'), '--port', String(port), '--logs', logs], { stdio: 'ignore' });
  const profile = mkdtempSync(path.join(tmpdir(), 'qorvana-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', ...flags],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  // A page that fails says why here rather than only timing out.
  page.on('pageerror', (e) => say(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && say(`page console: ${m.text()}`));
  page.on('crash', () => say('the page crashed'));
  const close = async () => {
    await context.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  };
  return { page, close };
}

// The boot bench page over `url`: `logName` stored in its `kind` store.
export async function fillStore(page, url, logName, kind) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === 'yes');
  return page.evaluate(([f, k]) => window.bench.fill(`/logs/${f}`, k), [logName, kind]);
}

const OWNER_PASSWORD = 'bench2026pass';

// An owner account as a device keeps it, put in place from any page of the
// origin, so the page can be signed in to.
export async function prepareOwner(page) {
  const salt = randomBytes(16);
  const hash = pbkdf2Sync(OWNER_PASSWORD.normalize('NFC'), salt, 210000, 32, 'sha256').toString('hex');
  const settings = { ownerUser: 'owner', pwHash: `pbkdf2$210000$${salt.toString('hex')}$${hash}`, trade: 'grocery' };
  await page.evaluate((s) => localStorage.setItem('qv.settings', JSON.stringify(s)), settings);
}

export async function signInAsOwner(page) {
  await page.fill('#ouser', 'owner');
  await page.fill('#opass', OWNER_PASSWORD);
  await page.click('[data-a=loginAdmin]');
  await page.waitForSelector('.frame');
}

export function chromiumVersion() {
  return execFileSync('/usr/bin/chromium', ['--version'], { encoding: 'utf8' }).trim();
}

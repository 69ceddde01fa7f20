// Builds the page's file set into build/web/dist: index.html (its style
// inlined), app.js (the core's wasm embedded), store-worker.js, sqlite3.wasm,
// zxing_reader.wasm (the camera's barcode reader), mark.webp and the font files. The test pages and the benchmarks' page parts go
// to build/web/harness beside it.
//
//   node build.mjs [--core PATH] [--out DIR]   PATH: the wasm build's
//   qorvana-core.js; DIR: another folder than build/web (a second build
//   beside one that is in use)
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildStyle, inlineStyle } from './style-build.mjs';
import { writeForeignDb, writeHostileDb } from './tests/harness/foreign-db.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..');
const outArg = process.argv.indexOf('--out');
const out = outArg > 0 ? path.resolve(process.argv[outArg + 1]) : path.join(root, 'build', 'web');
const dist = path.join(out, 'dist');
const harness = path.join(out, 'harness');
const coreArg = process.argv.indexOf('--core');
const core = coreArg > 0 ? path.resolve(process.argv[coreArg + 1])
  : path.join(root, 'build', 'wasm', 'api', 'qorvana-core.js');
const sqliteDir = path.join(here, 'node_modules', '@sqlite.org', 'sqlite-wasm', 'sqlite-wasm', 'jswasm');

// This build's version: served as version.json in the update feed's form and
// built into the page, so both always say the same.
const release = JSON.parse(await readFile(path.join(here, 'release.json'), 'utf8'));

const common = {
  bundle: true,
  format: 'esm',
  target: 'es2022',
  platform: 'browser',
  sourcemap: 'linked',
  minify: true,
  logLevel: 'warning',
  alias: { 'qorvana-core-wasm': core, 'sqlite3-wasm-module': path.join(sqliteDir, 'sqlite3.mjs') },
  // The core's loader names Node's modules on a path the page never takes.
  external: ['fs', 'path'],
  define: { QORVANA_VERSION: JSON.stringify(release.version), QORVANA_RELEASE_DATE: JSON.stringify(release.date) },
};

await rm(out, { recursive: true, force: true });
await mkdir(dist, { recursive: true });
await mkdir(harness, { recursive: true });
await build({
  ...common,
  entryPoints: { app: path.join(here, 'ui', 'app.ts'), 'store-worker': path.join(here, 'store', 'store-worker.ts') },
  outdir: dist,
});
const css = await buildStyle(here, dist);
const page = await readFile(path.join(here, 'ui', 'index.html'), 'utf8');
await writeFile(path.join(dist, 'index.html'), inlineStyle(page, css, 'index.html'));
for (const file of ['mark.webp', 'guide.html', 'guide-mode.js']) await copyFile(path.join(here, 'ui', file), path.join(dist, file));
await copyFile(path.join(sqliteDir, 'sqlite3.wasm'), path.join(dist, 'sqlite3.wasm'));
// Loaded beside app.js on first camera use, never from the library's CDN.
await copyFile(path.join(here, 'node_modules', 'zxing-wasm', 'dist', 'reader', 'zxing_reader.wasm'), path.join(dist, 'zxing_reader.wasm'));
await writeFile(path.join(dist, 'version.json'), JSON.stringify({ version: release.version, date: release.date, ledger: 1, notes: '', history: [] }));

await build({
  ...common,
  minify: false,
  entryPoints: {
    harness: path.join(here, 'tests', 'harness', 'harness.ts'),
    gallery: path.join(here, 'tests', 'harness', 'gallery.ts'),
    bench: path.join(here, 'bench', 'boot-bench.ts'),
    till: path.join(here, 'bench', 'till-bench.ts'),
    'backup-bench': path.join(here, 'bench', 'backup-bench.ts'),
    shop: path.join(here, 'tests', 'harness', 'shop.ts'),
    'store-worker': path.join(here, 'store', 'store-worker.ts'),
  },
  outdir: harness,
});
// shop.html: the page itself, its App reachable by tests. Its worker, SQLite
// and the barcode reader sit beside its script; fonts and the mark come from
// the page's own.
await copyFile(path.join(sqliteDir, 'sqlite3.wasm'), path.join(harness, 'sqlite3.wasm'));
await copyFile(path.join(here, 'node_modules', 'zxing-wasm', 'dist', 'reader', 'zxing_reader.wasm'), path.join(harness, 'zxing_reader.wasm'));
const shopPage = page.replace('<head>', '<head>\n<base href="/">').replace('src="app.js"', 'src="harness/shop.js"');
await writeFile(path.join(harness, 'shop.html'), inlineStyle(shopPage, css, 'shop.html'));
// feed.json stands in for the maker's update feed in the browser tests.
for (const page of ['harness.html', 'bench.html', 'feed.json']) {
  const from = page === 'bench.html' ? path.join(here, 'bench', page) : path.join(here, 'tests', 'harness', page);
  await copyFile(from, path.join(harness, page));
}
const gallery = await readFile(path.join(here, 'tests', 'harness', 'gallery.html'), 'utf8');
await writeFile(path.join(harness, 'gallery.html'), inlineStyle(gallery, css, 'gallery.html'));
await writeForeignDb(path.join(harness, 'foreign.sqlite3'));
await writeHostileDb(path.join(harness, 'hostile.sqlite3'));
console.error(`web built into ${path.relative(process.cwd(), out)}`);

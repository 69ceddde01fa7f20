// Bundles the unit tests for Node's test runner (Node 20 runs no TypeScript
// of itself): one file per test into build/web/unit.
import { build } from 'esbuild';
import { readdir, rm } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..');
const out = path.join(root, 'build', 'web', 'unit');
const unit = path.join(here, 'unit');
const core = process.env.QORVANA_CORE_WASM || path.join(root, 'build', 'wasm', 'api', 'qorvana-core.js');

await rm(out, { recursive: true, force: true });
const entries = (await readdir(unit)).filter((f) => f.endsWith('.test.ts')).map((f) => path.join(unit, f));
await build({
  entryPoints: entries,
  outdir: out,
  outExtension: { '.js': '.mjs' },
  bundle: true,
  format: 'esm',
  platform: 'node',
  target: 'node20',
  logLevel: 'warning',
  alias: { 'qorvana-core-wasm': core },
  define: { QORVANA_VERSION: '"0.0.0-test"', QORVANA_RELEASE_DATE: '"2026-01-01"' },
  banner: { js: "import { createRequire as qvRequire } from 'node:module'; import { fileURLToPath as qvPath } from 'node:url'; const require = qvRequire(import.meta.url); const __filename = qvPath(import.meta.url); const __dirname = __filename.replace(/[^/]*$/, '');" },
});

// Where the browser tests find the native programs they drive (the hub, the
// desktop program's page driver): the release tree unless QORVANA_NATIVE_TREE
// names another. The whole test run points it at the sanitized test tree, so
// these programs are built once and run under the sanitizers in the journeys.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const BUILD = path.join(ROOT, 'build');
export const NATIVE = path.join(BUILD, process.env.QORVANA_NATIVE_TREE ?? 'native');

// The window's libraries keep allocations until exit, and one report of the
// dynamic type check inside JavaScriptCore is false (see the file); the hub
// is all ours and keeps the sanitizers' defaults.
export const WINDOW_SANITIZER_ENV = {
  ASAN_OPTIONS: 'detect_leaks=0',
  UBSAN_OPTIONS: `print_stacktrace=1:suppressions=${path.join(ROOT, 'host', 'main', 'tests', 'window.ubsan-suppressions')}`,
};

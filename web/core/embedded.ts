// The core's wasm as built by the C++ tree, embedded in app.js (the module is
// one self-contained file), so the hub's fixed routes serve all a browser needs.
import type { Core, CoreFactory } from './core.ts';
import { startCore } from './core.ts';
// @ts-expect-error the Emscripten factory has no type declarations
import createQorvanaCore from 'qorvana-core-wasm';

export function startEmbeddedCore(): Promise<Core> {
  return startCore(createQorvanaCore as CoreFactory);
}

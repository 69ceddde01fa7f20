// A network namespace of the test's own (we run as root): the desktop
// program's hub takes port 4790 there without meeting another test's, and
// Chromium runs inside it through a small wrapper, reaching the hub on the
// namespace's own loopback. Nothing is configured in the machine's network.
// The wrapper exists from the start (Playwright needs its path when the
// file loads); the namespace only between add() and remove().
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { CHROMIUM, PORT } from './chromium.ts';

export interface Namespace {
  name: string;
  // Chromium started inside the namespace, for Playwright's executablePath.
  chromium: string;
  add(): void;
  remove(): void;
}

// Named by this run's page port, which no other run of the tests shares.
export function namespace(purpose: string): Namespace {
  const name = `qv-${purpose}-${PORT}`;
  const chromium = path.join(tmpdir(), `${name}-chromium`);
  writeFileSync(chromium, `#!/bin/sh\nexec ip netns exec ${name} ${CHROMIUM} "$@"\n`);
  chmodSync(chromium, 0o755);
  const remove = () => void spawnSync('ip', ['netns', 'del', name]);
  return {
    name,
    chromium,
    add() {
      // One left by an interrupted run goes first.
      remove();
      execFileSync('ip', ['netns', 'add', name]);
      execFileSync('ip', ['-n', name, 'link', 'set', 'lo', 'up']);
    },
    remove,
  };
}

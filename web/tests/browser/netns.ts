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

export interface ShopLan {
  // Each PC's namespace, on one switch with 10.77.0.N/24 (N from 1).
  pcs: string[];
  add(): void;
  remove(): void;
}

// Installed PCs of one shop on their own LAN: a switch namespace with a
// bridge, each PC's namespace plugged in by a veth pair. The default route
// is the LAN, so the beacon's broadcasts reach every PC.
export function shopLan(purpose: string, count: number): ShopLan {
  const prefix = `qv-${purpose}-${PORT}`;
  const pcs = Array.from({ length: count }, (_, i) => `${prefix}-pc${i + 1}`);
  const all = [`${prefix}-sw`, ...pcs];
  const ip = (...args: string[]) => execFileSync('ip', args);
  const remove = () => all.forEach((ns) => spawnSync('ip', ['netns', 'del', ns]));
  return {
    pcs,
    add() {
      remove();
      for (const ns of all) {
        ip('netns', 'add', ns);
        ip('-n', ns, 'link', 'set', 'lo', 'up');
      }
      ip('-n', all[0], 'link', 'add', 'br0', 'type', 'bridge');
      ip('-n', all[0], 'link', 'set', 'br0', 'up');
      pcs.forEach((ns, i) => {
        const port = `p${i + 1}`;
        ip('-n', ns, 'link', 'add', 'eth0', 'type', 'veth', 'peer', 'name', port, 'netns', all[0]);
        ip('-n', ns, 'addr', 'add', `10.77.0.${i + 1}/24`, 'dev', 'eth0');
        ip('-n', ns, 'link', 'set', 'eth0', 'up');
        ip('-n', ns, 'route', 'add', 'default', 'dev', 'eth0');
        ip('-n', all[0], 'link', 'set', port, 'master', 'br0');
        ip('-n', all[0], 'link', 'set', port, 'up');
      });
    },
    remove,
  };
}

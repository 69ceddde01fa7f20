// The backup benchmark's page side, loaded into the bench page: a generated
// shop's log made into a locked backup, read back (its chain checked in an
// engine of its own), and restored into an empty store of the device, each
// timed. The lock is the device's own: WebCrypto on a secure origin, the
// library where the page has no crypto.subtle.
import { startEmbeddedCore } from '../core/embedded.ts';
import type { SealedEvent } from '../core/calls.ts';
import { makeBackupText, readBackupText } from '../backup/backup-text.ts';
import { deviceLock } from '../backup/lock.ts';
import { applyRestore, coreHistory, planRestore } from '../backup/restore.ts';
import type { Ledger } from '../ledger/start-up.ts';
import type { EventStore } from '../store/event-store.ts';
import { IndexedDbStore, MAIN_DATABASE, openIndexedDb } from '../store/indexeddb-store.ts';
import { openEventStore } from '../store/open-store.ts';

const PASSWORD = 'bench backup 2026';
const workerUrl = new URL('/store-worker.js', location.href);

// SQLite where the origin is secure (its private file system needs one), IndexedDB as on phones.
async function emptyStore(): Promise<{ store: EventStore; kind: string }> {
  const secure = isSecureContext;
  const open = async () => (secure ? openEventStore({ workerUrl }) : new IndexedDbStore(await openIndexedDb(MAIN_DATABASE)));
  await (await open()).destroy();
  return { store: await open(), kind: secure ? 'sqlite' : 'indexeddb' };
}

async function run(logUrl: string): Promise<Record<string, number | string>> {
  const text = await (await fetch(logUrl)).text();
  const events = text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l) as SealedEvent);
  const lock = deviceLock();
  const t0 = performance.now();
  const backup = await makeBackupText(events, { password: PASSWORD, lock });
  const t1 = performance.now();
  const read = await readBackupText(backup, PASSWORD, { lock });
  const t2 = performance.now();
  if (read.events.length !== events.length) throw new Error(`read ${read.events.length} of ${events.length}`);
  const { store, kind } = await emptyStore();
  const core = await startEmbeddedCore();
  const ledger = { store, count: 0, toRestore: [], recovered: false } as unknown as Ledger;
  const t3 = performance.now();
  const plan = await planRestore(coreHistory(core, 0), backup, PASSWORD, { lock });
  await applyRestore(core, ledger, plan);
  const t4 = performance.now();
  await store.close();
  if (ledger.count !== events.length) throw new Error(`restored ${ledger.count} of ${events.length}`);
  return {
    lock: isSecureContext && crypto.subtle ? 'webcrypto' : 'library',
    store: kind,
    events: events.length,
    mb: backup.length / 1e6,
    make_ms: t1 - t0,
    read_ms: t2 - t1,
    restore_ms: t4 - t3,
  };
}

Object.assign(window, { backupBench: { run } });

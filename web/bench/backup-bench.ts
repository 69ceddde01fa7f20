// The backup benchmark's page side, loaded into the bench page: a generated
// shop's log made into a locked backup, read back (its chain checked in an
// engine of its own), and restored into an empty store of the device, each
// timed, step by step. The lock is the device's own: WebCrypto on a secure
// origin, the library where the page has no crypto.subtle.
import { startEmbeddedCore } from '../core/embedded.ts';
import type { SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import { makeBackupOfJson, readBackupText } from '../backup/backup-text.ts';
import { IV_BYTES, SALT_BYTES, deviceLock, randomBytes } from '../backup/lock.ts';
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

// Milliseconds per named step, each running from the end of the one before.
class Steps {
  readonly ms: Record<string, number> = {};
  private last = performance.now();
  readonly step = (name: string): void => {
    const now = performance.now();
    this.ms[name] = (this.ms[name] ?? 0) + now - this.last;
    this.last = now;
  };
  get total(): number {
    return Object.values(this.ms).reduce((a, b) => a + b, 0);
  }
}

// The device's store with its appends timed as a step of their own.
function timedAppends(store: EventStore, steps: Steps): EventStore {
  return Object.assign(Object.create(store) as EventStore, {
    append: async (events: readonly SealedEvent[], lines?: readonly string[]) => {
      steps.step('engine');
      await store.append(events, lines);
      steps.step('append');
    },
  });
}

// The shop's device: its core holding the log, replayed as at start-up.
async function deviceCore(logText: string): Promise<Core> {
  const core = await startEmbeddedCore();
  const replayed = core.replayLines(logText);
  if (!replayed.ok) throw new Error(replayed.error.message);
  return core;
}

async function run(logUrl: string): Promise<Record<string, unknown>> {
  const logText = await (await fetch(logUrl)).text();
  const shop = await deviceCore(logText);
  const lock = deviceLock();
  const keyOnly = performance.now();
  await lock.seal(PASSWORD, randomBytes(SALT_BYTES), randomBytes(IV_BYTES), new Uint8Array());
  const pbkdf2 = performance.now() - keyOnly;

  const make = new Steps();
  // As the page makes one: the list as the core writes it.
  const listed = shop.resultBytes('events', {});
  if (!listed.ok) throw new Error(listed.error.message);
  make.step('events');
  const backup = await makeBackupOfJson(listed.value, { password: PASSWORD, lock, step: make.step });
  const events = logText.split('\n').filter((line) => line.trim());

  const read = new Steps();
  const content = await readBackupText(backup, PASSWORD, { lock, step: read.step });
  if (content.events.length !== events.length) throw new Error(`read ${content.events.length} of ${events.length}`);

  const { store, kind } = await emptyStore();
  const core = await startEmbeddedCore();
  const restore = new Steps();
  const ledger = { store: timedAppends(store, restore), count: 0, toRestore: [], recovered: false } as unknown as Ledger;
  const plan = await planRestore(coreHistory(core, 0), backup, PASSWORD, { lock, step: restore.step });
  restore.step('compare');
  await applyRestore(core, ledger, plan);
  restore.step('rest');
  await store.close();
  if (ledger.count !== events.length) throw new Error(`restored ${ledger.count} of ${events.length}`);
  return {
    lock: isSecureContext && crypto.subtle ? 'webcrypto' : 'library',
    store: kind,
    events: events.length,
    mb: backup.length / 1e6,
    pbkdf2_ms: pbkdf2,
    make_ms: make.total,
    read_ms: read.total,
    restore_ms: restore.total,
    steps: { make: make.ms, read: read.ms, restore: restore.ms },
  };
}

Object.assign(window, { backupBench: { run } });

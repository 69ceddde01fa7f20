// Chooses the device's store once per page life: the SQLite store when a
// worker and the private file system are there, else IndexedDB, else memory.
// A pool left by an earlier run that cannot be reached now means another
// window holds it: that ends in BUSY, never in an empty store in its place.
import { BUSY_DETAIL, StoreError, messageOf } from './errors.ts';
import type { EventStore } from './event-store.ts';
import { IndexedDbStore, MAIN_DATABASE, openIndexedDb } from './indexeddb-store.ts';
import { MemoryStore } from './memory-store.ts';
import { SCHEMA_SQL } from './sqlite-schema.ts';
import { SqliteStore } from './sqlite-store.ts';
import { SqliteWorkerClient } from './worker-client.ts';
import type { StoreTransport } from './worker-protocol.ts';
import { workerTransport } from './worker-transport.ts';

export const POOL_NAME = 'qv-pool';
export const POOL_DIRECTORY = '.qv-pool';

export interface OpenOptions {
  workerUrl?: string | URL;
  // Who answers the store protocol; the desktop host brings its own.
  transport?: () => StoreTransport;
  // The transport's database is the device's only store (the desktop host):
  // when it cannot be opened, that is BUSY, never another store.
  sole?: boolean;
  timeoutMs?: number;
  tries?: number;
  pauseMs?: number;
}

export async function openEventStore(options: OpenOptions = {}): Promise<EventStore> {
  const { timeoutMs = 8000, tries = 3, pauseMs = 1500 } = options;
  const transport = options.transport ?? (sqliteCanRun() && options.workerUrl ? () => workerTransport(options.workerUrl!) : undefined);
  if (transport) {
    for (let attempt = 1; attempt <= tries; attempt++) {
      const store = await trySqlite(transport, timeoutMs).catch(() => undefined);
      if (store) return store;
      if (attempt < tries) await pause(pauseMs);
    }
  }
  // Also when no worker could even be tried: a log is there, so no other
  // store may stand in for it.
  if (options.sole || (await poolExists())) throw new StoreError('BUSY', BUSY_DETAIL);
  if (typeof indexedDB !== 'undefined' && indexedDB) {
    try {
      return new IndexedDbStore(await openIndexedDb(MAIN_DATABASE));
    } catch {
      // falls through to the store that keeps nothing
    }
  }
  return new MemoryStore();
}

function sqliteCanRun(): boolean {
  return typeof Worker === 'function' && typeof globalThis.navigator?.storage?.getDirectory === 'function';
}

// Any failed attempt ends its worker, which releases whatever lock it took.
async function trySqlite(transport: () => StoreTransport, timeoutMs: number): Promise<SqliteStore> {
  const client = new SqliteWorkerClient(transport());
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    const timeout = new Promise<never>((_, reject) => {
      timer = setTimeout(() => reject(new StoreError('UNAVAILABLE', 'sqlite timeout')), timeoutMs);
    });
    await Promise.race([client.open(), timeout]);
    await client.exec(SCHEMA_SQL);
    return new SqliteStore(client);
  } catch (e) {
    client.close();
    throw e instanceof StoreError ? e : new StoreError('UNAVAILABLE', messageOf(e));
  } finally {
    clearTimeout(timer);
  }
}

async function poolExists(): Promise<boolean> {
  if (typeof globalThis.navigator?.storage?.getDirectory !== 'function') return false;
  try {
    const root = await navigator.storage.getDirectory();
    await root.getDirectoryHandle(POOL_DIRECTORY);
    return true;
  } catch {
    return false;
  }
}

function pause(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

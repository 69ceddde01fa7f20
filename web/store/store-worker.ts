// The store worker: the only owner of the SQLite connection. It takes the
// device-wide lock before it touches the pool, and holds it for its whole
// life, so a second window waits (and its opener times out into BUSY)
// instead of installing, reinitialising or removing the first one's pool.
import sqlite3InitModule from 'sqlite3-wasm-module';
import type { PoolUtil, Sqlite3, Sqlite3Db } from 'sqlite3-wasm-module';
import { peek } from './peek.ts';
import { POOL_DIRECTORY, POOL_NAME } from './open-store.ts';
import type { StoreReply, StoreRequest } from './worker-protocol.ts';

const LOCK_NAME = 'qorvana-db';
const LOCK_FILE = 'qorvana.lock';
const DATABASE_FILE = '/qorvana.sqlite3';

let sqlite3: Sqlite3 | undefined;
let pool: PoolUtil | undefined;
let db: Sqlite3Db | undefined;
// Handles that are the lock while they stay open.
const heldLocks: FileSystemSyncAccessHandle[] = [];
let wiping = false;

guardPoolRemoval();

self.addEventListener('message', async (e: MessageEvent<StoreRequest>) => {
  const request = e.data;
  let reply: StoreReply;
  try {
    reply = { id: request.id, ok: true, result: await answer(request) };
  } catch (error) {
    reply = { id: request.id, ok: false, error: error instanceof Error ? error.message : String(error) };
  }
  self.postMessage(reply, reply.ok ? ownBuffers(reply.result) : []);
});

// Bytes a reply owns whole move to the page instead of being copied.
function ownBuffers(result: unknown): ArrayBuffer[] {
  if (!Array.isArray(result)) return [];
  const buffers: ArrayBuffer[] = [];
  for (const row of result) {
    for (const value of Object.values(row as object)) {
      if (value instanceof Uint8Array && value.byteOffset === 0 && value.byteLength === value.buffer.byteLength)
        buffers.push(value.buffer as ArrayBuffer);
    }
  }
  return buffers;
}

async function answer(request: StoreRequest): Promise<unknown> {
  switch (request.op) {
    case 'open':
      return open();
    case 'peek':
      return peek(await library(), new Uint8Array(request.bytes), request.timeLimitMs);
  }
  const open_ = openDb();
  switch (request.op) {
    case 'exec':
      open_.exec(request.sql);
      return null;
    case 'run':
      open_.exec({ sql: request.sql, bind: request.bind ?? [] });
      return null;
    case 'all':
      return open_.exec({ sql: request.sql, bind: request.bind ?? [], rowMode: 'object', returnValue: 'resultRows' });
    case 'wipe':
      return wipe();
  }
}

function openDb(): Sqlite3Db {
  if (!db) throw new Error('not open');
  return db;
}

async function open(): Promise<string> {
  if (db) return (await library()).version.libVersion;
  await takeLock();
  const s = await library();
  pool = await s.installOpfsSAHPoolVfs({ name: POOL_NAME, directory: POOL_DIRECTORY, clearOnInit: false, verbosity: 1 });
  db = new pool.OpfsSAHPoolDb(DATABASE_FILE);
  db.exec('PRAGMA synchronous = FULL;');
  return s.version.libVersion;
}

async function wipe(): Promise<null> {
  openDb().close();
  db = undefined;
  wiping = true;
  try {
    await pool!.removeVfs();
  } finally {
    wiping = false;
  }
  return null;
}

// The lock is held until the worker ends: its callback never settles.
async function takeLock(): Promise<void> {
  const locks = (navigator as Navigator & { locks?: LockManager }).locks;
  if (locks?.request) {
    await new Promise<void>((granted, failed) => {
      locks.request(LOCK_NAME, { mode: 'exclusive' }, () => {
        granted();
        return new Promise<never>(() => undefined);
      }).catch(failed);
    });
    return;
  }
  // Without Web Locks an exclusive access handle on a file of its own is the
  // lock: a second opener is refused at once.
  const root = await navigator.storage.getDirectory();
  const file = await root.getFileHandle(LOCK_FILE, { create: true });
  heldLocks.push(await file.createSyncAccessHandle());
}

async function library(): Promise<Sqlite3> {
  sqlite3 ??= await sqlite3InitModule({ print: () => undefined, printErr: (text: string) => console.error(text) });
  return sqlite3;
}

// The library's failure path removes the pool folder when installing fails;
// only an asked-for wipe may remove the pool or its files' folder.
const POOL_FOLDERS = new Set([POOL_DIRECTORY, '.opaque']);
function guardPoolRemoval(): void {
  const proto = globalThis.FileSystemDirectoryHandle?.prototype;
  if (!proto) return;
  const remove = proto.removeEntry;
  proto.removeEntry = function (this: FileSystemDirectoryHandle, name: string, options?: FileSystemRemoveOptions) {
    if (!wiping && POOL_FOLDERS.has(name)) return Promise.reject(new DOMException(`the store keeps ${name}`, 'NoModificationAllowedError'));
    return remove.call(this, name, options);
  };
}

// Device values too big for local storage (about 5 MB per origin, shared):
// product pictures, the journal, the studio's buttons, a count of every
// product and its minutes; and the open sale with
// the power log, which must outlive a killed browser: local storage reaches
// the disk seconds after a write, an IndexedDB transaction when it completes.
// They live in IndexedDB
// and are all read once at boot, so reading them stays synchronous like the
// small store; a write goes to the cache at once and to disk behind it.
import { settled } from '../store/idb-request.ts';

const DATABASE = 'qorvana-device';
const TABLE = 'kv';

export interface BigKv {
  get<T = unknown>(key: string): T | undefined;
  set(key: string, value: unknown): Promise<void>;
  remove(key: string): Promise<void>;
}

export const BIG_KEYS: ReadonlySet<string> = new Set(['qv.img', 'qv.journal', 'qv.studio', 'qv.hold', 'qv.powerLog', 'qv.discarded', 'qv.countNow', 'qv.countMinutes', 'qv.counted']);


function done(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error ?? new Error('aborted'));
  });
}

export async function openBigKv(factory: IDBFactory | undefined = globalThis.indexedDB): Promise<BigKv> {
  if (!factory) return memoryBigKv();
  const open = factory.open(DATABASE, 1);
  open.onupgradeneeded = () => open.result.createObjectStore(TABLE);
  const db = await settled(open);
  const cache = new Map<string, string>();
  const tx = db.transaction(TABLE, 'readonly');
  const table = tx.objectStore(TABLE);
  const [keys, values] = await Promise.all([settled(table.getAllKeys()), settled(table.getAll())]);
  keys.forEach((k, i) => cache.set(String(k), values[i] as string));
  const write = (change: (t: IDBObjectStore) => void) => {
    // Strict: the open sale must be on the disk itself when the power goes.
    const w = db.transaction(TABLE, 'readwrite', { durability: 'strict' });
    change(w.objectStore(TABLE));
    return done(w);
  };
  return {
    get: <T>(key: string) => parse<T>(cache.get(key)),
    async set(key, value) {
      const text = JSON.stringify(value);
      cache.set(key, text);
      await write((t) => t.put(text, key));
    },
    async remove(key) {
      cache.delete(key);
      await write((t) => t.delete(key));
    },
  };
}

// Where IndexedDB is refused the values live as long as the page.
export function memoryBigKv(): BigKv {
  const cache = new Map<string, string>();
  return {
    get: <T>(key: string) => parse<T>(cache.get(key)),
    set: async (key, value) => void cache.set(key, JSON.stringify(value)),
    remove: async (key) => void cache.delete(key),
  };
}

function parse<T>(text: string | undefined): T | undefined {
  if (text === undefined) return undefined;
  try {
    return JSON.parse(text) as T;
  } catch {
    return undefined;
  }
}

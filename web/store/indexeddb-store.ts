// The log in the browser's own durable database: the fallback where the
// SQLite store cannot run (an insecure origin has no private file system),
// and the second copy "qorvana-mirror" beside the SQLite store.
import type { SealedEvent } from '../core/calls.ts';
import { checkContinuity } from './continuity.ts';
import { settled } from './idb-request.ts';
import { StoreError, messageOf } from './errors.ts';
import type { Draft, EventStore, StoredText } from './event-store.ts';
import { SerialQueue } from './serial-queue.ts';

export const MAIN_DATABASE = 'qorvana';
export const MIRROR_DATABASE = 'qorvana-mirror';
const VERSION = 2;

export function openIndexedDb(name: string, factory: IDBFactory = indexedDB): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(name, VERSION);
    } catch (e) {
      reject(new StoreError('UNAVAILABLE', messageOf(e)));
      return;
    }
    request.onupgradeneeded = (e) => {
      const db = request.result;
      if (e.oldVersion < 1) db.createObjectStore('events', { keyPath: 'seq' }).createIndex('opId', 'opId', { unique: true });
      if (e.oldVersion < 2) db.createObjectStore('drafts', { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(new StoreError('UNAVAILABLE', messageOf(request.error)));
    request.onblocked = () => reject(new StoreError('UNAVAILABLE', 'blocked'));
  });
}


export class IndexedDbStore implements EventStore {
  readonly kind = 'indexeddb';
  private readonly queue = new SerialQueue();

  constructor(private readonly db: IDBDatabase, private readonly factory: IDBFactory = indexedDB) {}

  async load(): Promise<SealedEvent[]> {
    return this.from(1);
  }

  // Events from `seq` on: the second copy is read only as far as it is needed.
  async from(seq: number): Promise<SealedEvent[]> {
    const store = this.db.transaction('events', 'readonly').objectStore('events');
    return settled(store.getAll(IDBKeyRange.lowerBound(seq))) as Promise<SealedEvent[]>;
  }

  async lastSeq(): Promise<number> {
    const store = this.db.transaction('events', 'readonly').objectStore('events');
    const cursor = await settled(store.openKeyCursor(null, 'prev'));
    return cursor ? Number(cursor.key) : 0;
  }

  async loadText(batch: number, onBatch: (text: StoredText, count: number) => void): Promise<void> {
    for (let seq = 1; ; seq += batch) {
      const store = this.db.transaction('events', 'readonly').objectStore('events');
      const part = (await settled(store.getAll(IDBKeyRange.bound(seq, seq + batch - 1)))) as SealedEvent[];
      if (part.length === 0) return;
      onBatch(part.map((e) => JSON.stringify(e)).join('\n'), part.length);
    }
  }

  // The events are stored as objects, cloned by IndexedDB itself: their
  // texts, when the caller has them, would only be parsed back.
  append(events: readonly SealedEvent[]): Promise<void> {
    return this.queue.run(() => (events.length === 0 ? undefined : this.appendNow(events)));
  }

  // One strict-durability transaction: it completes only once flushed, and any
  // kept error aborts all of it.
  private appendNow(events: readonly SealedEvent[]): Promise<void> {
    return new Promise((resolve, reject) => {
      let kept: StoreError | undefined;
      const tx = this.db.transaction('events', 'readwrite', { durability: 'strict' });
      const store = tx.objectStore('events');
      const abort = (error: StoreError) => {
        kept ??= error;
        try {
          tx.abort();
        } catch {
          // already aborting
        }
      };
      // A refused add's error reaches the transaction: one handler there, not
      // one per event, which a catch-up of thousands would pay for.
      let adds: IDBRequest[] = [];
      const cursorRequest = store.openKeyCursor(null, 'prev');
      cursorRequest.onsuccess = () => {
        const last = cursorRequest.result ? Number(cursorRequest.result.key) : 0;
        try {
          checkContinuity(events, last + 1);
        } catch (e) {
          abort(e as StoreError);
          return;
        }
        adds = events.map((event) => store.add(event));
      };
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(kept ?? new StoreError('WRITE_FAILED', messageOf(tx.error)));
      tx.onerror = (e) => {
        e.preventDefault();
        const at = adds.indexOf(e.target as IDBRequest);
        if (at >= 0) abort(new StoreError('DUPLICATE', events[at].opId));
      };
    });
  }

  async putDraft(id: string, data: string): Promise<void> {
    await this.draftsTx('readwrite', (store) => store.put({ id, data, at: Date.now() }));
  }

  async deleteDraft(id: string): Promise<void> {
    await this.draftsTx('readwrite', (store) => store.delete(id));
  }

  async listDrafts(): Promise<Draft[]> {
    const all = (await this.draftsTx('readonly', (store) => store.getAll())) as Draft[];
    return all.sort((a, b) => a.at - b.at);
  }

  private draftsTx<T>(mode: IDBTransactionMode, work: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction('drafts', mode);
      const request = work(tx.objectStore('drafts'));
      tx.oncomplete = () => resolve(request.result);
      tx.onabort = () => reject(new StoreError('WRITE_FAILED', messageOf(tx.error)));
    });
  }

  async destroy(): Promise<void> {
    await this.queue.idle();
    this.db.close();
    await new Promise<void>((resolve, reject) => {
      const request = this.factory.deleteDatabase(this.db.name);
      request.onsuccess = () => resolve();
      request.onblocked = () => resolve();
      request.onerror = () => reject(new StoreError('WRITE_FAILED', messageOf(request.error)));
    });
  }

  async close(): Promise<void> {
    await this.queue.idle();
    this.db.close();
  }
}

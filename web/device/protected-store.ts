// Secrets of this device (the owner's one-time-code secret) kept encrypted in
// IndexedDB under an AES-GCM key that the browser stores but never lets any
// script read back. Without crypto.subtle (an insecure origin) there is no
// such storage, and asking for it fails.
import { settled } from '../store/idb-request.ts';

const DATABASE = 'qorvana-secrets';
const TABLE = 'secrets';
const KEY_NAME = 'key';


export class ProtectedStore {
  private constructor(
    private readonly db: IDBDatabase,
    private readonly key: CryptoKey,
  ) {}

  static available(): boolean {
    return Boolean(globalThis.crypto?.subtle && globalThis.indexedDB);
  }

  static async open(): Promise<ProtectedStore> {
    if (!ProtectedStore.available()) throw new Error('no protected storage on this device');
    const opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(TABLE);
    const db = await settled(opening);
    let key = await settled(db.transaction(TABLE).objectStore(TABLE).get(KEY_NAME)) as CryptoKey | undefined;
    if (!key) {
      key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
      await settled(db.transaction(TABLE, 'readwrite').objectStore(TABLE).put(key, KEY_NAME));
    }
    return new ProtectedStore(db, key);
  }

  async save(name: string, text: string): Promise<void> {
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, this.key, new TextEncoder().encode(text));
    await settled(this.db.transaction(TABLE, 'readwrite').objectStore(TABLE).put({ iv, sealed }, `v:${name}`));
  }

  async read(name: string): Promise<string | undefined> {
    const held = (await settled(this.db.transaction(TABLE).objectStore(TABLE).get(`v:${name}`))) as { iv: Uint8Array<ArrayBuffer>; sealed: ArrayBuffer } | undefined;
    if (!held) return undefined;
    return new TextDecoder().decode(await crypto.subtle.decrypt({ name: 'AES-GCM', iv: held.iv }, this.key, held.sealed));
  }

  async remove(name: string): Promise<void> {
    await settled(this.db.transaction(TABLE, 'readwrite').objectStore(TABLE).delete(`v:${name}`));
  }
}

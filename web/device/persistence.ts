// Asks the browser not to evict this origin's data; true only when promised.
export async function requestPersistence(storage: StorageManager | undefined = globalThis.navigator?.storage): Promise<boolean> {
  try {
    if (!storage?.persisted) return false;
    if (await storage.persisted()) return true;
    return storage.persist ? await storage.persist() : false;
  } catch {
    return false;
  }
}

// Whether the promise was already given, without asking for it.
export async function isPersisted(storage: StorageManager | undefined = globalThis.navigator?.storage): Promise<boolean> {
  try {
    return storage?.persisted ? await storage.persisted() : false;
  } catch {
    return false;
  }
}

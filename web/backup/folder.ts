// The folder the automatic backup writes into: a directory handle the owner
// picks once, kept in IndexedDB ("qv-handles", store "h", key "dir") because
// only that database can hold it across restarts. The browser may take the
// write permission back between runs; asking again needs a click. Inside
// the desktop window the host chooses, keeps and writes instead.
import { hostBridge } from '../store/host-transport.ts';
import { settled } from '../store/idb-request.ts';
import { loadHostFolder, pickHostFolder } from './host-folder.ts';

export interface BackupFolder {
  permitted(): Promise<boolean>;
  askPermission(): Promise<boolean>;
  write(name: string, text: string): Promise<void>;
}

// What lib.dom does not declare yet.
interface PermittedHandle extends FileSystemDirectoryHandle {
  queryPermission(options: { mode: 'readwrite' }): Promise<PermissionState>;
  requestPermission(options: { mode: 'readwrite' }): Promise<PermissionState>;
}
type Picker = (options: { mode: 'readwrite' }) => Promise<FileSystemDirectoryHandle>;

const picker = (): Picker | undefined => (globalThis as { showDirectoryPicker?: Picker }).showDirectoryPicker;

export const folderPickerOffered = (): boolean => hostBridge() !== undefined || typeof picker() === 'function';

export function folderOf(handle: FileSystemDirectoryHandle): BackupFolder {
  const dir = handle as PermittedHandle;
  return {
    permitted: async () => (await dir.queryPermission({ mode: 'readwrite' })) === 'granted',
    askPermission: async () => (await dir.requestPermission({ mode: 'readwrite' })) === 'granted',
    async write(name, text) {
      // The browser writes beside the file and swaps it in on close.
      const writable = await (await dir.getFileHandle(name, { create: true })).createWritable();
      await writable.write(text);
      await writable.close();
    },
  };
}

// The picked folder, stored; undefined when the owner cancels the picker.
export async function pickFolder(): Promise<BackupFolder | undefined> {
  const host = hostBridge();
  if (host) return pickHostFolder(host);
  let handle: FileSystemDirectoryHandle;
  try {
    handle = await picker()!({ mode: 'readwrite' });
  } catch {
    return undefined;
  }
  await keepHandle(handle);
  return folderOf(handle);
}

export async function loadFolder(): Promise<BackupFolder | undefined> {
  const host = hostBridge();
  if (host) return loadHostFolder(host);
  if (!globalThis.indexedDB) return undefined;
  const db = await openHandles();
  try {
    const handle = await settled(db.transaction('h', 'readonly').objectStore('h').get('dir'));
    return handle ? folderOf(handle as FileSystemDirectoryHandle) : undefined;
  } finally {
    db.close();
  }
}

export async function keepHandle(handle: FileSystemDirectoryHandle): Promise<void> {
  const db = await openHandles();
  try {
    await settled(db.transaction('h', 'readwrite').objectStore('h').put(handle, 'dir'));
  } finally {
    db.close();
  }
}

async function openHandles(): Promise<IDBDatabase> {
  const open = indexedDB.open('qv-handles', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('h');
  return settled(open);
}

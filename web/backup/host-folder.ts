// The backup folder inside the desktop window: the host's own chooser picks
// it, the host keeps it and writes each file there whole (a temporary file
// renamed over the old one), so the page hands over only a file name and
// its text. There is no browser permission to lose: the folder counts as
// permitted while the host keeps one, and asking again (after a failed
// write, say a removed stick) is choosing the folder again.
import type { HostBridge } from '../store/host-transport.ts';
import type { BackupFolder } from './folder.ts';

const keepsFolder = async (host: HostBridge): Promise<boolean> => (await host.invoke('backup_folder', {})) !== null;
const choosesFolder = async (host: HostBridge): Promise<boolean> => (await host.invoke('choose_backup_folder', {})) !== null;

export function hostFolder(host: HostBridge): BackupFolder {
  return {
    permitted: () => keepsFolder(host),
    askPermission: () => choosesFolder(host),
    async write(name, text) {
      await host.invoke('write_backup', { name, text });
    },
  };
}

// Undefined when the owner cancels the chooser; a folder the host could not
// keep rejects with the host's text.
export async function pickHostFolder(host: HostBridge): Promise<BackupFolder | undefined> {
  return (await choosesFolder(host)) ? hostFolder(host) : undefined;
}

export async function loadHostFolder(host: HostBridge): Promise<BackupFolder | undefined> {
  return (await keepsFolder(host)) ? hostFolder(host) : undefined;
}

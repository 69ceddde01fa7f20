// What every backup the page makes shares: the whole log from the core, the
// shop's name and currency beside it, its file name and the time last made.
import type { BackupExtra } from '../../backup/backup-text.ts';
import { backupFileName } from '../../backup/file-name.ts';
import type { App } from '../model.ts';
import { localDay } from './ids.ts';
import { currencyCode } from './settings.ts';

export const LAST_BACKUP_KEY = 'qv.lastBackup';

// The list as the core writes it, never parsed here: a backup splices it in.
export function loggedEventsJson(app: App): Uint8Array {
  const events = app.core.resultBytes('events', {});
  if (!events.ok) throw new Error(events.error.message);
  return events.value;
}

export const backupExtra = (app: App): BackupExtra => ({ shop: app.model.settings.shopName ?? '', currency: currencyCode(app.model.settings) });

export const todaysBackupName = (app: App): string => backupFileName(app.model.settings.shopName, localDay());

export const noteBackupMade = (app: App): void => app.kvSet(LAST_BACKUP_KEY, new Date().toISOString());

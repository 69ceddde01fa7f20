// What every backup the page makes shares: the whole log from the core, the
// shop's name and currency beside it, its file name and the time last made.
import type { SealedEvent } from '../../core/calls.ts';
import type { BackupExtra } from '../../backup/backup-text.ts';
import { backupFileName } from '../../backup/file-name.ts';
import type { App } from '../model.ts';
import { localDay } from './ids.ts';
import { currencyCode } from './settings.ts';

export const LAST_BACKUP_KEY = 'qv.lastBackup';

export function loggedEvents(app: App): SealedEvent[] {
  const events = app.core.call('events', {});
  if (!events.ok) throw new Error(events.error.message);
  return events.value;
}

export const backupExtra = (app: App): BackupExtra => ({ shop: app.model.settings.shopName ?? '', currency: currencyCode(app.model.settings) });

export const todaysBackupName = (app: App): string => backupFileName(app.model.settings.shopName, localDay());

export const noteBackupMade = (app: App): void => app.kvSet(LAST_BACKUP_KEY, new Date().toISOString());

// The automatic backup into the chosen folder. It runs after the command
// that triggered it is stored and nobody waits for it, so it must never
// fail outward: any failure only stops automatic backups until the owner
// turns them back on from Settings.
import { makeBackupOfJson } from '../../backup/backup-text.ts';
import type { LastAutoBackup } from '../../backup/auto-due.ts';
import { autoBackupDue } from '../../backup/auto-due.ts';
import type { BackupFolder } from '../../backup/folder.ts';
import { loadFolder } from '../../backup/folder.ts';
import { SerialQueue } from '../../store/serial-queue.ts';
import type { App, Model } from '../model.ts';
import { backupExtra, loggedEventsJson, noteBackupMade, todaysBackupName } from './backup-files.ts';

export interface AutoBackupState {
  folder?: BackupFolder;
  stopped: boolean;
  last: LastAutoBackup;
  loaded: Promise<void>;
  // One backup at a time, each deciding after the one before has finished.
  queue: SerialQueue;
}

const states = new WeakMap<Model, AutoBackupState>();

export function autoBackupState(app: App): AutoBackupState {
  let state = states.get(app.model);
  if (!state) {
    const made: AutoBackupState = { stopped: false, last: { at: 0, count: 0 }, queue: new SerialQueue(), loaded: Promise.resolve() };
    made.loaded = loadFolder().then((folder) => void (made.folder = folder), () => undefined);
    states.set(app.model, (state = made));
  }
  return state;
}

export type AutoBackupStatus = 'none' | 'on' | 'stopped';

export function autoBackupStatus(app: App): AutoBackupStatus {
  const state = autoBackupState(app);
  return !state.folder ? 'none' : state.stopped ? 'stopped' : 'on';
}

export async function autoBackup(app: App, force = false): Promise<void> {
  const state = autoBackupState(app);
  await state.loaded;
  const { stopped, last } = state;
  await state.queue.run(() => writeWhenDue(app, state, force)).catch(() => {
    state.stopped = true;
  });
  // Only what Settings and the reminder show; a draw for nothing could land
  // in the middle of the next command.
  if (state.stopped !== stopped || state.last !== last) app.draw();
}

async function writeWhenDue(app: App, state: AutoBackupState, force: boolean): Promise<void> {
  const count = app.model.ledger?.count ?? 0;
  const { folder } = state;
  if (!folder || state.stopped || !autoBackupDue(state.last, count, Date.now(), force)) return;
  if (!(await folder.permitted())) {
    state.stopped = true;
    return;
  }
  // The count beside the list, read together before anything can be added.
  const [events, length] = [loggedEventsJson(app), app.model.ledger?.count ?? 0];
  await folder.write(todaysBackupName(app), await makeBackupOfJson(events, { extra: backupExtra(app) }));
  state.last = { at: Date.now(), count: length };
  noteBackupMade(app);
}

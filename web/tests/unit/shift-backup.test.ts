// A closed shift forces the automatic backup through the write gate, and a
// backup the folder refuses never fails the command that triggered it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { BackupFolder } from '../../backup/folder.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import type { App } from '../../ui/model.ts';
import { autoBackupState, autoBackupStatus } from '../../ui/shell/auto-backup.ts';
import { submitCommand } from '../../ui/shell/write.ts';

// A till with a folder and a short log: the first automatic backup of a run
// waits for 25 events, so only a forced one writes here.
async function till(folder: BackupFolder) {
  const core = await startEmbeddedCore();
  const ledger: Ledger = { store: new MemoryStore(), count: 0, toRestore: [], recovered: false };
  const app = {
    model: { ledger, saving: false, settings: {}, user: { id: 'owner' }, local: {} },
    core,
    draw: () => {},
    toast: () => {},
    beep: () => {},
    kvSet: () => {},
  } as unknown as App;
  const state = autoBackupState(app);
  await state.loaded;
  state.folder = folder;
  return { app, state };
}

const settled = () => new Promise((resolve) => setTimeout(resolve, 50));

test('opening a shift writes no backup, closing it writes one at once', async () => {
  const written: string[] = [];
  const { app } = await till({ permitted: async () => true, askPermission: async () => true, write: async (name) => void written.push(name) });
  assert.ok(await submitCommand(app, { type: 'openShift', shiftId: 's1', drawer: 'CASH:main', counted: 0 }));
  await settled();
  assert.equal(written.length, 0);
  assert.ok(await submitCommand(app, { type: 'closeShift', shiftId: 's1', counted: 0 }));
  await settled();
  assert.equal(written.length, 1);
});

test('a refused backup after a closed shift stops automatic backups and the shift is still closed', async () => {
  const refusing: BackupFolder = { permitted: async () => true, askPermission: async () => true, write: async () => { throw 'النسخة ما اتكتبتش — the backup was not written'; } };
  const { app } = await till(refusing);
  assert.ok(await submitCommand(app, { type: 'openShift', shiftId: 's1', drawer: 'CASH:main', counted: 0 }));
  const closed = await submitCommand(app, { type: 'closeShift', shiftId: 's1', counted: 0 });
  assert.equal(closed?.type, 'closeShift');
  await settled();
  assert.equal(autoBackupStatus(app), 'stopped');
  assert.equal(app.model.ledger?.count, 2);
});

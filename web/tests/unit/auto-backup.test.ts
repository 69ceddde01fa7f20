// The automatic backup: when it is due, that a failing folder only stops
// it, never the command that triggered it, and the desktop host's folder.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { autoBackupDue } from '../../backup/auto-due.ts';
import type { BackupFolder } from '../../backup/folder.ts';
import { hostFolder, loadHostFolder, pickHostFolder } from '../../backup/host-folder.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { HostBridge } from '../../store/host-transport.ts';
import type { App } from '../../ui/model.ts';
import { autoBackup, autoBackupState, autoBackupStatus } from '../../ui/shell/auto-backup.ts';
import { sealedLog } from './fixtures.ts';

const MINUTE = 60000;

test('an automatic backup is due after 25 new events and 10 minutes, or at once when forced', () => {
  const start = { at: 0, count: 0 };
  const later = { at: 100 * MINUTE, count: 30 };
  const cases: [string, typeof start, number, number, boolean, boolean][] = [
    ['a run whose log holds 10 waits', start, 10, 100 * MINUTE, false, false],
    ['a run whose log holds 25 writes', start, 25, 100 * MINUTE, false, true],
    ['a closed shift writes with 10', start, 10, 100 * MINUTE, true, true],
    ['an empty log never writes, even forced', start, 0, 100 * MINUTE, true, false],
    ['25 more events but only 9 minutes', later, 55, 109 * MINUTE, false, false],
    ['10 minutes but only 24 more events', later, 54, 120 * MINUTE, false, false],
    ['25 more events and 10 minutes', later, 55, 110 * MINUTE, false, true],
  ];
  for (const [why, last, count, now, force, due] of cases) assert.equal(autoBackupDue(last, count, now, force), due, why);
});

// The page as autoBackup sees it: a core holding `count` events, a folder.
async function page(count: number, folder: BackupFolder) {
  const core = await startEmbeddedCore();
  const log = await sealedLog(count);
  assert.ok(core.call('fromEvents', { events: log }).ok);
  const kv = new Map<string, unknown>();
  const app = {
    model: { ledger: { count }, settings: { shopName: 'Sweets & Co.' } },
    core,
    draw: () => {},
    kvSet: (key: string, value: unknown) => kv.set(key, value),
  } as unknown as App;
  const state = autoBackupState(app);
  await state.loaded;
  state.folder = folder;
  return { app, kv, log };
}

test('the first automatic backup of a run waits for 25 events unless forced, and writes the plain log', async () => {
  const written: [string, string][] = [];
  const folder: BackupFolder = { permitted: async () => true, askPermission: async () => true, write: async (name, text) => void written.push([name, text]) };
  const { app, kv, log } = await page(10, folder);
  await autoBackup(app);
  assert.equal(written.length, 0);
  await autoBackup(app, true);
  assert.equal(written.length, 1);
  const [name, text] = written[0];
  assert.match(name, /^qorvana-Sweets-Co--\d{4}-\d{2}-\d{2}\.qvk$/);
  const content = JSON.parse(text.slice('QVK0:'.length));
  assert.deepEqual([text.slice(0, 5), content.events, content.extra], ['QVK0:', log, { shop: 'Sweets & Co.', currency: 'EGP' }]);
  assert.match(String(kv.get('qv.lastBackup')), /^\d{4}-\d{2}-\d{2}T/);
  assert.equal(autoBackupStatus(app), 'on');
});

test('a folder that fails or lost its permission stops automatic backups quietly', async () => {
  const failing: [string, BackupFolder][] = [
    ['a refused write', { permitted: async () => true, askPermission: async () => true, write: async () => { throw new Error('disk full'); } }],
    ['a permission taken back', { permitted: async () => false, askPermission: async () => false, write: async () => assert.fail('written without permission') }],
  ];
  for (const [why, folder] of failing) {
    const { app, kv } = await page(3, folder);
    await assert.doesNotReject(autoBackup(app, true), why);
    assert.equal(autoBackupStatus(app), 'stopped', why);
    assert.equal(kv.has('qv.lastBackup'), false, why);
  }
});

// The desktop host as the page sees it: the kept folder, its chooser's
// answer and its writes, with a write that can be refused.
function fakeHost(kept: string | null, chosen: string | null) {
  const calls: [string, unknown][] = [];
  let refuseWrites = false;
  const host: HostBridge = {
    async invoke(name, args) {
      calls.push([name, args]);
      if (name === 'backup_folder') return kept;
      if (name === 'choose_backup_folder') return chosen;
      if (refuseWrites) throw 'النسخة ما اتكتبتش — the backup was not written: write: No space left on device';
      return null;
    },
    storeRequest: async () => assert.fail('no store here'),
  };
  return { host, calls, refuse: () => void (refuseWrites = true) };
}

test('inside the desktop window the folder is the host\'s: none kept or a cancelled chooser gives no folder', async () => {
  assert.equal(await loadHostFolder(fakeHost(null, null).host), undefined);
  assert.equal(await pickHostFolder(fakeHost(null, null).host), undefined);
  assert.ok(await loadHostFolder(fakeHost('/home/shop/backups', null).host));
  assert.ok(await pickHostFolder(fakeHost(null, '/home/shop/backups').host));
  // Turning automatic backup back on asks the owner for the folder again.
  assert.equal(await hostFolder(fakeHost('/home/shop/backups', null).host).askPermission(), false);
  assert.equal(await hostFolder(fakeHost('/home/shop/backups', '/media/stick').host).askPermission(), true);
});

test('inside the desktop window the host writes the file the page names, and a refusal only stops automatic backups', async () => {
  const { host, calls, refuse } = fakeHost('/home/shop/backups', null);
  const { app, kv, log } = await page(3, hostFolder(host));
  await autoBackup(app, true);
  const [name, args] = calls.at(-1)!;
  const { name: file, text } = args as { name: string; text: string };
  assert.equal(name, 'write_backup');
  assert.match(file, /^qorvana-Sweets-Co--\d{4}-\d{2}-\d{2}\.qvk$/);
  assert.deepEqual(JSON.parse(text.slice('QVK0:'.length)).events, log);
  assert.equal(autoBackupStatus(app), 'on');

  refuse();
  kv.clear();
  await assert.doesNotReject(autoBackup(app, true));
  assert.equal(autoBackupStatus(app), 'stopped');
  assert.equal(kv.has('qv.lastBackup'), false);
});

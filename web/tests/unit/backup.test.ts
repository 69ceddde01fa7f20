// Backup files: the two locks agree byte for byte, every way a file can be
// refused names its code, and a restore adds exactly what the device lacks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { SealedEvent } from '../../core/calls.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { isLockedBackup, makeBackupOfJson, makeBackupText, readBackupText } from '../../backup/backup-text.ts';
import { fromBase64, toBase64 } from '../../backup/base64.ts';
import { backupFileName } from '../../backup/file-name.ts';
import { libraryLock, webCryptoLock } from '../../backup/lock.ts';
import { applyRestore, coreHistory, planRestore } from '../../backup/restore.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import { BackupError } from '../../store/errors.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import { capital, eventCount, sealedLog } from './fixtures.ts';

const AT = new Date('2026-03-01T18:04:05.123Z');
const refusedWith = (code: string) => (e: unknown) => e instanceof BackupError && e.code === code;

test('the WebCrypto lock and the library lock seal the same bytes and open each other', async () => {
  const salt = new Uint8Array(16).fill(7);
  const iv = new Uint8Array(12).fill(9);
  const plain = new TextEncoder().encode('{"app":"qorvana","shop":"حلواني الفرح"}');
  const [byPage, byLibrary] = await Promise.all([webCryptoLock.seal('كلمة سر', salt, iv, plain), libraryLock.seal('كلمة سر', salt, iv, plain)]);
  assert.deepEqual(byPage, byLibrary);
  assert.equal(byPage.length, plain.length + 16);
  assert.deepEqual(await libraryLock.open('كلمة سر', salt, iv, byPage), plain);
  assert.deepEqual(await webCryptoLock.open('كلمة سر', salt, iv, byLibrary), plain);

  const events = await sealedLog(3);
  for (const [maker, reader] of [[webCryptoLock, libraryLock], [libraryLock, webCryptoLock]]) {
    const text = await makeBackupText(events, { password: 'pw', at: AT, lock: maker });
    assert.ok(isLockedBackup(text) && text.startsWith('QVK1:{"salt":"'));
    assert.deepEqual((await readBackupText(text, 'pw', { lock: reader })).events, events);
  }
});

test('a plain backup is the content JSON behind its marker, extra only when given', async () => {
  const events = await sealedLog(2);
  const extra = { shop: 'Sweets & Co.', currency: 'EGP' };
  assert.equal(await makeBackupText(events, { at: AT, extra }), 'QVK0:' + JSON.stringify({ app: 'qorvana', v: 1, at: '2026-03-01T18:04:05.123Z', events, extra }));
  assert.equal(await makeBackupText(events, { at: AT, password: '' }), 'QVK0:' + JSON.stringify({ app: 'qorvana', v: 1, at: '2026-03-01T18:04:05.123Z', events }));
  // The list as the core writes it, spliced in, gives the same text.
  const core = await startEmbeddedCore();
  assert.ok(core.call('fromEvents', { events }).ok);
  const written = core.resultBytes('events', {});
  assert.ok(written.ok);
  assert.equal(await makeBackupOfJson(written.value, { at: AT, extra }), await makeBackupText(events, { at: AT, extra }));
  const locked = await makeBackupOfJson(written.value, { at: AT, extra, password: 'pw' });
  assert.deepEqual(await readBackupText(locked, 'pw'), { app: 'qorvana', v: 1, at: '2026-03-01T18:04:05.123Z', events, extra });
  // A typed password does not stand in the way of a plain file.
  assert.deepEqual((await readBackupText(await makeBackupText(events, { at: AT }), 'typed anyway')).events, events);
});

test('a refused backup names why: password, format or chain', async () => {
  const events = await sealedLog(3);
  const plain = await makeBackupText(events, { at: AT });
  const locked = await makeBackupText(events, { at: AT, password: 'right' });
  const box = JSON.parse(locked.slice(5));
  const flipped = box.data[4] === 'A' ? 'B' : 'A';
  const altered = 'QVK1:' + JSON.stringify({ ...box, data: box.data.slice(0, 4) + flipped + box.data.slice(5) });
  const edited = plain.replace('"debit":2000', '"debit":2500');
  assert.notEqual(edited, plain);
  const cases: [string, string, string | undefined, string][] = [
    ['a locked file without a password', locked, undefined, 'PASSWORD'],
    ['a wrong password', locked, 'wrong', 'PASSWORD'],
    ['one character of data changed', altered, 'right', 'PASSWORD'],
    ['a locked box that is not JSON', 'QVK1:{salt', 'right', 'PASSWORD'],
    ['a box whose Base64 is broken', 'QVK1:' + JSON.stringify({ ...box, salt: '***' }), 'right', 'PASSWORD'],
    ['no marker', JSON.stringify({ app: 'qorvana' }), undefined, 'FORMAT'],
    ['plain text that is not JSON', 'QVK0:{events', undefined, 'FORMAT'],
    ['another format version', plain.replace('"v":1', '"v":2'), undefined, 'FORMAT'],
    ['another program', plain.replace('"app":"qorvana"', '"app":"other"'), undefined, 'FORMAT'],
    ['events edited by hand', edited, undefined, 'CHAIN'],
  ];
  for (const [why, text, password, code] of cases) await assert.rejects(readBackupText(text, password), refusedWith(code), why);
  assert.deepEqual((await readBackupText(locked, 'right')).events, events);
});

// A device holding the first `held` events of `log`, in its core and a store.
async function device(log: SealedEvent[], held: number) {
  const core = await startEmbeddedCore();
  assert.ok(core.call('fromEvents', { events: log.slice(0, held) }).ok);
  const store = new MemoryStore();
  await store.append(log.slice(0, held));
  const ledger: Ledger = { store, count: held, toRestore: [], recovered: false };
  return { core, store, ledger, history: coreHistory(core, held) };
}

test('restoring adds exactly the events the device lacks, and only to its own history', async () => {
  const log = await sealedLog(6);
  const text = await makeBackupText(log, { at: AT });

  const short = await device(log, 4);
  const plan = await planRestore(short.history, text);
  assert.deepEqual([plan.add, plan.lines, plan.day], [log.slice(4), log.slice(4).map((e) => JSON.stringify(e)), '2026-03-01']);
  await applyRestore(short.core, short.ledger, plan);
  assert.deepEqual(await short.store.load(), log);
  assert.equal(eventCount(short.core), 6);
  assert.equal(short.ledger.lastHash, log[5].hash);
  // The engine the device took over goes on sealing after the restored log.
  const next = short.core.call('post', { command: capital(7) });
  assert.ok(next.ok);
  assert.deepEqual([next.value.event.seq, next.value.event.prevHash], [7, log[5].hash]);

  // A refused append, or a device that took an event of its own since the
  // plan was made, leaves the device as it was.
  const refusing = await device(log, 4);
  refusing.store.append = async () => {
    throw new Error('disk full');
  };
  const movedOn = await device(log, 4);
  const plans = [await planRestore(refusing.history, text), await planRestore(movedOn.history, text)];
  const own = movedOn.core.call('post', { command: capital(5, 777) });
  assert.ok(own.ok);
  await movedOn.store.append([own.value.event]);
  movedOn.ledger.count = 5;
  for (const [i, d] of [refusing, movedOn].entries()) {
    const before = eventCount(d.core);
    await assert.rejects(applyRestore(d.core, d.ledger, plans[i]), refusedWith('FORMAT'));
    const stored = await d.store.load();
    assert.deepEqual([eventCount(d.core), stored.length], [before, d.ledger.count]);
    assert.deepEqual(d.core.call('eventAt', { seq: before }), { ok: true, value: stored[before - 1] });
  }

  const ahead = await device(log, 6);
  assert.deepEqual((await planRestore(ahead.history, await makeBackupText(log.slice(0, 3), { at: AT }))).add, []);

  const otherShop = await makeBackupText(await sealedLog(6, 1), { at: AT });
  for (const held of [2, 6]) {
    const mine = await device(log, held);
    await assert.rejects(planRestore(mine.history, otherShop), refusedWith('DIFFERENT'));
    assert.equal((await mine.store.load()).length, held);
  }
});

test('the file name keeps letters and digits of any script and one dash for each other run', () => {
  const cases: [string | undefined, string][] = [
    ['Sweets & Co.', 'qorvana-Sweets-Co--2026-03-01.qvk'],
    ['حلواني الفرح ٢', 'qorvana-حلواني-الفرح-٢-2026-03-01.qvk'],
    ['Shop 24/7', 'qorvana-Shop-24-7-2026-03-01.qvk'],
    [undefined, 'qorvana-shop-2026-03-01.qvk'],
    ['', 'qorvana-shop-2026-03-01.qvk'],
  ];
  for (const [shop, name] of cases) assert.equal(backupFileName(shop, '2026-03-01'), name);
});

test('Base64 in pieces reads as the whole does, across a piece boundary and at every padding', () => {
  for (const length of [0, 1, 2, 3, 4, 5, 24575, 24576, 24577, 24578, 100000]) {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 131 + 7) & 0xff);
    const text = toBase64(bytes);
    assert.equal(text, Buffer.from(bytes).toString('base64'), `length ${length}`);
    assert.deepEqual(fromBase64(text), bytes, `length ${length}`);
  }
  assert.throws(() => fromBase64('ab$d'));
});

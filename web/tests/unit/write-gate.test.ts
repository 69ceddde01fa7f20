// The write path: a command is done only once stored, and a store failure
// never leaves the core ahead of the store.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { SealedEvent } from '../../core/calls.ts';
import { StoreError } from '../../store/errors.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import { writeCommand, writeCommands, writeEach } from '../../ledger/write-gate.ts';
import { capital, eventCount } from './fixtures.ts';

class FailingStore extends MemoryStore {
  failNext = false;
  appends = 0;
  override append(events: readonly SealedEvent[]): Promise<void> {
    if (!this.failNext) return (this.appends++, super.append(events));
    this.failNext = false;
    return Promise.reject(new StoreError('WRITE_FAILED', 'disk full'));
  }
}

test('a failed append rewinds the core to the stored log, and the next command continues it', async () => {
  const core = await startEmbeddedCore();
  const store = new FailingStore();
  const ledger: Ledger = { store, count: 0, toRestore: [], recovered: false };
  assert.equal((await writeCommand(core, ledger, capital(1))).ok, true);

  store.failNext = true;
  const failed = await writeCommand(core, ledger, capital(2));
  assert.deepEqual(failed, { ok: false, code: 'NOT_SAVED', message: 'WRITE_FAILED: disk full' });
  assert.equal(eventCount(core), 1);
  assert.equal(ledger.count, 1);

  const again = await writeCommand(core, ledger, capital(2));
  assert.ok(again.ok && again.event.seq === 2);
  const stored = await store.load();
  const held = core.call('events', {});
  assert.ok(held.ok);
  assert.deepEqual(stored.map((e) => e.hash), held.value.map((e) => e.hash));
});

test('a locked ledger or a refused command writes nothing', async () => {
  const core = await startEmbeddedCore();
  const store = new MemoryStore();
  const locked: Ledger = { store, count: 0, toRestore: [], recovered: false, locked: 'loss' };
  assert.equal((await writeCommand(core, locked, capital(1))).ok, false);
  const open: Ledger = { store, count: 0, toRestore: [], recovered: false };
  const refused = await writeCommand(core, open, { ...capital(1), amount: -5 });
  assert.equal(refused.ok, false);
  assert.equal(eventCount(core), 0);
  assert.equal((await store.load()).length, 0);
});

test('commands sealed together are stored together or not at all', async () => {
  const core = await startEmbeddedCore();
  const store = new FailingStore();
  const ledger: Ledger = { store, count: 0, toRestore: [], recovered: false };
  const refused = await writeCommands(core, ledger, [capital(1), { ...capital(2), amount: -5 }]);
  assert.equal(refused.ok, false);
  assert.equal(eventCount(core), 0);

  store.failNext = true;
  assert.deepEqual(await writeCommands(core, ledger, [capital(1), capital(2)]), { ok: false, code: 'NOT_SAVED', message: 'WRITE_FAILED: disk full' });
  assert.equal(eventCount(core), 0);

  const done = await writeCommands(core, ledger, [capital(1), capital(2)]);
  assert.ok(done.ok);
  assert.deepEqual(done.events.map((e) => e.seq), [1, 2]);
  assert.equal(ledger.count, 2);
  assert.equal(ledger.lastHash, done.events[1].hash);
  assert.equal((await store.load()).length, 2);
});

test('commands posted each on their own: a refused one is left out, the rest stored in one append or not at all', async () => {
  const core = await startEmbeddedCore();
  const store = new FailingStore();
  const ledger: Ledger = { store, count: 0, toRestore: [], recovered: false };
  assert.ok((await writeCommand(core, ledger, capital(1))).ok);
  const commands = Array.from({ length: 1200 }, (_, i) => capital(i + 2));
  commands[599] = { ...commands[599], amount: -5 };
  commands.push(capital(1));
  const turns: number[] = [];
  const between = async (done: number) => void turns.push(done);

  const broken = async (done: number) => {
    if (done === 1000) throw new Error('the page broke');
  };
  await assert.rejects(writeEach(core, ledger, commands, broken), /the page broke/);
  assert.equal(eventCount(core), 1, 'a posting cut short leaves the core as stored');

  store.failNext = true;
  assert.deepEqual(await writeEach(core, ledger, commands, between), { ok: false, code: 'NOT_SAVED', message: 'WRITE_FAILED: disk full' });
  assert.deepEqual(turns, [500, 1000, 1201]);
  assert.equal(eventCount(core), 1);
  assert.equal(ledger.count, 1);
  assert.equal((await store.load()).length, 1);

  const done = await writeEach(core, ledger, commands, between);
  assert.ok(done.ok);
  assert.equal(done.events.length, 1199);
  assert.equal(done.skipped, 1);
  assert.deepEqual(done.failed, [{ opId: commands[599].opId, code: 'NOT_POSITIVE' }]);
  assert.equal(store.appends, 2);
  assert.equal(ledger.count, 1200);
  assert.equal(ledger.lastHash, done.events.at(-1)!.hash);
  const held = core.call('events', {});
  assert.ok(held.ok);
  assert.deepEqual((await store.load()).map((e) => e.hash), held.value.map((e) => e.hash));
});

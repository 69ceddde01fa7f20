// Erasing on purpose takes both copies and the device's keys, never its id.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { memoryKv } from '../../device/device-kv.ts';
import { startOver } from '../../ledger/erase.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import { bare } from './fixtures.ts';

test('start over erases both stores and the device keys but keeps the device id', async () => {
  const main = new MemoryStore();
  const copy = new MemoryStore();
  await main.append([bare(1)]);
  await copy.append([bare(1)]);
  await main.putDraft('held', '{}');
  const keys = { 'qv.device': 'dev-1', 'qv.events': [1], 'qv.products': [], 'qv.settings': {}, 'qv.migrated': 1, 'qv.seen': 1, 'qv.counted': 1 };
  const kv = memoryKv(keys);
  copy.destroy = () => Promise.reject(new Error('second copy failed'));
  await startOver(main, copy, kv);
  assert.equal((await main.load()).length, 0);
  assert.equal((await main.listDrafts()).length, 0);
  assert.deepEqual(Object.keys(keys).filter((k) => kv.get(k) !== undefined), ['qv.device']);
});

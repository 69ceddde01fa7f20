// Start-up over stores the test fills: replay, the chain check, the loss
// guard and the one-time move of a legacy log.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { memoryKv } from '../../device/device-kv.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import { startLedger } from '../../ledger/start-up.ts';
import type { EventStore } from '../../store/event-store.ts';
import { StoreError } from '../../store/errors.ts';
import { eventCount, sealedLog } from './fixtures.ts';

async function storeWith(n: number): Promise<MemoryStore> {
  const store = new MemoryStore();
  await store.append(await sealedLog(n));
  return store;
}

async function start(store: EventStore | Error, kv = memoryKv()) {
  const core = await startEmbeddedCore();
  const ledger = await startLedger({
    core,
    kv,
    openStore: async () => {
      if (store instanceof Error) throw store;
      return store;
    },
    openMirror: async () => undefined,
    today: () => '2026-02-01',
  });
  return { core, ledger, kv };
}

test('the stored log is replayed in batches and its last seal shown', async () => {
  const store = await storeWith(7);
  const { core, ledger } = await start(store);
  assert.equal(ledger.count, 7);
  assert.equal(eventCount(core), 7);
  assert.equal(ledger.lastHash, (await store.load())[6].hash);
  assert.equal(ledger.locked, undefined);
});

test('a store that cannot be opened leaves the page busy, with nothing opened', async () => {
  const { ledger } = await start(new StoreError('BUSY', 'the device ledger is open elsewhere or locked'));
  assert.equal(ledger.store, undefined);
  assert.match(ledger.busy!, /^BUSY/);
});

test('a tampered log is not opened: empty engine, ledger locked', async () => {
  const events = await sealedLog(4);
  events[2] = { ...events[2], amount: 999999 };
  const store = new MemoryStore();
  await store.append(events);
  const { core, ledger } = await start(store);
  assert.equal(ledger.locked, 'chain');
  assert.equal(eventCount(core), 0);
});

test('a log shorter than the device has shown locks the ledger', async () => {
  const { ledger } = await start(await storeWith(3), memoryKv({ 'qv.seen': 5 }));
  assert.deepEqual(ledger.loss, { held: 5, opened: 3 });
  assert.equal(ledger.locked, 'loss');
  const whole = await start(await storeWith(5), memoryKv({ 'qv.seen': 5 }));
  assert.equal(whole.ledger.locked, undefined);
});

test('a legacy log moves once into the store with the products the catalogue lacks', async () => {
  const legacy = await sealedLog(3);
  const kv = memoryKv({
    'qv.events': legacy,
    'qv.products': [
      { sku: 'TEA', name: 'شاي', barcode: '6221', price: 500, official: 450, origin: 'EG' },
      { sku: 'SUGAR', name: 'Sugar', price: 900, official: 0 },
    ],
  });
  const store = new MemoryStore();
  const { core, ledger } = await start(store, kv);
  assert.equal(ledger.locked, undefined);
  assert.equal(ledger.count, 5);
  assert.equal(kv.get('qv.migrated'), 3);
  assert.deepEqual(kv.get('qv.events'), legacy, 'the old copy stays');
  const stored = await store.load();
  assert.deepEqual(stored.slice(3).map((e) => [e.opId, e.type, e.date]), [
    ['migrate-TEA', 'productUpsert', '2026-02-01'],
    ['migrate-SUGAR', 'productUpsert', '2026-02-01'],
  ]);
  assert.equal(eventCount(core), 5);
  // A second start finds events stored and moves nothing again.
  const again = await start(store, kv);
  assert.equal(again.ledger.count, 5);
});

test('a legacy log that fails its chain locks the ledger and stores nothing', async () => {
  const legacy = await sealedLog(2);
  legacy[1] = { ...legacy[1], prevHash: 'f'.repeat(64) };
  const store = new MemoryStore();
  const { ledger } = await start(store, memoryKv({ 'qv.events': legacy }));
  assert.equal(ledger.locked, 'legacy');
  assert.equal((await store.load()).length, 0);
});

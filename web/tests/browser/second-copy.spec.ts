// The second copy beside the SQLite store completes a main log that opens
// short, and is refused when its history differs.
import { expect, test } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { openHarness } from './harness.ts';

declare const qv: any;

const CASES = [
  { name: 'whose 10th hash matches brings back 11 and 12', salt: 0, count: 12, stored: 12, problem: false, recovered: 1 },
  { name: 'with a different 10th hash brings back nothing and flags the copy', salt: 7, count: 10, stored: 10, problem: true, recovered: undefined },
];

for (const c of CASES) {
  test(`a main log of 10 with a second copy of 12 ${c.name}`, async ({ page }) => {
    await openHarness(page, SECURE);
    const outcome = await page.evaluate(async (salt) => {
      const sealed = async (salt: number) => {
        const core = await qv.startEmbeddedCore();
        const commands = Array.from({ length: 12 }, (_, i) => ({
          type: 'capital', opId: `cap-${i + 1}-${salt}`, date: '2026-01-05', account: 'CASH:main', amount: 1000 + i + salt,
        }));
        return core.call('postAll', { commands }).value;
      };
      const main = await sealed(0);
      const copy = await sealed(salt);
      const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
      await store.append(main.slice(0, 10));
      const mirrorStore = new qv.IndexedDbStore(await qv.openIndexedDb(qv.MIRROR_DATABASE));
      await mirrorStore.append(copy);
      const kv = qv.memoryKv({ 'qv.seen': 12 });
      const core = await qv.startEmbeddedCore();
      const ledger = await qv.startLedger({
        core, kv,
        openStore: async () => store,
        openMirror: async () => new qv.Mirror(mirrorStore),
        today: () => '2026-01-06',
      });
      return {
        count: ledger.count,
        engine: core.call('events', {}).value.length,
        stored: (await store.load()).length,
        problem: ledger.mirror.problem,
        locked: ledger.locked ?? null,
        recovered: kv.get('qv.recovered'),
        lastIsMain: ledger.lastHash === main[ledger.count - 1].hash,
      };
    }, c.salt);
    expect(outcome).toEqual({
      count: c.count, engine: c.count, stored: c.stored, problem: c.problem,
      // A log opened short that could not be completed stays locked.
      locked: c.problem ? 'loss' : null,
      recovered: c.recovered, lastIsMain: true,
    });
  });
}

test('a second copy that lacks events is brought up to date at start', async ({ page }) => {
  await openHarness(page, SECURE);
  const copied = await page.evaluate(async () => {
    const core = await qv.startEmbeddedCore();
    const commands = Array.from({ length: 5 }, (_, i) => ({
      type: 'capital', opId: `c${i}`, date: '2026-01-05', account: 'CASH:main', amount: 100 + i,
    }));
    const events = core.call('postAll', { commands }).value;
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    await store.append(events);
    const mirrorStore = new qv.IndexedDbStore(await qv.openIndexedDb(qv.MIRROR_DATABASE));
    await mirrorStore.append(events.slice(0, 2));
    await qv.startLedger({
      core: await qv.startEmbeddedCore(), kv: qv.memoryKv(),
      openStore: async () => store, openMirror: async () => new qv.Mirror(mirrorStore), today: () => '2026-01-06',
    });
    return (await mirrorStore.load()).map((e: { hash: string }) => e.hash).join() === events.map((e: { hash: string }) => e.hash).join();
  });
  expect(copied).toBe(true);
});

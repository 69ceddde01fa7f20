// The browser is killed (SIGKILL) in the middle of a stream of appends and
// started again on the same profile: every acknowledged append is there, the
// chain verifies, and no batch is half-written.
import { expect, test } from '@playwright/test';
import type { BrowserContext } from '@playwright/test';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { SECURE } from './chromium.ts';
import { browserPid, killBrowser, launch } from './killed-browser.ts';
import { openHarness } from './harness.ts';

declare const qv: any;

// Batch sizes cycle 1..17, so the stored log must end on one of these sums.
const batchSize = (i: number) => 1 + (i % 17);

// Starts appending in the page without waiting; window.acked is the last seq
// whose append has resolved.
async function startStream(context: BrowserContext, batchesDone: number): Promise<void> {
  const page = await context.newPage();
  await openHarness(page, SECURE);
  await page.evaluate(async (from) => {
    const core = await qv.startEmbeddedCore();
    const ledger = await qv.startLedger({
      core, kv: qv.memoryKv(), openStore: () => qv.openEventStore({ workerUrl: qv.workerUrl }),
      openMirror: async () => undefined, today: () => '2026-01-05',
    });
    if (ledger.locked || ledger.store.kind !== 'sqlite-opfs') throw new Error('not opened');
    const w = window as any;
    w.acked = ledger.count;
    void (async () => {
      for (let i = from; ; i++) {
        const size = 1 + (i % 17);
        const commands = Array.from({ length: size }, (_, j) => ({
          type: 'capital', opId: `b${i}-${j}`, date: '2026-01-05', account: 'CASH:main', amount: 100 + j,
        }));
        const events = core.call('postAll', { commands }).value;
        await ledger.store.append(events);
        w.acked = events[events.length - 1].seq;
      }
    })();
  }, batchesDone);
}

async function storedLog(context: BrowserContext) {
  const page = await context.newPage();
  await openHarness(page, SECURE);
  return page.evaluate(async () => {
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    const events = await store.load();
    const core = await qv.startEmbeddedCore();
    const replay = core.call('replayLines', { text: events.map((e: object) => JSON.stringify(e)).join('\n') });
    await store.close();
    return { seqs: events.map((e: { seq: number }) => e.seq), replay };
  });
}

test('acknowledged appends survive SIGKILL of the browser, whole batches only', async () => {
  test.setTimeout(120_000);
  const profile = await mkdtemp(path.join(tmpdir(), 'qorvana-crash-'));
  const ends = [0];
  for (let i = 0; ends.length < 2000; i++) ends.push(ends[ends.length - 1] + batchSize(i));
  let batchesDone = 0;
  try {
    for (let round = 0; round < 2; round++) {
      const context = await launch(profile);
      const pid = await browserPid(profile);
      await startStream(context, batchesDone);
      const page = context.pages()[context.pages().length - 1];
      await page.waitForFunction((n) => (window as any).acked >= n, 150 * (round + 1));
      const acked: number = await page.evaluate(() => (window as any).acked);
      await killBrowser(context, pid, profile);

      const again = await launch(profile);
      const { seqs, replay } = await storedLog(again);
      await again.close();
      expect(seqs.length).toBeGreaterThanOrEqual(acked);
      expect(seqs).toEqual(Array.from({ length: seqs.length }, (_, i) => i + 1));
      expect(ends).toContain(seqs.length);
      expect(replay).toEqual({ ok: true, value: { count: seqs.length } });
      batchesDone = ends.indexOf(seqs.length);
    }
  } finally {
    await rm(profile, { recursive: true, force: true });
  }
});

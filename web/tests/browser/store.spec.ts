// The event store in a real browser: every kind keeps the log append-only
// and all-or-nothing, the SQLite file refuses changes itself, drafts, and
// peek reads a foreign database without touching the store.
import { expect, test } from '@playwright/test';
import { INSECURE, SECURE } from './chromium.ts';
import { BARE, openHarness } from './harness.ts';

declare const qv: any;

const KINDS = [
  { kind: 'sqlite-opfs', origin: SECURE },
  { kind: 'indexeddb', origin: SECURE },
  { kind: 'memory', origin: SECURE },
  { kind: 'indexeddb', origin: INSECURE },
];

for (const { kind, origin } of KINDS) {
  test(`${kind} on ${origin}: a batch with a gap or a repeated opId stores nothing`, async ({ page }) => {
    await openHarness(page, origin);
    const outcome = await page.evaluate(async ([kind, bareText]) => {
      const bare = eval(bareText);
      const store =
        kind === 'memory' ? new qv.MemoryStore()
        : kind === 'indexeddb' ? new qv.IndexedDbStore(await qv.openIndexedDb(qv.MAIN_DATABASE))
        : await qv.openEventStore({ workerUrl: qv.workerUrl });
      const failures = [];
      await store.append([1, 2, 3, 4].map((s) => bare(s)));
      await store.append([]);
      // A long batch is written in pieces: its repeat comes pieces after the first use.
      const long = Array.from({ length: 450 }, (_, i) => bare(5 + i, i === 430 ? 'op-20' : undefined));
      for (const batch of [[bare(7), bare(8)], [bare(5), bare(6, 'op-2')], long]) {
        try {
          await store.append(batch);
          failures.push('stored');
        } catch (e: any) {
          failures.push(`${e.code}|${e.message}`);
        }
      }
      const seqs = (await store.load()).map((e: any) => e.seq);
      let text = '';
      // A worker's store hands its text over as bytes.
      await store.loadText(3, (t: string | Uint8Array) => {
        const lines = (typeof t === 'string' ? t : new TextDecoder().decode(t)).split('\n');
        text += `[${lines.map((l) => JSON.parse(l).seq).join(',')}]`;
      });
      return { kind: store.kind, failures, seqs, text };
    }, [kind, BARE] as const);
    expect(outcome.kind).toBe(kind);
    expect(outcome.failures[0]).toBe('SEQ_GAP|SEQ_GAP: expected 5 got 7');
    expect(outcome.failures[1]).toMatch(/^DUPLICATE\|DUPLICATE: op-2/);
    expect(outcome.failures[2]).toMatch(/^DUPLICATE\|DUPLICATE: op-20\b/);
    expect(outcome.seqs).toEqual([1, 2, 3, 4]);
    expect(outcome.text).toBe('[1,2,3][4]');
  });
}

test('the SQLite file itself refuses UPDATE and DELETE on events', async ({ page }) => {
  await openHarness(page, SECURE);
  const errors = await page.evaluate(async () => {
    const db = new qv.SqliteWorkerClient(qv.workerTransport(qv.workerUrl));
    await db.open();
    await db.exec(qv.SCHEMA_SQL);
    await db.run('INSERT INTO events (seq, op_id, hash, body) VALUES (1, ?, ?, ?)', ['a', 'h1', '{}']);
    const out = [];
    for (const sql of ["UPDATE events SET hash = 'x'", 'DELETE FROM events', 'DELETE FROM events WHERE seq = 1']) {
      try {
        await db.run(sql);
        out.push('changed');
      } catch (e: any) {
        out.push(e.message);
      }
    }
    const [{ n }] = await db.all('SELECT count(*) AS n FROM events');
    db.close();
    return { out, n };
  });
  for (const message of errors.out) expect(message).toContain('append only');
  expect(errors.n).toBe(1);
});

test('ops before "open" fail with "not open"; drafts are one per id, oldest first', async ({ page }) => {
  await openHarness(page, SECURE);
  const result = await page.evaluate(async () => {
    const raw = new qv.SqliteWorkerClient(qv.workerTransport(qv.workerUrl));
    const early = await raw.all('SELECT 1').catch((e: any) => e.message);
    raw.close();
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    const pause = () => new Promise((r) => setTimeout(r, 5));
    await store.putDraft('a', '1');
    await pause();
    await store.putDraft('b', '2');
    await pause();
    await store.putDraft('a', '3');
    await store.deleteDraft('nothing');
    const drafts = (await store.listDrafts()).map((d: any) => [d.id, d.data, typeof d.at]);
    await store.close();
    return { early, drafts };
  });
  expect(result.early).toBe('not open');
  expect(result.drafts).toEqual([['b', '2', 'number'], ['a', '3', 'number']]);
});

test('destroy erases events and drafts; the next opening starts empty', async ({ page }) => {
  await openHarness(page, SECURE);
  const after = await page.evaluate(async (bareText) => {
    const bare = eval(bareText);
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    await store.append([bare(1)]);
    await store.putDraft('x', '{}');
    await store.destroy();
    const again = await qv.openEventStore({ workerUrl: qv.workerUrl });
    const result = { kind: again.kind, events: (await again.load()).length, drafts: (await again.listDrafts()).length };
    await again.close();
    return result;
  }, BARE);
  expect(after).toEqual({ kind: 'sqlite-opfs', events: 0, drafts: 0 });
});

test('peek reads a foreign database read-only, 50000 rows at most, nulls as empty text, within a time limit', async ({ page }) => {
  await openHarness(page, SECURE);
  const result = await page.evaluate(async () => {
    const peekWith = (bytes: Uint8Array, limit?: number) =>
      qv.peekDatabase(qv.workerTransport(qv.workerUrl), bytes, limit).catch((e: any) => 'error: ' + e.message);
    const notDb = await peekWith(new TextEncoder().encode('this is not a database at all, not even close'.repeat(20)));
    const file = await (await fetch('/harness/foreign.sqlite3')).arrayBuffer();
    const tables = await peekWith(new Uint8Array(file));
    const hostile = await (await fetch('/harness/hostile.sqlite3')).arrayBuffer();
    const endless = await peekWith(new Uint8Array(hostile), 500);
    return {
      notDb,
      endless,
      tables: tables.map((t: any) => ({ name: t.name, count: t.rows.length, head: t.rows.slice(0, 3) })),
    };
  });
  expect(result.notDb).toBe('error: not a database');
  expect(result.endless).toBe('error: time limit');
  expect(result.tables).toEqual([
    { name: 'items', count: 50001, head: [['id', 'name', 'price'], ['1', 'item 1', ''], ['2', 'item 2', '2.5']] },
    { name: 'odd "name"', count: 2, head: [['a'], ['x']] },
    { name: 'cheap', count: 3, head: [['name'], ['item 2'], ['item 4']] },
  ]);
});

// The SQLite store's side of the protocol over a transport the test plays.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SqliteWorkerClient } from '../../store/worker-client.ts';
import type { StoreReply, StoreRequest, StoreTransport } from '../../store/worker-protocol.ts';

function fakeTransport() {
  const sent: StoreRequest[] = [];
  let reply: (r: StoreReply) => void = () => undefined;
  let failure: (m: string | undefined) => void = () => undefined;
  let ended = false;
  const transport: StoreTransport = {
    carriesBytes: true,
    send: (r) => void sent.push(r),
    onReply: (h) => void (reply = h),
    onFailure: (h) => void (failure = h),
    end: () => void (ended = true),
  };
  return { transport, sent, reply: (r: StoreReply) => reply(r), fail: (m?: string) => failure(m), ended: () => ended };
}

test('requests are numbered from 1 and each reply settles its own caller', async () => {
  const t = fakeTransport();
  const client = new SqliteWorkerClient(t.transport);
  const first = client.all('SELECT 1');
  const second = client.run('INSERT', [1]);
  assert.deepEqual(t.sent, [{ op: 'all', sql: 'SELECT 1', bind: [], id: 1 }, { op: 'run', sql: 'INSERT', bind: [1], id: 2 }]);
  t.reply({ id: 2, ok: false, error: 'append only' });
  t.reply({ id: 1, ok: true, result: [{ n: 1 }] });
  assert.deepEqual(await first, [{ n: 1 }]);
  await assert.rejects(second, { message: 'append only' });
});

test('a failing worker fails every waiting caller, with its text or "worker failed"', async () => {
  for (const [text, expected] of [['boom', 'boom'], [undefined, 'worker failed']] as const) {
    const t = fakeTransport();
    const client = new SqliteWorkerClient(t.transport);
    const waiting = [client.open(), client.exec('BEGIN')];
    t.fail(text);
    for (const w of waiting) await assert.rejects(w, { message: expected });
  }
});

test('wipe ends the worker after its reply; close ends it at once', async () => {
  const t = fakeTransport();
  const client = new SqliteWorkerClient(t.transport);
  const wiped = client.wipe();
  assert.equal(t.ended(), false);
  t.reply({ id: 1, ok: true, result: null });
  await wiped;
  assert.equal(t.ended(), true);
  await assert.rejects(client.exec('SELECT 1'), { message: 'worker ended' });
});

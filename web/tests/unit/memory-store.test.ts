// The memory store keeps the durable kinds' rules: all or nothing, copies out.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { MemoryStore } from '../../store/memory-store.ts';
import { bare } from './fixtures.ts';

test('a batch with a gap or a repeated opId stores nothing of itself', async () => {
  const cases = [
    { batch: [bare(7), bare(8)], code: 'SEQ_GAP', message: 'SEQ_GAP: expected 5 got 7' },
    { batch: [bare(5), bare(6, 'op-2')], code: 'DUPLICATE', message: 'DUPLICATE: op-2' },
    { batch: [bare(5, 'twice'), bare(6, 'twice')], code: 'DUPLICATE', message: 'DUPLICATE: twice' },
  ];
  for (const { batch, code, message } of cases) {
    const store = new MemoryStore();
    await store.append([1, 2, 3, 4].map((s) => bare(s)));
    await assert.rejects(store.append(batch), { code, message });
    assert.deepEqual((await store.load()).map((e) => e.seq), [1, 2, 3, 4]);
  }
});

test('what is loaded never shares objects with what was appended', async () => {
  const store = new MemoryStore();
  const event = bare(1);
  await store.append([event]);
  event.hash = 'changed';
  const [loaded] = await store.load();
  assert.equal(loaded.hash, 'h1');
  loaded.hash = 'changed again';
  assert.equal((await store.load())[0].hash, 'h1');
});

test('a draft written twice is one draft with the later data; oldest first', async () => {
  const store = new MemoryStore();
  await store.putDraft('a', '{"cart":1}');
  await new Promise((r) => setTimeout(r, 3));
  await store.putDraft('b', '{"cart":2}');
  await new Promise((r) => setTimeout(r, 3));
  await store.putDraft('a', '{"cart":3}');
  const drafts = await store.listDrafts();
  assert.deepEqual(drafts.map((d) => [d.id, d.data]), [['b', '{"cart":2}'], ['a', '{"cart":3}']]);
  await store.deleteDraft('a');
  await store.deleteDraft('missing');
  assert.deepEqual((await store.listDrafts()).map((d) => d.id), ['b']);
});

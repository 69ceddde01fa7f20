// The main log held as text batches answers single events across batches.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { compareHistories } from '../../store/continuity.ts';
import { MainLog } from '../../ledger/main-log.ts';
import { bare } from './fixtures.ts';

test('hashes and the events after a count are found across batch borders, text or bytes', () => {
  const events = [1, 2, 3, 4, 5, 6].map((s) => bare(s));
  const log = new MainLog();
  for (const [i, part] of [events.slice(0, 3), events.slice(3, 5), events.slice(5)].entries()) {
    const text = part.map((e) => JSON.stringify(e)).join('\n');
    log.add(i === 1 ? new TextEncoder().encode(text) : text, part.length);
  }
  assert.equal(log.length, 6);
  assert.deepEqual([1, 2, 3, 4, 5, 6, 7].map((s) => log.hashAt(s)), ['h1', 'h2', 'h3', 'h4', 'h5', 'h6', undefined]);
  assert.deepEqual(log.after(2), events.slice(2));
  assert.deepEqual(compareHistories(events.slice(0, 4), log).add, events.slice(4));
});

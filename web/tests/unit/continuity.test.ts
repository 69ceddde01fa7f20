// The continuity check and the comparison of two histories.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkContinuity, compareHistories } from '../../store/continuity.ts';
import { BackupError, StoreError } from '../../store/errors.ts';
import { bare } from './fixtures.ts';

const log = (n: number, from = 1) => Array.from({ length: n }, (_, i) => bare(from + i));

test('a batch that does not continue the log names the seq due and the seq found', () => {
  const cases: [number[], number, string | null][] = [
    [[5, 6], 5, null],
    [[], 9, null],
    [[7, 8], 5, 'SEQ_GAP: expected 5 got 7'],
    [[5, 7], 5, 'SEQ_GAP: expected 6 got 7'],
    [[4], 5, 'SEQ_GAP: expected 5 got 4'],
  ];
  for (const [seqs, first, message] of cases) {
    const events = seqs.map((s) => bare(s));
    if (message === null) assert.doesNotThrow(() => checkContinuity(events, first));
    else
      assert.throws(() => checkContinuity(events, first), (e: unknown) => e instanceof StoreError && e.code === 'SEQ_GAP' && e.message === message);
  }
});

test('compareHistories adds what the other holds beyond, and refuses a different history', () => {
  const ten = log(10);
  const twelve = log(12);
  assert.deepEqual(compareHistories(ten, twelve), { add: twelve.slice(10), same: false });
  assert.deepEqual(compareHistories(twelve, ten), { add: [], same: true });
  assert.deepEqual(compareHistories([], ten), { add: ten, same: false });
  assert.deepEqual(compareHistories([], []), { add: [], same: true });
  const forked = twelve.map((e) => (e.seq === 10 ? { ...e, hash: 'other' } : e));
  assert.throws(() => compareHistories(ten, forked), (e: unknown) => e instanceof BackupError && e.code === 'DIFFERENT');
  // Only the n-th hash decides: a difference after it is a longer history.
  const laterFork = twelve.map((e) => (e.seq === 11 ? { ...e, hash: 'other' } : e));
  assert.equal(compareHistories(ten, laterFork).add.length, 2);
});

test('store errors read as code, colon and detail', () => {
  assert.equal(new StoreError('BUSY', 'the device ledger is open elsewhere or locked').message, 'BUSY: the device ledger is open elsewhere or locked');
  assert.equal(new StoreError('WRITE_FAILED').message, 'WRITE_FAILED');
});

// The two checks every store and every backup relies on: a batch continues
// the log without a gap, and two histories agree up to the shorter one.
import type { SealedEvent } from '../core/calls.ts';
import { BackupError, StoreError } from './errors.ts';

export function checkContinuity(events: readonly { seq: number }[], first: number): void {
  events.forEach((event, i) => {
    if (event.seq !== first + i) throw new StoreError('SEQ_GAP', `expected ${first + i} got ${event.seq}`);
  });
}

// A log as compareHistories needs it; start-up holds the main log as text
// lines and the second copy only partly, so neither has to be parsed whole.
export interface History {
  readonly length: number;
  hashAt(seq: number): string | undefined;
  after(count: number): SealedEvent[];
}

export function historyOf(events: readonly SealedEvent[]): History {
  return {
    length: events.length,
    hashAt: (seq) => events[seq - 1]?.hash,
    after: (count) => events.slice(count),
  };
}

export interface Comparison { add: SealedEvent[]; same: boolean }

// One hash decides: the chain makes equal hashes at seq n mean equal
// histories up to n.
export function compareHistories(held: History | readonly SealedEvent[], other: History | readonly SealedEvent[]): Comparison {
  const a = Array.isArray(held) ? historyOf(held) : (held as History);
  const b = Array.isArray(other) ? historyOf(other) : (other as History);
  const n = Math.min(a.length, b.length);
  if (n > 0 && a.hashAt(n) !== b.hashAt(n)) throw new BackupError('DIFFERENT', `event ${n} differs`);
  return b.length > a.length ? { add: b.after(a.length), same: false } : { add: [], same: true };
}

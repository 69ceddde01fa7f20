// The second copy of the log ("qorvana-mirror" in IndexedDB) beside the
// SQLite store. It is written after every local append without anyone
// waiting, brought up to date at start, and completes a main log that opens
// short. It is read only from where the two logs meet.
import type { SealedEvent } from '../core/calls.ts';
import type { History } from '../store/continuity.ts';
import { compareHistories } from '../store/continuity.ts';
import { IndexedDbStore } from '../store/indexeddb-store.ts';
import { SerialQueue } from '../store/serial-queue.ts';

const EVENTS_PER_PART = 2000;

export class Mirror {
  problem = false;
  private readonly queue = new SerialQueue();

  constructor(readonly store: IndexedDbStore) {}

  // Fire and forget: the main store is the truth; a failure here only flags.
  // A long run of events (an import) goes in parts, one transaction each, so
  // the page answers between them; a copy cut short is completed at start.
  write(events: readonly SealedEvent[]): void {
    for (let at = 0; at < events.length; at += EVENTS_PER_PART) {
      const part = events.slice(at, at + EVENTS_PER_PART);
      void this.queue.run(() => this.store.append(part)).catch(() => {
        this.problem = true;
      });
    }
  }

  // Step of start-up: returns the events the main log lacks (to bring back),
  // or adds to the copy what it lacks and returns none.
  async reconcile(main: History): Promise<SealedEvent[]> {
    try {
      const last = await this.store.lastSeq();
      const from = Math.max(1, Math.min(last, main.length));
      const copy = partialHistory(last, await this.store.from(from));
      if (last > main.length) return compareHistories(main, copy).add;
      const { add } = compareHistories(copy, main);
      if (add.length) await this.queue.run(() => this.store.append(add));
      return [];
    } catch {
      this.problem = true;
      return [];
    }
  }
}

function partialHistory(length: number, tail: SealedEvent[]): History {
  const bySeq = new Map(tail.map((e) => [e.seq, e]));
  return {
    length,
    hashAt: (seq) => bySeq.get(seq)?.hash,
    after: (count) => tail.filter((e) => e.seq > count),
  };
}

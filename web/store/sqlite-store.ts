// The main store: the log in an SQLite file owned by one worker (or the
// desktop host). An append is one transaction that first checks the batch
// continues the stored log, so a batch is stored whole or not at all.
import type { SealedEvent } from '../core/calls.ts';
import { checkContinuity } from './continuity.ts';
import { StoreError, messageOf } from './errors.ts';
import type { Draft, EventStore, StoredText } from './event-store.ts';
import { linesOf } from './event-store.ts';
import { SerialQueue } from './serial-queue.ts';
import type { SqliteWorkerClient } from './worker-client.ts';

// A round trip to the worker per event costs more than the writing; four
// parameters a row stay well under the oldest SQLite's limit of 999.
const ROWS_PER_INSERT = 200;

export class SqliteStore implements EventStore {
  readonly kind = 'sqlite-opfs';
  private readonly queue = new SerialQueue();

  constructor(private readonly db: SqliteWorkerClient, private readonly canWipe = true) {}

  async load(): Promise<SealedEvent[]> {
    const rows = await this.db.all<{ body: string }>('SELECT body FROM events ORDER BY seq');
    return rows.map((row) => JSON.parse(row.body));
  }

  // The worker joins each batch into one text, so a hundred thousand events
  // cross to the page as a few dozen texts rather than as row objects; a
  // worker hands the text over as its bytes, which go to the core as they are.
  // No aggregate ORDER BY: the desktop host's system SQLite predates it. The
  // ordered subquery feeds the aggregate in seq order, and the core checks
  // the chain of what it loads in any case.
  async loadText(batch: number, onBatch: (text: StoredText, count: number) => void): Promise<void> {
    const joined = this.db.carriesBytes ? 'CAST(group_concat(body, char(10)) AS BLOB)' : 'group_concat(body, char(10))';
    for (let after = 0; ; ) {
      const [row] = await this.db.all<{ text: StoredText | null; n: number; last: number | null }>(
        `SELECT ${joined} AS text, count(*) AS n, max(seq) AS last FROM ` +
          '(SELECT seq, body FROM events WHERE seq > ? ORDER BY seq LIMIT ?)',
        [after, batch],
      );
      if (!row || !row.n || row.text === null || row.last === null) return;
      onBatch(row.text, row.n);
      after = row.last;
    }
  }

  append(events: readonly SealedEvent[], lines?: readonly string[]): Promise<void> {
    return this.queue.run(async () => {
      if (events.length === 0) return;
      try {
        await this.db.exec('BEGIN IMMEDIATE');
        const [{ n }] = await this.db.all<{ n: number }>('SELECT COALESCE(MAX(seq), 0) AS n FROM events');
        checkContinuity(events, n + 1);
        const bodies = linesOf(events, lines);
        for (let i = 0; i < events.length; i += ROWS_PER_INSERT)
          await this.insert(events.slice(i, i + ROWS_PER_INSERT), bodies.slice(i, i + ROWS_PER_INSERT));
        await this.db.exec('COMMIT');
      } catch (e) {
        await this.db.exec('ROLLBACK').catch(() => undefined);
        throw e instanceof StoreError ? e : new StoreError('WRITE_FAILED', messageOf(e));
      }
    });
  }

  private async insert(events: readonly SealedEvent[], bodies: readonly string[]): Promise<void> {
    try {
      await this.db.run(
        `INSERT INTO events (seq, op_id, hash, body) VALUES ${events.map(() => '(?, ?, ?, ?)').join(', ')}`,
        events.flatMap((event, i) => [event.seq, event.opId, event.hash, bodies[i]]),
      );
    } catch (e) {
      const refused = await this.firstRepeated(events).catch(() => undefined);
      throw new StoreError('DUPLICATE', `${(refused ?? events[0]).opId}: ${messageOf(e)}`);
    }
  }

  // The event a row-by-row insert would have failed on: the first whose
  // opId is stored already or came earlier in the same rows.
  private async firstRepeated(events: readonly SealedEvent[]): Promise<SealedEvent | undefined> {
    const ids = events.map((event) => event.opId);
    const rows = await this.db.all<{ op_id: string }>(`SELECT op_id FROM events WHERE op_id IN (${ids.map(() => '?').join(', ')})`, ids);
    const seen = new Set(rows.map((row) => String(row.op_id)));
    for (const event of events) {
      if (seen.has(event.opId)) return event;
      seen.add(event.opId);
    }
    return undefined;
  }

  putDraft(id: string, data: string): Promise<void> {
    return this.queue.run(async () => {
      await this.db.run(
        'INSERT INTO drafts (id, data, at) VALUES (?, ?, ?) ON CONFLICT(id) DO UPDATE SET data = excluded.data, at = excluded.at',
        [id, data, Date.now()],
      );
    });
  }

  deleteDraft(id: string): Promise<void> {
    return this.queue.run(async () => {
      await this.db.run('DELETE FROM drafts WHERE id = ?', [id]);
    });
  }

  async listDrafts(): Promise<Draft[]> {
    const rows = await this.db.all<{ id: string; data: string; at: number }>('SELECT id, data, at FROM drafts ORDER BY at');
    return rows.map((row) => ({ id: String(row.id), data: String(row.data), at: Number(row.at) }));
  }

  async destroy(): Promise<void> {
    await this.queue.idle();
    if (!this.canWipe) throw new StoreError('UNAVAILABLE', 'this database cannot be wiped');
    await this.db.wipe();
  }

  async close(): Promise<void> {
    await this.queue.idle();
    this.db.close();
  }
}

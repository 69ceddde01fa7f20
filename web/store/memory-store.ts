// The last resort when the browser allows no storage: the log lives as long as
// the page. Same rules as the durable kinds, so nothing behaves differently.
import type { SealedEvent } from '../core/calls.ts';
import { checkContinuity } from './continuity.ts';
import { StoreError } from './errors.ts';
import type { Draft, EventStore, StoredText } from './event-store.ts';
import { copyOf, linesOf } from './event-store.ts';
import { SerialQueue } from './serial-queue.ts';

export class MemoryStore implements EventStore {
  readonly kind = 'memory';
  private events: SealedEvent[] = [];
  private opIds = new Set<string>();
  private drafts = new Map<string, Draft>();
  private readonly queue = new SerialQueue();

  async load(): Promise<SealedEvent[]> {
    return copyOf(this.events);
  }

  async loadText(batch: number, onBatch: (text: StoredText, count: number) => void): Promise<void> {
    for (let i = 0; i < this.events.length; i += batch) {
      const part = this.events.slice(i, i + batch);
      onBatch(part.map((e) => JSON.stringify(e)).join('\n'), part.length);
    }
  }

  append(events: readonly SealedEvent[], lines?: readonly string[]): Promise<void> {
    return this.queue.run(() => {
      if (events.length === 0) return;
      checkContinuity(events, this.events.length + 1);
      const seen = new Set<string>();
      for (const event of events) {
        if (this.opIds.has(event.opId) || seen.has(event.opId)) throw new StoreError('DUPLICATE', event.opId);
        seen.add(event.opId);
      }
      // A copy by way of JSON, as the other stores keep them.
      const texts = linesOf(events, lines);
      events.forEach((event, i) => {
        this.events.push(JSON.parse(texts[i]));
        this.opIds.add(event.opId);
      });
    });
  }

  async putDraft(id: string, data: string): Promise<void> {
    this.drafts.set(id, { id, data, at: Date.now() });
  }

  async deleteDraft(id: string): Promise<void> {
    this.drafts.delete(id);
  }

  async listDrafts(): Promise<Draft[]> {
    return [...this.drafts.values()].sort((a, b) => a.at - b.at).map((d) => ({ ...d }));
  }

  async destroy(): Promise<void> {
    await this.queue.idle();
    this.events = [];
    this.opIds.clear();
    this.drafts.clear();
  }

  async close(): Promise<void> {}
}

// The main log as start-up holds it: batches of stored text, one event a
// line, as they go to the core. Single events are parsed only when asked for.
import type { SealedEvent } from '../core/calls.ts';
import type { History } from '../store/continuity.ts';
import type { StoredText } from '../store/event-store.ts';

const decoder = new TextDecoder();

export class MainLog implements History {
  private readonly batches: { text: StoredText; count: number; lines?: string[] }[] = [];
  length = 0;

  add(text: StoredText, count: number): void {
    this.batches.push({ text, count });
    this.length += count;
  }

  texts(): StoredText[] {
    return this.batches.map((b) => b.text);
  }

  line(seq: number): string | undefined {
    let first = 1;
    for (const batch of this.batches) {
      if (seq < first + batch.count) {
        batch.lines ??= (typeof batch.text === 'string' ? batch.text : decoder.decode(batch.text)).split('\n');
        return batch.lines[seq - first];
      }
      first += batch.count;
    }
    return undefined;
  }

  hashAt(seq: number): string | undefined {
    const line = this.line(seq);
    return line === undefined ? undefined : (JSON.parse(line) as SealedEvent).hash;
  }

  after(count: number): SealedEvent[] {
    const out: SealedEvent[] = [];
    for (let seq = count + 1; seq <= this.length; seq++) out.push(JSON.parse(this.line(seq)!));
    return out;
  }
}

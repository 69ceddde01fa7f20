// The one interface behind which the device keeps its log and drafts, whatever
// the kind. Only seq, opId and hash are read here; bodies are kept whole.
import type { SealedEvent } from '../core/calls.ts';

export type StoreKind = 'sqlite-opfs' | 'indexeddb' | 'memory';

export interface Draft { id: string; data: string; at: number }

// Stored events as JSON text, one a line: a string, or its UTF-8 bytes where
// the store can hand them over as they lie in the database.
export type StoredText = string | Uint8Array;

export interface EventStore {
  readonly kind: StoreKind;
  load(): Promise<SealedEvent[]>;
  // The same log as stored text in batches of up to `batch` events:
  // start-up hands these to the core without a JSON.parse per event.
  loadText(batch: number, onBatch: (text: StoredText, count: number) => void): Promise<void>;
  // `lines`, when the caller has them, are the events' JSON texts (each
  // JSON.stringify of its event): a whole restored log is not written twice.
  append(events: readonly SealedEvent[], lines?: readonly string[]): Promise<void>;
  putDraft(id: string, data: string): Promise<void>;
  deleteDraft(id: string): Promise<void>;
  listDrafts(): Promise<Draft[]>;
  destroy(): Promise<void>;
  close(): Promise<void>;
}

export function linesOf(events: readonly SealedEvent[], lines?: readonly string[]): readonly string[] {
  return lines ?? events.map((event) => JSON.stringify(event));
}

export function copyOf<T>(value: T): T {
  return JSON.parse(JSON.stringify(value));
}

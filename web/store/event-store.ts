// The one interface behind which the device keeps its log and drafts, whatever
// the kind. Only seq, opId and hash are read here; bodies are kept whole.
import type { SealedEvent } from '../core/calls.ts';

export type StoreKind = 'sqlite-opfs' | 'indexeddb' | 'memory';

export interface Draft { id: string; data: string; at: number }

export interface EventStore {
  readonly kind: StoreKind;
  load(): Promise<SealedEvent[]>;
  // The same log as JSON text, one event a line, in batches of up to
  // `batch` events: start-up hands these to the core without a JSON.parse
  // per event.
  loadText(batch: number, onBatch: (text: string, count: number) => void): Promise<void>;
  append(events: readonly SealedEvent[]): Promise<void>;
  putDraft(id: string, data: string): Promise<void>;
  deleteDraft(id: string): Promise<void>;
  listDrafts(): Promise<Draft[]>;
  destroy(): Promise<void>;
  close(): Promise<void>;
}

export function copyOf<T>(value: T): T {
  return JSON.parse(JSON.stringify(value));
}

// A slice of the ledger, newest first: each row read by its sequence number,
// so a long log never has to be read whole to draw one page of it.
import type { JournalLine, SealedEvent } from '../../../core/calls.ts';
import type { App, Model } from '../../model.ts';

export const SLICE = 60;

export interface Row {
  event: SealedEvent;
  amount: number;
  notes: string[];
  reversed: boolean;
}

export interface Slice {
  // The newest sequence number of the slice.
  top: number;
  rows: Row[];
}

// The drawn slice stands until the log grows or another slice is asked for.
const kept = new WeakMap<Model, { count: number; top: number; slice: Slice }>();

function rowAt(app: App, seq: number): Row | undefined {
  const answer = app.core.call('eventAt', { seq });
  const event = answer.ok ? (answer.value as SealedEvent | null) : null;
  if (!event) return undefined;
  const notes = app.core.call('notesOn', { opId: event.opId });
  const reversed = app.core.call('isReversed', { opId: event.opId });
  return {
    event,
    // What the operation moved: the sum of its debits, as written in the event.
    amount: ((event.lines as JournalLine[] | undefined) ?? []).reduce((sum, l) => sum + l.debit, 0),
    notes: notes.ok ? (notes.value as { text: string }[]).map((n) => n.text) : [],
    reversed: reversed.ok && reversed.value === true,
  };
}

// `top` beyond the log (or none) means the newest slice.
export function sliceOf(app: App, top?: number): Slice {
  const count = app.model.ledger?.count ?? 0;
  const from = top === undefined || top > count || top < 1 ? count : top;
  const memo = kept.get(app.model);
  if (memo && memo.count === count && memo.top === from) return memo.slice;
  const rows: Row[] = [];
  for (let seq = from; seq > 0 && seq > from - SLICE; seq--) {
    const row = rowAt(app, seq);
    if (row) rows.push(row);
  }
  const slice = { top: from, rows };
  kept.set(app.model, { count, top: from, slice });
  return slice;
}

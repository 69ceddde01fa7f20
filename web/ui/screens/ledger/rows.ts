// A slice of the ledger, newest first, in one core call: a long log never
// has to be read whole, nor one call made per row, to draw one page of it.
import type { LedgerRow } from '../../../core/calls.ts';
import type { App, Model } from '../../model.ts';

export const SLICE = 60;

export interface Slice {
  // The newest sequence number of the slice.
  top: number;
  rows: LedgerRow[];
}

// The drawn slice stands until the log grows or another slice is asked for.
const kept = new WeakMap<Model, { count: number; top: number; slice: Slice }>();

// `top` beyond the log (or none) means the newest slice.
export function sliceOf(app: App, top?: number): Slice {
  const count = app.model.ledger?.count ?? 0;
  const from = top === undefined || top > count || top < 1 ? count : top;
  const memo = kept.get(app.model);
  if (memo && memo.count === count && memo.top === from) return memo.slice;
  const answer = app.core.call('ledgerRows', { top: from, count: SLICE });
  const slice = { top: from, rows: answer.ok ? answer.value : [] };
  kept.set(app.model, { count, top: from, slice });
  return slice;
}

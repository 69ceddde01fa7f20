// What the statements screen shows, kept for the page's life (not cleared
// when the user steps to another section and back).
import type { App, Model } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { ask } from '../../shell/ask.ts';

export type Tab = 'tb' | 'bs' | 'gl' | 'jr' | 'st' | 'ag';
export type Side = 'customer' | 'supplier';

export interface BooksState {
  tab: Tab;
  from: string;
  to: string;
  acc: string;
  seq: number;
  side: Side;
  party: string;
  limit: number;
  pro: boolean;
}

export const PAGE_ROWS = 200;

const kept = new WeakMap<Model, BooksState>();

export const monthOf = (app: App, back: number): { from: string; to: string } =>
  ask(app, 'monthRange', { date: localDay(), back }, { from: localDay(), to: localDay() });

export function booksState(app: App): BooksState {
  let state = kept.get(app.model);
  if (!state) {
    state = { tab: 'tb', ...monthOf(app, 0), acc: 'CASH:', seq: 0, side: 'customer', party: '', limit: PAGE_ROWS, pro: false };
    kept.set(app.model, state);
  }
  return state;
}

// A new start after the end moves the end with it, and the other way round.
export function setPeriod(state: BooksState, which: 'from' | 'to', day: string): void {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) return;
  state[which] = day;
  if (state.from > state.to) {
    if (which === 'from') state.to = day;
    else state.from = day;
  }
  state.limit = PAGE_ROWS;
}

// The call table of the core as TypeScript sees it: each call's arguments and
// result. Screens name a call and hand over plain values; the JSON text is
// made in one place (core.ts), never by hand.
import type { CallArgs } from './call-args.ts';

export interface JournalLine { account: string; debit: number; credit: number; party?: string }

export interface SealedEvent {
  seq: number;
  opId: string;
  hash: string;
  prevHash: string;
  type: string;
  date: string;
  [member: string]: unknown;
}

export interface Command { type: string; opId: string; date: string; [member: string]: unknown }

// The snapshot travels as its JSON text (a string inside the answer).
export interface Snapshot {
  balances: Record<string, number>;
  products: Record<string, unknown>;
  lockedThrough: string;
  [member: string]: unknown;
}

// An event of the books that moved the bank and waits for a statement; `net`
// is the debit less the credit of its lines on the bank.
export interface BankEntry { opId: string; seq: number; date: string; type: string; net: number }

// A statement line as the core read it, with the entry it was matched to.
export interface StatementLine { day: string; amount: number; text: string; match?: BankEntry }

// A row of the ledger page: what the operation moved (the sum of its debits),
// the notes pinned to it and whether it was undone.
export interface LedgerRow {
  seq: number;
  opId: string;
  type: string;
  hash: string;
  by?: string;
  amount: number;
  notes: string[];
  reversed: boolean;
}

export interface BankMatch { lines: StatementLine[]; matched: number; total: number }

// Results the page reads, typed by hand; every other call's is unknown.
// Arguments of every call come from the call table (call-args.ts).
type Results = OfCalls<{
  post: { duplicate: boolean; event: SealedEvent };
  postAll: SealedEvent[];
  rewind: { count: number };
  fromEvents: { count: number };
  replayLines: { count: number };
  appendSealed: { count: number };
  events: SealedEvent[];
  snapshot: string;
  audit: string[];
  sha256Hex: string;
  staffHash: string;
  canonicalJson: string;
  parseMoney: number | null;
  ledgerRows: LedgerRow[];
  bankMatch: BankMatch;
  bankUnmatched: { count: number; entries: BankEntry[] };
}>;

// Refuses a name that is not a call of the table.
type OfCalls<T extends { [N in keyof T]: N extends keyof CallArgs ? unknown : never }> = T;

export type CallName = keyof CallArgs;
export type ArgsOf<N extends CallName> = CallArgs[N];
export type ResultOf<N extends CallName> = N extends keyof Results ? Results[N] : unknown;
export type Calls = { [N in CallName]: { args: ArgsOf<N>; result: ResultOf<N> } };

// The core's own error value: an upper-case code and the message it made.
export interface CoreError { code: string; message: string }

export type Answer<T> = { ok: true; value: T } | { ok: false; error: CoreError };

// The call table of the core as TypeScript sees it: each call's arguments and
// result. Screens name a call and hand over plain values; the JSON text is
// made in one place (core.ts), never by hand.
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

export interface Calls {
  post: { args: { command: Command }; result: { duplicate: boolean; event: SealedEvent } };
  postAll: { args: { commands: Command[] }; result: SealedEvent[] };
  rewind: { args: { n: number }; result: { count: number } };
  fromEvents: { args: { events: SealedEvent[] }; result: { count: number } };
  replayLines: { args: { text: string }; result: { count: number } };
  appendSealed: { args: { events: SealedEvent[] }; result: { count: number } };
  events: { args: Record<string, never>; result: SealedEvent[] };
  snapshot: { args: Record<string, never>; result: string };
  audit: { args: Record<string, never>; result: string[] };
  sha256Hex: { args: { text: string }; result: string };
  canonicalJson: { args: { value: unknown }; result: string };
  parseMoney: { args: { text: string; currency?: string }; result: number | null };
}

export type CallName = keyof Calls;
export type ArgsOf<N extends CallName> = Calls[N]['args'];
export type ResultOf<N extends CallName> = Calls[N]['result'];

// The core's own error value: an upper-case code and the message it made.
export interface CoreError { code: string; message: string }

export type Answer<T> = { ok: true; value: T } | { ok: false; error: CoreError };

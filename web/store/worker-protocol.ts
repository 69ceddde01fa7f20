// The messages between the SQLite store and whoever answers for the database:
// the store worker in a browser, the desktop host natively. Every request has
// a numeric id and an op; every reply carries the same id.
export type SqlValue = string | number | null | bigint | Uint8Array;

export type StoreRequest =
  | { id: number; op: 'open' }
  | { id: number; op: 'exec'; sql: string }
  | { id: number; op: 'run'; sql: string; bind?: SqlValue[] }
  | { id: number; op: 'all'; sql: string; bind?: SqlValue[] }
  | { id: number; op: 'wipe' }
  | { id: number; op: 'peek'; bytes: Uint8Array | ArrayBuffer; timeLimitMs?: number };

export type StoreReply = { id: number; ok: true; result: unknown } | { id: number; ok: false; error: string };

export interface PeekedTable { name: string; rows: string[][] }

export type Row = Record<string, SqlValue>;

// What carries the messages. A transport reports a failure of the other side
// itself (not of one request) through onFailure.
export interface StoreTransport {
  // Whether a reply may carry bytes as they are (a worker's message can; the
  // host's JSON bridge cannot).
  readonly carriesBytes: boolean;
  send(request: StoreRequest): void;
  onReply(handler: (reply: StoreReply) => void): void;
  onFailure(handler: (message: string | undefined) => void): void;
  end(): void;
}

// The SQLite store's side of the protocol: numbers requests, keeps each
// caller waiting for its own reply, and fails them all when the other side
// fails. It does not care who answers (a worker or the desktop host).
import type { Row, SqlValue, StoreReply, StoreRequest, StoreTransport } from './worker-protocol.ts';

type Pending = { resolve: (value: unknown) => void; reject: (error: Error) => void };
type RequestBody = StoreRequest extends infer R ? (R extends StoreRequest ? Omit<R, 'id'> : never) : never;

export class SqliteWorkerClient {
  private nextId = 1;
  private readonly waiting = new Map<number, Pending>();
  private ended = false;

  constructor(private readonly transport: StoreTransport) {
    transport.onReply((reply) => this.settle(reply));
    transport.onFailure((message) => this.failAll(message || 'worker failed'));
  }

  request<T = unknown>(body: RequestBody): Promise<T> {
    if (this.ended) return Promise.reject(new Error('worker ended'));
    const id = this.nextId++;
    return new Promise<T>((resolve, reject) => {
      this.waiting.set(id, { resolve: resolve as (v: unknown) => void, reject });
      this.transport.send({ ...body, id } as StoreRequest);
    });
  }

  get carriesBytes(): boolean {
    return this.transport.carriesBytes;
  }

  open(): Promise<string> {
    return this.request<string>({ op: 'open' });
  }

  exec(sql: string): Promise<null> {
    return this.request<null>({ op: 'exec', sql });
  }

  run(sql: string, bind: SqlValue[] = []): Promise<null> {
    return this.request<null>({ op: 'run', sql, bind });
  }

  all<R = Row>(sql: string, bind: SqlValue[] = []): Promise<R[]> {
    return this.request<R[]>({ op: 'all', sql, bind });
  }

  async wipe(): Promise<void> {
    try {
      await this.request({ op: 'wipe' });
    } finally {
      this.close();
    }
  }

  close(): void {
    if (this.ended) return;
    this.ended = true;
    this.transport.end();
    this.failAll('worker ended');
  }

  private settle(reply: StoreReply): void {
    const pending = this.waiting.get(reply.id);
    if (!pending) return;
    this.waiting.delete(reply.id);
    if (reply.ok) pending.resolve(reply.result);
    else pending.reject(new Error(reply.error));
  }

  private failAll(message: string): void {
    const all = [...this.waiting.values()];
    this.waiting.clear();
    for (const pending of all) pending.reject(new Error(message));
  }
}

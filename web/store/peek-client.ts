// Reads a foreign SQLite file through a worker of its own: one request, then
// the worker ends. It never touches the store's lock or pool.
import type { PeekedTable, StoreReply, StoreTransport } from './worker-protocol.ts';

export function peekDatabase(transport: StoreTransport, bytes: Uint8Array, timeLimitMs?: number): Promise<PeekedTable[]> {
  return new Promise<PeekedTable[]>((resolve, reject) => {
    transport.onReply((reply: StoreReply) => {
      if (reply.id !== 1) return;
      if (reply.ok) resolve(reply.result as PeekedTable[]);
      else reject(new Error(reply.error));
    });
    transport.onFailure((message) => reject(new Error(message || 'worker failed')));
    transport.send({ id: 1, op: 'peek', bytes, ...(timeLimitMs ? { timeLimitMs } : {}) });
  }).finally(() => transport.end());
}

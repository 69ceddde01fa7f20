// The browser's transport: a module worker running store-worker.js.
import type { StoreReply, StoreRequest, StoreTransport } from './worker-protocol.ts';

export function workerTransport(url: string | URL): StoreTransport {
  const worker = new Worker(url, { type: 'module', name: 'qorvana-store' });
  return {
    carriesBytes: true,
    send: (request: StoreRequest) => worker.postMessage(request),
    onReply: (handler) => worker.addEventListener('message', (e: MessageEvent<StoreReply>) => handler(e.data)),
    onFailure: (handler) => {
      worker.addEventListener('error', (e: ErrorEvent) => {
        e.preventDefault();
        handler(e.message || undefined);
      });
      worker.addEventListener('messageerror', () => handler('message could not be read'));
    },
    end: () => worker.terminate(),
  };
}

// The desktop window's transport: the host answers the store protocol itself
// with SQLite on a file in its data folder (the window's web view has no
// synchronous file handles for the worker's pool). The bridge object is the
// sign that the page runs inside the host.
import type { StoreReply, StoreRequest, StoreTransport } from './worker-protocol.ts';

export interface HostBridge {
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
  storeRequest(request: unknown): Promise<StoreReply>;
}

export function hostBridge(): HostBridge | undefined {
  const bridge = (globalThis as { qorvana?: Partial<HostBridge> }).qorvana;
  return typeof bridge?.invoke === 'function' && typeof bridge.storeRequest === 'function' ? (bridge as HostBridge) : undefined;
}

export function hostTransport(bridge: HostBridge): StoreTransport {
  const replyHandlers: ((reply: StoreReply) => void)[] = [];
  const failureHandlers: ((message: string | undefined) => void)[] = [];
  let ended = false;
  return {
    carriesBytes: false,
    send(request: StoreRequest) {
      bridge.storeRequest(onTheWire(request)).then(
        (reply) => ended || replyHandlers.forEach((handle) => handle(reply)),
        (error: unknown) => ended || failureHandlers.forEach((handle) => handle(String(error))),
      );
    },
    onReply: (handler) => void replyHandlers.push(handler),
    onFailure: (handler) => void failureHandlers.push(handler),
    // The host keeps its database open for the program's life; a new "open"
    // starts afresh, so ending only stops listening.
    end: () => {
      ended = true;
    },
  };
}

// The bridge carries JSON: a foreign file's bytes travel as base64.
function onTheWire(request: StoreRequest): unknown {
  if (request.op !== 'peek') return request;
  const bytes = new Uint8Array(request.bytes);
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return { ...request, bytes: btoa(binary) };
}

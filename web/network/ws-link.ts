// A side's socket to the hub over the browser's WebSocket. While the link is
// wanted a closed socket is opened again after a pause, trying each of the
// hub's addresses in turn; only the socket opened last may report, so a late
// close of an old one cannot mark the new one offline.
import type { Link, Timers } from './link.ts';

export interface LinkEnds {
  opened(): void;
  closed(): void;
  receive(text: string): void;
}

// What the link needs of a socket: the browser's WebSocket has this shape.
export interface Socket {
  readonly readyState: number;
  onopen: (() => void) | null;
  onclose: (() => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
  send(text: string): void;
  close(): void;
}

export type OpenSocket = (url: string) => Socket;

const OPEN = 1;

export interface WsLinkOptions {
  // The socket addresses to try, the first after every successful open.
  addresses(): string[];
  retryMs: number;
  timers: Timers;
  openSocket?: OpenSocket;
}

export class WsLink implements Link {
  private socket?: Socket;
  private ends?: LinkEnds;
  private attempt = 0;
  private wanted = false;
  private cancelRetry?: () => void;

  constructor(private readonly options: WsLinkOptions) {}

  get open(): boolean {
    return this.socket?.readyState === OPEN;
  }

  start(ends: LinkEnds): void {
    this.ends = ends;
    this.wanted = true;
    this.connect();
  }

  send(text: string): boolean {
    if (!this.open) return false;
    this.socket!.send(text);
    return true;
  }

  // Closes this socket only: while wanted, the link opens a new one.
  close(): void {
    this.socket?.close();
  }

  stop(): void {
    this.wanted = false;
    this.cancelRetry?.();
    this.cancelRetry = undefined;
    this.socket?.close();
  }

  private connect(): void {
    this.cancelRetry = undefined;
    const addresses = this.options.addresses();
    if (!this.wanted || addresses.length === 0) return;
    const url = addresses[this.attempt % addresses.length];
    this.attempt++;
    const open = this.options.openSocket ?? ((u: string) => new WebSocket(u) as unknown as Socket);
    let socket: Socket;
    try {
      socket = open(url);
    } catch {
      // A malformed address fails at once; the next one gets its turn.
      return this.retry();
    }
    this.socket = socket;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      this.attempt = 0;
      this.ends?.opened();
    };
    socket.onmessage = (event) => {
      if (this.socket === socket && typeof event.data === 'string') this.ends?.receive(event.data);
    };
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.socket = undefined;
      this.ends?.closed();
      this.retry();
    };
  }

  private retry(): void {
    if (this.wanted) this.cancelRetry = this.options.timers.after(this.options.retryMs, () => this.connect());
  }
}

// A member's socket address from a captain's base address ("http://IP:4790").
export function memberSocketUrl(base: string, pin: string): string {
  return `${base.replace(/^http/, 'ws').replace(/\/$/, '')}/ws?role=member&pin=${encodeURIComponent(pin)}`;
}

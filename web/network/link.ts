// What a side of the shop network needs from outside: its socket to the hub
// and a timer. The page gives it a WebSocket and the window's timers; tests
// give it a hub in memory and a clock they move by hand.
export interface Link {
  readonly open: boolean;
  // False when the text could not be sent (the socket is not open).
  send(text: string): boolean;
  close(): void;
}

export interface Timers {
  // Runs fn once after ms; the answer cancels it.
  after(ms: number, fn: () => void): () => void;
}

export const windowTimers: Timers = {
  after(ms, fn) {
    const handle = setTimeout(fn, ms);
    return () => clearTimeout(handle);
  },
};

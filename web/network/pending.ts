// A member's commands sent to the captain and not answered yet, matched by
// opId, never by order. The sealed event and the "done" may come in either
// order; a command completes when it has both, or a refusal, or when its
// wait runs out (it is still in the outbox then and goes out again).
import type { SealedEvent } from '../core/calls.ts';
import type { Timers } from './link.ts';

export const ANSWER_WAIT_MS = 10_000;

export interface SendOutcome {
  event: SealedEvent | null;
  queued: boolean;
  code?: string;
}

interface Pending {
  complete(outcome: SendOutcome): void;
  event?: SealedEvent;
  done: boolean;
  cancel(): void;
}

const QUEUED: SendOutcome = { event: null, queued: true };

export class PendingCommands {
  private readonly waiting = new Map<string, Pending>();

  constructor(private readonly timers: Timers) {}

  has(opId: string): boolean {
    return this.waiting.has(opId);
  }

  wait(opId: string, complete: (outcome: SendOutcome) => void): void {
    this.finish(opId, QUEUED);
    const cancel = this.timers.after(ANSWER_WAIT_MS, () => this.finish(opId, QUEUED));
    this.waiting.set(opId, { complete, done: false, cancel });
  }

  attach(event: SealedEvent): void {
    const p = this.waiting.get(event.opId);
    if (!p) return;
    p.event = event;
    if (p.done) this.finish(event.opId, { event, queued: false });
  }

  // `held`: the event of that opId in this device's log, when there is one.
  done(opId: string, held: SealedEvent | undefined): void {
    const p = this.waiting.get(opId);
    if (!p) return;
    const event = p.event ?? held;
    if (event) this.finish(opId, { event, queued: false });
    else p.done = true;
  }

  refuse(opId: string, code: string): void {
    this.finish(opId, { event: null, queued: false, code });
  }

  // Nobody will answer on this socket: the command waits in the outbox.
  drop(opId: string): void {
    this.finish(opId, QUEUED);
  }

  dropAll(): void {
    for (const opId of [...this.waiting.keys()]) this.finish(opId, QUEUED);
  }

  private finish(opId: string, outcome: SendOutcome): void {
    const p = this.waiting.get(opId);
    if (!p) return;
    this.waiting.delete(opId);
    p.cancel();
    p.complete(outcome);
  }
}

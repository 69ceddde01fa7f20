// A member of the shop network: it never seals. Its commands go to the
// captain through the outbox and come back as sealed events, which the
// engine checks before the store keeps them. Messages are handled one at a
// time in the order they came, since taking events waits for the store.
import type { Command, SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import type { Ledger } from '../ledger/start-up.ts';
import { SerialQueue } from '../store/serial-queue.ts';
import type { HoldRecord } from '../ui/screens/sell/sale-state.ts';
import type { CaptainAnswer } from '../ui/shell/network-hooks.ts';
import type { Discarded } from './heal.ts';
import { heal } from './heal.ts';
import { emptyHold } from './holds.ts';
import { addToJournal } from './journal.ts';
import type { Link, Timers } from './link.ts';
import type { Message } from './messages.ts';
import { readMessage } from './messages.ts';
import type { Outbox } from './outbox.ts';
import type { SendOutcome } from './pending.ts';
import { PendingCommands } from './pending.ts';
import { takeSealed } from './take-sealed.ts';

export const PEERS_KEY = 'qv.peers';
// A device that waits for the owner's approval asks again by reconnecting.
const WAIT_RETRY_MS = 10_000;

export interface MemberStatus {
  online: boolean;
  refused: { opId: string; code: string }[];
  outbox: number;
  // The last join refusal ("VERSION", "WAIT") or failure to take the captain's log.
  error: string;
  needVersion: string;
}

export interface MemberHooks {
  gotHolds(holds: HoldRecord[]): void;
  gotScan(code: string): void;
  // Events from the captain were stored (product caches may be stale).
  tookSealed(events: SealedEvent[]): void;
  changed(): void;
  // The log a heal is about to wipe: kept for export before it goes.
  keepDiscarded(discarded: Discarded): Promise<void> | void;
  // After a heal wiped the log: the page starts again and catches up from nothing.
  reload(): void;
}

export interface MemberDeps {
  core: Core;
  ledger: Ledger;
  kv: DeviceKv;
  outbox: Outbox;
  device: string;
  version: string;
  link: Link;
  timers: Timers;
  hooks: MemberHooks;
  now(): string;
}

export class Member {
  readonly status: MemberStatus;
  private readonly pending: PendingCommands;
  private readonly queue = new SerialQueue();
  private resync = false;
  // Outbox commands already sent on this connection, so a flush after every
  // broadcast does not send them again while their answer is on its way.
  private readonly sentHere = new Set<string>();
  // This till's open sale as last shared, told again on every connection:
  // a captain that started anew knows no open sale.
  private hold: HoldRecord | undefined;
  // The close that a "WAIT" asked for, due on the socket that heard it only:
  // a later socket may already be let in.
  private cancelWaitClose?: () => void;

  constructor(private readonly deps: MemberDeps) {
    this.pending = new PendingCommands(deps.timers);
    this.status = { online: false, refused: [], outbox: deps.outbox.list().length, error: '', needVersion: '' };
  }

  opened(): void {
    this.status.online = true;
    this.sentHere.clear();
    this.sayHello();
    if (this.hold) this.send({ t: 'hold', hold: this.hold });
    this.deps.hooks.changed();
  }

  closed(): void {
    this.cancelWaitClose?.();
    this.cancelWaitClose = undefined;
    this.status.online = false;
    this.resync = false;
    this.pending.dropAll();
    this.deps.hooks.changed();
  }

  receive(text: string): Promise<void> {
    return this.queue.run(() => this.handle(text));
  }

  // The write gate's path on a member: the commands go in order; the first
  // that cannot reach the captain leaves the rest waiting in the outbox behind it.
  async submitViaCaptain(commands: Command[]): Promise<CaptainAnswer> {
    addToJournal(this.deps.kv, commands);
    const events: SealedEvent[] = [];
    for (const [i, command] of commands.entries()) {
      const outcome = await this.sendCommand(command);
      if (outcome.code) return { ok: false, queued: false, code: outcome.code };
      if (outcome.queued || !outcome.event) {
        for (const later of commands.slice(i + 1)) this.deps.outbox.add(later);
        this.countOutbox();
        return { ok: false, queued: true };
      }
      events.push(outcome.event);
    }
    return { ok: true, events };
  }

  // Into the outbox first: a command leaves it only when the captain answers.
  sendCommand(command: Command): Promise<SendOutcome> {
    this.deps.outbox.add(command);
    this.countOutbox();
    if (!this.deps.link.open) return Promise.resolve({ event: null, queued: true });
    return new Promise((resolve) => this.flush(command.opId, resolve));
  }

  // This device's open sale, or its emptied cart (undefined).
  shareHold(hold: HoldRecord | undefined): void {
    this.hold = hold;
    this.send({ t: 'hold', hold: hold ?? emptyHold(this.deps.device, this.deps.now()) });
  }

  sendScan(to: string, code: string): boolean {
    return this.send({ t: 'scan', to, code });
  }

  private send(message: Message): boolean {
    return this.deps.link.open && this.deps.link.send(JSON.stringify(message));
  }

  private sayHello(): void {
    const { ledger, device, version } = this.deps;
    this.send({ t: 'hello', device, seq: ledger.count, hash: ledger.lastHash ?? '', ver: version });
  }

  private sendOut(command: Command, complete: (outcome: SendOutcome) => void): void {
    this.sentHere.add(command.opId);
    this.pending.wait(command.opId, (outcome) => {
      if (outcome.queued) this.sentHere.delete(command.opId);
      complete(outcome);
    });
    if (!this.send({ t: 'cmd', device: this.deps.device, cmd: command })) this.pending.drop(command.opId);
  }

  private async handle(text: string): Promise<void> {
    const read = readMessage(text);
    if (!read.ok) return;
    const m = read.value;
    switch (m.t) {
      case 'peers':
        this.deps.kv.set(PEERS_KEY, m.urls);
        return;
      case 'resync':
        this.resync = true;
        return;
      case 'holds':
        return this.deps.hooks.gotHolds(m.holds);
      case 'scan':
        return this.deps.hooks.gotScan(m.code);
      case 'events':
        return this.takeEvents(m.events);
      case 'done':
        return this.done(m.opId);
      case 'refused':
        return this.refused(m.opId, m.code, m.detail);
    }
  }

  private async takeEvents(events: SealedEvent[]): Promise<void> {
    const { core, ledger, kv, hooks } = this.deps;
    // Events come only to a device the captain let in: a join refusal is over.
    this.status.error = '';
    this.status.needVersion = '';
    const whole = this.resync;
    this.resync = false;
    if (whole && ledger.count > 0) return this.healWith(events);
    const fresh = whole ? events : events.filter((e) => e.seq > ledger.count);
    if (fresh.length > 0) {
      // A broadcast missed while away: catch up instead of refusing every later one.
      if (!whole && fresh[0].seq !== ledger.count + 1) return this.sayHello();
      const taken = await takeSealed(core, ledger, kv, fresh, whole);
      if (!taken.ok) {
        this.status.error = taken.code;
        return hooks.changed();
      }
      hooks.tookSealed(fresh);
    }
    for (const event of events) this.pending.attach(event);
    this.flush();
    hooks.changed();
  }

  private async healWith(events: SealedEvent[]): Promise<void> {
    const { core, ledger, kv, outbox, hooks } = this.deps;
    const healed = await heal({ core, ledger, kv, outbox, keep: hooks.keepDiscarded, now: this.deps.now }, events);
    this.countOutbox();
    if (!healed.ok) {
      this.status.error = healed.code;
      return hooks.changed();
    }
    hooks.reload();
  }

  private done(opId: string): void {
    this.deps.outbox.remove(opId);
    this.countOutbox();
    const held = this.deps.core.call('eventOf', { opId });
    this.pending.done(opId, held.ok && held.value ? (held.value as SealedEvent) : undefined);
    this.deps.hooks.changed();
  }

  private refused(opId: string, code: string, detail?: string): void {
    if (opId === 'join') {
      this.status.error = code;
      if (code === 'VERSION') this.status.needVersion = detail ?? '';
      if (code === 'WAIT') {
        this.cancelWaitClose?.();
        this.cancelWaitClose = this.deps.timers.after(WAIT_RETRY_MS, () => this.deps.link.close());
      }
    } else {
      this.deps.outbox.remove(opId);
      this.countOutbox();
      this.status.refused.push({ opId, code });
      this.pending.refuse(opId, code);
    }
    this.deps.hooks.changed();
  }

  // In outbox order, each command once per connection until it is answered;
  // `waiting` is the one whose sender wants its outcome.
  private flush(waiting?: string, complete?: (outcome: SendOutcome) => void): void {
    if (!this.deps.link.open) return;
    for (const command of this.deps.outbox.list()) {
      if (command.opId === waiting) this.sendOut(command, complete!);
      else if (!this.sentHere.has(command.opId)) this.sendOut(command, () => {});
    }
  }

  private countOutbox(): void {
    this.status.outbox = this.deps.outbox.list().length;
  }
}

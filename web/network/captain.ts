// The captain of the shop network: the one device that seals. It admits
// members by their hello, brings each one's log up to date, seals their
// commands and sends every sealed event to all. Only a connection whose hello
// it accepted may send commands, holds or scans, and the device such a
// message speaks for is the one that connection said hello as, whatever the
// message itself claims. Messages are handled one at a time, in order.
import type { Command, SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import type { Ledger } from '../ledger/start-up.ts';
import { SerialQueue } from '../store/serial-queue.ts';
import type { ConnectedDevice } from '../ui/shell/network-hooks.ts';
import type { HoldRecord } from '../ui/screens/sell/sale-state.ts';
import type { JoinRequest } from './admit.ts';
import { admit, knownDevices } from './admit.ts';
import { emptyHold, Holds } from './holds.ts';
import type { Link } from './link.ts';
import type { Message } from './messages.ts';
import { envelope, envelopeText, readEnvelope } from './messages.ts';
import type { Outbox } from './outbox.ts';
import type { Sealed } from './seal-for-member.ts';
import { sealForMember } from './seal-for-member.ts';

// Failures of this PC, not of the command: it stays kept for the next try.
const KEEP_KEPT = new Set(['LOCKED', 'NOT_SAVED', 'FAILED']);

export interface CaptainHooks {
  gotHolds(holds: HoldRecord[]): void;
  gotScan(code: string): void;
  // A device the ledger does not know asked to join (once per device).
  joinRequested(request: JoinRequest): void;
  // Events were sealed here for a member (product caches may be stale).
  sealed(events: SealedEvent[]): void;
  changed(): void;
}

export interface CaptainDeps {
  core: Core;
  ledger: Ledger;
  kv: DeviceKv;
  device: string;
  version: string;
  link: Link;
  hooks: CaptainHooks;
  // This captain's base addresses and those of the shop's other installed devices.
  peerUrls(): string[];
  deviceName(n: number): string;
  now(): string;
}

type Hello = Extract<Message, { t: 'hello' }>;

export class Captain {
  // Hub member id -> the device that connection said hello as.
  readonly members = new Map<string, string>();
  // Kept commands the books refused once this PC led: they left the
  // outbox, so the card must still say they were never sealed.
  readonly refused: { opId: string; code: string }[] = [];
  private readonly holds = new Holds();
  private readonly queue = new SerialQueue();

  constructor(private readonly deps: CaptainDeps) {}

  get online(): boolean {
    return this.deps.link.open;
  }

  closed(): void {
    this.members.clear();
    this.deps.hooks.changed();
  }

  receive(text: string): Promise<void> {
    return this.queue.run(() => this.handle(text));
  }

  // The captain's own write gate runs its writes through here, so that they
  // and a member's command never interleave between post and store.
  inTurn<T>(write: () => Promise<T>): Promise<T> {
    return this.queue.run(write);
  }

  // After every event sealed here, by the captain's own gate or for a member.
  // Dropped while the socket is closed: members catch up at their next hello.
  broadcastSealed(events: SealedEvent[]): void {
    if (events.length > 0) this.sendToMembers({ t: 'events', events });
  }

  // What this PC kept in its outbox while the network settled, sealed once
  // it leads. Each command leaves the outbox only when it is sealed, or
  // refused by the books (it never would be).
  sealKept(outbox: Outbox): Promise<void> {
    return this.queue.run(async () => {
      for (const command of outbox.list()) {
        const sealed = await this.sealAndSend(command, this.deps.device);
        this.tellScreens(sealed);
        if (!sealed.ok && KEEP_KEPT.has(sealed.code)) continue;
        outbox.remove(command.opId);
        if (!sealed.ok) this.refused.push({ opId: command.opId, code: sealed.code });
      }
      if (this.refused.length > 0) this.deps.hooks.changed();
    });
  }

  // The captain's own open sale, or its emptied cart (undefined).
  shareHold(hold: HoldRecord | undefined): void {
    this.updateHolds(hold ?? emptyHold(this.deps.device, this.deps.now()));
  }

  // False when no device by that id is here to take it.
  sendScan(to: string, code: string): boolean {
    if (to === '' || to === this.deps.device) {
      this.deps.hooks.gotScan(code);
      return true;
    }
    const targets = [...this.members].filter(([, device]) => device === to);
    for (const [member] of targets) this.sendTo(member, { t: 'scan', to, code });
    return targets.length > 0;
  }

  connectedDevices(): ConnectedDevice[] {
    const names = new Map(knownDevices(this.deps.core).map((d) => [d.id, d.name]));
    const devices = new Set(this.members.values());
    devices.delete(this.deps.device);
    return [...devices].map((device) => ({ device, name: names.get(device) ?? device.slice(0, 6) }));
  }

  private async handle(text: string): Promise<void> {
    const read = readEnvelope(text);
    if (!read.ok) return;
    const { from } = read.value;
    if ('gone' in read.value) {
      this.members.delete(from);
      return this.deps.hooks.changed();
    }
    const m = read.value.m;
    if (m.t === 'hello') return this.hello(from, m);
    const device = this.members.get(from);
    if (device === undefined) {
      if (m.t === 'cmd') this.sendTo(from, { t: 'refused', opId: m.cmd.opId, code: 'NOT_JOINED' });
      return;
    }
    if (m.t === 'hold') this.updateHolds({ ...m.hold, device });
    else if (m.t === 'scan') this.sendScan(m.to, m.code);
    else if (m.t === 'cmd') await this.seal(from, device, m.cmd);
  }

  private hello(from: string, m: Hello): void {
    const { version, hooks } = this.deps;
    if (m.ver !== version) return this.sendTo(from, { t: 'refused', opId: 'join', code: 'VERSION', detail: version });
    const admission = admit(this.deps, m.device);
    if (!admission.admitted) {
      if (admission.request) hooks.joinRequested(admission.request);
      return this.sendTo(from, { t: 'refused', opId: 'join', code: 'WAIT' });
    }
    this.members.set(from, m.device);
    hooks.changed();
    this.sendTo(from, { t: 'peers', urls: this.deps.peerUrls() });
    this.catchUp(from, m.seq, m.hash);
  }

  // The member's log is a prefix of ours exactly when our event at its
  // length has its last hash: the chain makes one hash stand for all before it.
  private catchUp(from: string, seq: number, hash: string): void {
    const differs = seq > this.deps.ledger.count || (seq > 0 && this.hashAt(seq) !== hash);
    if (differs) {
      this.sendTo(from, { t: 'resync' });
      return this.sendEvents(from, 0);
    }
    this.sendEvents(from, seq);
    this.sendTo(from, { t: 'holds', holds: this.holds.list() });
  }

  private hashAt(seq: number): string | undefined {
    const event = this.deps.core.call('eventAt', { seq });
    return event.ok ? (event.value as SealedEvent | null)?.hash : undefined;
  }

  // The events after the first `after`, as the core keeps their text: the
  // whole log in one piece, a member's few missing ones one by one.
  private sendEvents(to: string, after: number): void {
    const { core, ledger, link } = this.deps;
    if (!link.open) return;
    const texts: string[] = [];
    if (after === 0) {
      const all = core.callText('events');
      texts.push(all.ok ? all.value.slice(1, -1) : '');
    } else {
      for (let seq = after + 1; seq <= ledger.count; seq++) {
        const event = core.callText('eventAt', { seq });
        if (event.ok) texts.push(event.value);
      }
    }
    link.send(envelopeText(to, `{"t":"events","events":[${texts.join(',')}]}`));
  }

  // The member hears "done" before this PC's own screens catch up with it.
  private async seal(from: string, device: string, cmd: Command): Promise<void> {
    const sealed = await this.sealAndSend(cmd, device);
    if (!sealed.ok) return this.sendTo(from, { t: 'refused', opId: cmd.opId, code: sealed.code });
    this.sendTo(from, { t: 'done', opId: cmd.opId, seq: sealed.event.seq });
    this.tellScreens(sealed);
  }

  private async sealAndSend(cmd: Command, device: string): Promise<Sealed> {
    const sealed = await sealForMember(this.deps, cmd, device);
    if (sealed.ok && !sealed.duplicate) this.broadcastSealed([sealed.event]);
    return sealed;
  }

  private tellScreens(sealed: Sealed): void {
    if (sealed.ok && !sealed.duplicate) this.deps.hooks.sealed([sealed.event]);
  }

  private updateHolds(hold: HoldRecord): void {
    const holds = this.holds.update(hold, (opId) => {
      const event = this.deps.core.call('eventOf', { opId });
      return event.ok && event.value !== null;
    });
    this.sendToMembers({ t: 'holds', holds });
    this.deps.hooks.gotHolds(holds);
  }

  private sendTo(to: string, message: Message): void {
    if (this.deps.link.open) this.deps.link.send(envelope(to, message));
  }

  // Each admitted member by name, never the hub's "*": a device still waiting
  // for the owner's approval is on the hub too, and must hear nothing of the
  // shop's sales until it is let in.
  private sendToMembers(message: Message): void {
    if (!this.deps.link.open) return;
    const text = JSON.stringify(message);
    for (const member of this.members.keys()) this.deps.link.send(envelopeText(member, text));
  }
}

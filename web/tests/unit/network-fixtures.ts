// A shop network in memory: a hub that routes texts as the host's does, a
// clock moved by hand, and devices with a real core and memory stores.
import type { Command, SealedEvent } from '../../core/calls.ts';
import type { Core } from '../../core/core.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { DeviceKv } from '../../device/device-kv.ts';
import { memoryKv } from '../../device/device-kv.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import { writeCommand } from '../../ledger/write-gate.ts';
import { Captain } from '../../network/captain.ts';
import type { JoinRequest } from '../../network/admit.ts';
import type { Discarded } from '../../network/heal.ts';
import type { Link, Timers } from '../../network/link.ts';
import { Member } from '../../network/member.ts';
import { kvOutbox } from '../../network/outbox.ts';
import { sealOnCaptain } from '../../network/own-writes.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import type { HoldRecord } from '../../ui/screens/sell/sale-state.ts';

export const VERSION = '1.4.0';
export const CAPTAIN_DEVICE = 'captain-0001';
export const STAFF = 'staff-ali';

export class ManualTimers implements Timers {
  private now = 0;
  private due: { at: number; fn: () => void }[] = [];

  after(ms: number, fn: () => void): () => void {
    const entry = { at: this.now + ms, fn };
    this.due.push(entry);
    return () => void (this.due = this.due.filter((e) => e !== entry));
  }

  advance(ms: number): void {
    this.now += ms;
    const ripe = this.due.filter((e) => e.at <= this.now);
    this.due = this.due.filter((e) => e.at > this.now);
    for (const e of ripe) e.fn();
  }
}

// A socket end. `sendsLeft` lets a test cut it after so many texts.
export class MemoryLink implements Link {
  open = false;
  id = '';
  sent: string[] = [];
  sendsLeft = Infinity;
  // Texts from the captain to this member that the network loses.
  losing = 0;

  constructor(private readonly hub: MemoryHub, readonly captainSide = false) {}

  send(text: string): boolean {
    if (!this.open) return false;
    if (this.sendsLeft-- <= 0) {
      this.close();
      return false;
    }
    this.sent.push(text);
    this.hub.route(this, text);
    return true;
  }

  close(): void {
    this.hub.disconnect(this);
  }
}

// Routes as the host's hub does: members' texts reach the captain in an
// envelope naming the member; the captain's envelopes reach their targets.
export class MemoryHub {
  private captain?: { link: MemoryLink; side: Captain };
  private readonly members = new Map<string, { link: MemoryLink; side: Member }>();
  private counter = 0;
  private work: Promise<void>[] = [];

  link(captainSide = false): MemoryLink {
    return new MemoryLink(this, captainSide);
  }

  startCaptain(link: MemoryLink, side: Captain): void {
    link.open = true;
    this.captain = { link, side };
  }

  connect(link: MemoryLink, side: Member): void {
    link.id = `m${++this.counter}`;
    link.open = true;
    link.sendsLeft = Infinity;
    this.members.set(link.id, { link, side });
    side.opened();
  }

  // A text from some hub member, as raw as a hostile device could send it.
  fromMember(id: string, message: unknown): void {
    this.deliverToCaptain(JSON.stringify({ from: id, m: message }));
  }

  route(from: MemoryLink, text: string): void {
    if (!from.captainSide) return this.deliverToCaptain(JSON.stringify({ from: from.id, m: JSON.parse(text) }));
    const { to, m } = JSON.parse(text) as { to: string; m: unknown };
    const targets = to === '*' ? [...this.members.values()] : [this.members.get(to)].filter((t) => t !== undefined);
    for (const target of targets) {
      if (target.link.losing > 0) target.link.losing--;
      else this.work.push(target.side.receive(JSON.stringify(m)));
    }
  }

  disconnect(link: MemoryLink): void {
    if (!link.open) return;
    link.open = false;
    if (link.captainSide) {
      this.captain?.side.closed();
      this.captain = undefined;
      return;
    }
    const member = this.members.get(link.id);
    this.members.delete(link.id);
    member?.side.closed();
    this.deliverToCaptain(JSON.stringify({ from: link.id, gone: true }));
  }

  // The captain's PC goes off: its hub with it, so every socket closes.
  down(): void {
    for (const { link } of [...this.members.values()]) link.close();
    if (this.captain) this.disconnect(this.captain.link);
  }

  // Until every side has handled everything sent so far, and what that sent.
  // Memory stores answer in microtasks, all run before the next macrotask.
  async settle(): Promise<void> {
    for (;;) {
      await new Promise((resolve) => setImmediate(resolve));
      if (this.work.length === 0) return;
      const batch = this.work;
      this.work = [];
      await Promise.all(batch);
    }
  }

  private deliverToCaptain(text: string): void {
    if (this.captain) this.work.push(this.captain.side.receive(text));
  }
}

export interface Device {
  core: Core;
  ledger: Ledger;
  store: MemoryStore;
  kv: DeviceKv;
  link: MemoryLink;
}

async function device(hub: MemoryHub, captainSide = false): Promise<Device> {
  const store = new MemoryStore();
  return { core: await startEmbeddedCore(), store, ledger: { store, count: 0, toRestore: [], recovered: false }, kv: memoryKv(), link: hub.link(captainSide) };
}

export interface CaptainDevice extends Device {
  side: Captain;
  holds: HoldRecord[][];
  scans: string[];
  joins: JoinRequest[];
  // Seals here as the captain's own write gate does, and tells the members.
  write(command: Command): Promise<SealedEvent>;
}

export async function captainDevice(hub: MemoryHub): Promise<CaptainDevice> {
  const d = await device(hub, true);
  const holds: HoldRecord[][] = [];
  const scans: string[] = [];
  const joins: JoinRequest[] = [];
  const side = new Captain({
    ...d,
    device: CAPTAIN_DEVICE,
    version: VERSION,
    hooks: { gotHolds: (h) => holds.push(h), gotScan: (c) => scans.push(c), joinRequested: (r) => joins.push(r), sealed: () => {}, changed: () => {} },
    peerUrls: () => ['http://192.168.1.5:4790'],
    deviceName: (n) => `Device ${n}`,
    now: () => '2026-01-05T10:00:00Z',
  });
  hub.startCaptain(d.link, side);
  const sealHere = sealOnCaptain(d.kv, side);
  const write = async (command: Command) => {
    const written = await sealHere([command], () => writeCommand(d.core, d.ledger, command));
    if (!written.ok) throw new Error(written.code);
    return written.event;
  };
  return { ...d, side, holds, scans, joins, write };
}

export interface MemberDevice extends Device {
  side: Member;
  id: string;
  holds: HoldRecord[][];
  scans: string[];
  discarded: Discarded[];
  reloads: number;
}

export async function memberDevice(hub: MemoryHub, id: string, timers: Timers, version = VERSION): Promise<MemberDevice> {
  const d = await device(hub);
  const m: Partial<MemberDevice> & Device = { ...d, id, holds: [], scans: [], discarded: [], reloads: 0 };
  m.side = new Member({
    ...d,
    outbox: kvOutbox(d.kv),
    device: id,
    version,
    timers,
    hooks: {
      gotHolds: (h) => m.holds!.push(h),
      gotScan: (c) => m.scans!.push(c),
      tookSealed: () => {},
      changed: () => {},
      keepDiscarded: (log) => void m.discarded!.push(log),
      reload: () => void m.reloads!++,
    },
    now: () => '2026-01-05T10:00:00Z',
  });
  return m as MemberDevice;
}

// A shop that can sell: cash, a pen in stock, a staff member, and the
// member devices approved.
export async function openShop(captain: CaptainDevice, memberIds: string[]): Promise<void> {
  const day = '2026-01-05';
  const setUp: Command[] = [
    { type: 'deviceJoin', opId: 'join-captain', date: day, deviceId: CAPTAIN_DEVICE, name: 'Captain' },
    { type: 'capital', opId: 'capital', date: day, account: 'CASH:main', amount: 1_000_000 },
    { type: 'productUpsert', opId: 'pen', date: day, product: { sku: 'pen', name: 'Pen', price: 500 } },
    { type: 'purchase', opId: 'buy-pens', date: day, loc: 'shop', taxRateBp: 0, lines: [{ sku: 'pen', qty: 100_000, unitCost: 100 }], payments: [{ account: 'CASH:main', amount: 10_000 }] },
    { type: 'staffUpsert', opId: 'staff', date: day, staff: { id: STAFF, name: 'Ali', role: 'cashier', codeHash: 'a'.repeat(64) } },
    ...memberIds.map((id) => ({ type: 'deviceJoin', opId: `join-${id}`, date: day, deviceId: id, name: id })),
  ];
  for (const command of setUp) await captain.write(command);
  // What the captain sent from here on.
  captain.link.sent = [];
}

export function sale(opId: string, by = STAFF, qty = 1000): Command {
  const total = (qty / 1000) * 500;
  return { type: 'sale', opId, date: '2026-01-05', by, loc: 'shop', taxRateBp: 0, lines: [{ sku: 'pen', qty, unitPrice: 500 }], payments: [{ account: 'CASH:main', amount: total }] };
}

export function lastHash(core: Core): string {
  const events = core.call('events', {});
  return events.ok ? (events.value.at(-1)?.hash ?? '') : '';
}

export function opIds(core: Core): string[] {
  const events = core.call('events', {});
  return events.ok ? events.value.map((e) => e.opId) : [];
}

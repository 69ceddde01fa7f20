// What the till and the phone scanner hand the shop network and ask of it,
// filled by the network when this device is in one; alone, nothing is sent
// and no other device is there.
import type { Command, SealedEvent } from '../../core/calls.ts';
import type { WriteEachOutcome, WriteManyOutcome, WriteOutcome } from '../../ledger/write-gate.ts';
import type { App } from '../model.ts';
import type { HoldRecord } from '../screens/sell/sale-state.ts';

export interface ConnectedDevice {
  device: string;
  name: string;
}

// What became of commands a member handed its captain: sealed, waiting in
// the outbox (the captain is away, or the automatic network is still
// settling who seals), or refused with a code.
export type CaptainAnswer =
  | { ok: true; events: SealedEvent[] }
  | { ok: false; queued: true; settling?: boolean }
  | { ok: false; queued: false; code: string };

export type SealByCaptain = (commands: Command[]) => Promise<CaptainAnswer>;

// A write sealed on this device while it leads the shop network.
export type SealHere = <T extends WriteOutcome | WriteManyOutcome | WriteEachOutcome>(commands: Command[], write: () => Promise<T>) => Promise<T>;

export interface NetworkHooks {
  // On a member, how its writes reach the captain; nothing when this device seals.
  sealByCaptain?(app: App): SealByCaptain | undefined;
  // On the captain, how its own writes take their turn with the members'
  // commands and reach them; nothing alone.
  sealHere?(app: App): SealHere | undefined;
  // This device's open sale changed (nothing when the cart emptied).
  shareOpenSale?(app: App, record: HoldRecord | undefined): void;
  // A member with an open socket, or the captain.
  networked?(app: App): boolean;
  // The other devices connected now; the captain is left out, being a target of its own.
  connectedDevices?(app: App): ConnectedDevice[];
  // A scanned code for device `to` ('' = the captain); false when it was not sent.
  sendScan?(app: App, to: string, code: string): boolean;
}

export const NETWORK_HOOKS: NetworkHooks = {};

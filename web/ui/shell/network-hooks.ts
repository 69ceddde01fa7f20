// What the till and the phone scanner hand the shop network and ask of it,
// filled by the network when this device is in one; alone, nothing is sent
// and no other device is there.
import type { App } from '../model.ts';
import type { HoldRecord } from '../screens/sell/sale-state.ts';

export interface ConnectedDevice {
  device: string;
  name: string;
}

export interface NetworkHooks {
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

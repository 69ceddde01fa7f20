// What the till hands the shop network, filled by the network when this
// device is a member; alone, nothing is sent.
import type { App } from '../model.ts';
import type { HoldRecord } from '../screens/sell/sale-state.ts';

export interface NetworkHooks {
  // This device's open sale changed (nothing when the cart emptied).
  shareOpenSale?(app: App, record: HoldRecord | undefined): void;
}

export const NETWORK_HOOKS: NetworkHooks = {};

// What needs the shop's own link to the cloud relay, filled by the relay
// client once the link is set up. An owner's remote viewer never seals:
// until the client is there its writes reach nobody, and the gate says so;
// a recipe is shared, and the market compared, only under the shop's key.
import type { Command } from '../../core/calls.ts';
import type { App } from '../model.ts';

// What the market comparison sends: nothing that names the shop.
export interface MarketRequest {
  trade: string;
  city: string;
  month: string;
  marginBp: number;
  basketBand: number;
}

// The relay's answer: how many shops match and, from five on, the lower
// quarter, middle and upper quarter margins in basis points and this
// shop's rank in percent.
export interface MarketComparison {
  count: number;
  low?: number;
  mid?: number;
  high?: number;
  rank?: number;
}

export interface RelayHooks {
  // The commands handed to the shop's mailbox, in order; false when they
  // could not be sent.
  sendToShop?(app: App, commands: Command[]): Promise<boolean>;
  // A cleaned recipe shared in the market under the shop's trade; false
  // when the relay did not take it.
  shareRecipe?(app: App, trade: string, recipe: object): Promise<boolean>;
  // The market comparison; nothing when the relay did not answer.
  compareMarket?(app: App, request: MarketRequest): Promise<MarketComparison | null>;
}

export const RELAY_HOOKS: RelayHooks = {};

// This device follows a shop from afar (the settings keep the shop's key).
export function isRemoteViewer(app: App): boolean {
  const remote = app.model.settings.remote as { key?: unknown } | undefined;
  return typeof remote?.key === 'string' && remote.key !== '';
}

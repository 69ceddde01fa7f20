// What the write gate hands the cloud relay, filled by the relay client once
// this device follows a shop from afar. An owner's remote viewer never seals:
// until the client is there its writes reach nobody, and the gate says so.
import type { Command } from '../../core/calls.ts';
import type { App } from '../model.ts';

export interface RelayHooks {
  // The commands handed to the shop's mailbox, in order; false when they
  // could not be sent.
  sendToShop?(app: App, commands: Command[]): Promise<boolean>;
}

export const RELAY_HOOKS: RelayHooks = {};

// This device follows a shop from afar (the settings keep the shop's key).
export function isRemoteViewer(app: App): boolean {
  const remote = app.model.settings.remote as { key?: unknown } | undefined;
  return typeof remote?.key === 'string' && remote.key !== '';
}

// A device the ledger does not know registers itself at start, named by its
// place in the list of the shop's devices. A shop-network member does not:
// the captain records it when the owner lets it in, and an event of its own
// would make its log differ from the captain's.
import type { App } from '../model.ts';
import { fill, tr } from './lang.ts';
import { NETWORK_HOOKS } from './network-hooks.ts';

export async function registerDevice(app: App): Promise<void> {
  const ledger = app.model.ledger;
  if (!ledger?.store || ledger.locked || NETWORK_HOOKS.sealByCaptain?.(app)) return;
  const answer = app.core.call('devices', {});
  const devices = answer.ok ? (answer.value as { id: string }[]) : [];
  if (devices.some((d) => d.id === app.deviceId)) return;
  const name = fill(tr('جهاز {n}', 'Device {n}'), { n: devices.length + 1 });
  await app.submit({ type: 'deviceJoin', deviceId: app.deviceId, name });
}

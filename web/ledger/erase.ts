// The two ways a device's ledger is erased on purpose. Both erase the main
// store and the second copy together, so a restart cannot bring the erased
// log back from the copy; the device id stays.
import type { DeviceKv } from '../device/device-kv.ts';
import type { EventStore } from '../store/event-store.ts';
import { LEGACY_EVENTS, LEGACY_PRODUCTS, MIGRATED } from './legacy-move.ts';
import { SEEN_KEY } from './loss-guard.ts';

const START_OVER_KEYS = [LEGACY_EVENTS, LEGACY_PRODUCTS, 'qv.settings', MIGRATED, SEEN_KEY, 'qv.counted'];

async function destroyBoth(main: EventStore, copy: EventStore | undefined): Promise<void> {
  await main.destroy();
  await copy?.destroy().catch(() => undefined);
}

// "Start over": acts at once; the caller reloads.
export async function startOver(main: EventStore, copy: EventStore | undefined, kv: DeviceKv): Promise<void> {
  await destroyBoth(main, copy);
  for (const key of START_OVER_KEYS) kv.remove(key);
}

// A member device takes the main device's log in place of its own.
export async function clearForCaptainLog(main: EventStore, copy: EventStore | undefined, kv: DeviceKv): Promise<void> {
  await destroyBoth(main, copy);
  kv.remove(SEEN_KEY);
}

// "Everything checks out — remove the old copy".
export function removeLegacyCopy(kv: DeviceKv): void {
  kv.remove(LEGACY_EVENTS);
  kv.remove(LEGACY_PRODUCTS);
}

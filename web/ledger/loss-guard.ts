// "qv.seen": the most events this device has ever shown. A log that opens
// shorter was cut by the browser; writing over the gap would lose the rest
// for good, so the ledger is locked until it is whole again.
import type { DeviceKv } from '../device/device-kv.ts';

export const SEEN_KEY = 'qv.seen';

export interface Loss { held: number; opened: number }

export function checkLoss(kv: DeviceKv, opened: number): Loss | undefined {
  const held = Number(kv.get(SEEN_KEY) ?? 0);
  return held > opened ? { held, opened } : undefined;
}

// After a render (and after events from elsewhere were stored).
export function noteSeen(kv: DeviceKv, length: number): void {
  if (length > Number(kv.get(SEEN_KEY) ?? 0)) kv.set(SEEN_KEY, length);
}

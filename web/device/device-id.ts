// The device's stable name in events, on the shop network and at the relay.
// Made once; "Start over" keeps it.
import type { DeviceKv } from './device-kv.ts';

export const DEVICE_KEY = 'qv.device';

export function deviceId(kv: DeviceKv, random: Pick<Crypto, 'randomUUID'> | undefined = globalThis.crypto): string {
  const held = kv.get<string>(DEVICE_KEY);
  if (typeof held === 'string' && held) return held;
  const id = 'dev-' + uniqueText(random).replace(/[^A-Za-z0-9]/g, '').slice(0, 16);
  kv.set(DEVICE_KEY, id);
  return id;
}

// An insecure origin has no randomUUID; its random bytes are as good.
function uniqueText(random: Pick<Crypto, 'randomUUID'> | undefined): string {
  if (typeof random?.randomUUID === 'function') return random.randomUUID();
  return [...crypto.getRandomValues(new Uint8Array(8))].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The shop network as the screens ask about it. The network itself is not
// built yet, so this device is always alone: not networked, no other device
// connected, and a scan is never sent (the caller then keeps it here). The
// network work fills these three in; their callers stay as they are.
import type { App } from '../model.ts';

export interface ConnectedDevice {
  device: string;
  name: string;
}

// A member with an open socket, or the captain.
export function networked(_app: App): boolean {
  return false;
}

// The other devices connected now, the captain left out: it is always a target of its own.
export function connectedDevices(_app: App): ConnectedDevice[] {
  return [];
}

// Sends a scanned code to device `to` ('' = the captain); false when it was not sent.
export function sendScan(_app: App, _to: string, _code: string): boolean {
  return false;
}

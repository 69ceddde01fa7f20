// Which devices the captain lets in: those the ledger knows ("deviceJoin").
// Any other is asked about once in "qv.joins" and told to wait; the owner
// approves it by recording its "deviceJoin".
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';

export const JOINS_KEY = 'qv.joins';

export interface JoinRequest { device: string; name: string; at: string }

export interface AdmitDeps {
  core: Core;
  kv: DeviceKv;
  now(): string;
  // The name a new device gets, by its number among the shop's devices.
  deviceName(n: number): string;
}

// A new request (to announce) or undefined when this device asked before.
export type Admission = { admitted: true } | { admitted: false; request?: JoinRequest };

export function knownDevices(core: Core): { id: string; name: string }[] {
  const answer = core.call('devices', {});
  return answer.ok ? (answer.value as { id: string; name: string }[]) : [];
}

export function admit(deps: AdmitDeps, device: string): Admission {
  const known = knownDevices(deps.core);
  if (known.some((d) => d.id === device)) return { admitted: true };
  const joins = deps.kv.get<JoinRequest[]>(JOINS_KEY) ?? [];
  if (joins.some((j) => j.device === device)) return { admitted: false };
  const request = { device, name: deps.deviceName(known.length + 1), at: deps.now() };
  deps.kv.set(JOINS_KEY, [...joins, request]);
  return { admitted: false, request };
}

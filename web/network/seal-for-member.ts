// The captain seals a member's command through the same store step as its
// own write gate. The command must be signed by the owner or an active staff
// member of this ledger (a member cannot lend itself somebody else's name),
// and the captain keeps which device sent each command it sealed.
import type { Command, SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import type { Ledger } from '../ledger/start-up.ts';
import { writeCommand } from '../ledger/write-gate.ts';

export const SENDERS_KEY = 'qv.senders';
const SENDERS_LIMIT = 3000;
export const OWNER = 'owner';

export interface Sender { opId: string; device: string; seq: number }

export type Sealed = { ok: true; event: SealedEvent; duplicate: boolean } | { ok: false; code: string };

export interface SealDeps {
  core: Core;
  ledger: Ledger;
  kv: DeviceKv;
}

export async function sealForMember(deps: SealDeps, command: Command, device: string): Promise<Sealed> {
  const { core, ledger, kv } = deps;
  // A read-only captain answers so before judging the command itself.
  if (ledger.locked || !ledger.store) return { ok: false, code: 'LOCKED' };
  if (!signedByStaff(core, command.by)) return { ok: false, code: 'STAFF_NOT_FOUND' };
  let outcome;
  try {
    outcome = await writeCommand(core, ledger, command);
  } catch {
    return { ok: false, code: 'FAILED' };
  }
  if (!outcome.ok) return { ok: false, code: outcome.code };
  if (!outcome.duplicate) {
    const held = kv.get<Sender[]>(SENDERS_KEY) ?? [];
    kv.set(SENDERS_KEY, [...held, { opId: command.opId, device, seq: outcome.event.seq }].slice(-SENDERS_LIMIT));
  }
  return outcome;
}

function signedByStaff(core: Core, by: unknown): boolean {
  if (by === OWNER) return true;
  if (typeof by !== 'string' || by === '') return false;
  const staff = core.call('staffList', {});
  return staff.ok && (staff.value as { id: string; active: boolean }[]).some((s) => s.id === by && s.active);
}

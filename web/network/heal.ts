// A member whose history differs from the captain's takes the captain's log
// in place of its own. The captain's log is checked by the engine before
// anything is wiped; the discarded log is handed over (for export) before it
// goes; and a captain that shares not even the first event with this device
// is another shop's: nothing is replaced then, the difference is reported.
import type { SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import { clearForCaptainLog } from '../ledger/erase.ts';
import { rewindTo } from '../ledger/replay.ts';
import type { Ledger } from '../ledger/start-up.ts';
import { messageOf } from '../store/errors.ts';
import { journalByOpId } from './journal.ts';
import type { Outbox } from './outbox.ts';

export const HEALED_KEY = 'qv.healed';

export interface Discarded { events: SealedEvent[]; count: number }

export type Healed =
  | { ok: true; discarded: Discarded; sent: number; lost: number }
  | { ok: false; code: 'LOCKED' | 'OTHER_SHOP' | 'NOT_KEPT' | 'NOT_SAVED' | string; message: string };

export interface HealDeps {
  core: Core;
  ledger: Ledger;
  kv: DeviceKv;
  outbox: Outbox;
  // Where the discarded log goes before it is wiped; a failure stops the heal.
  keep(discarded: Discarded): Promise<void> | void;
  now(): string;
}

// On success the store is empty and the engine too: the caller reloads, and
// the device catches up from nothing at its next hello.
export async function heal(deps: HealDeps, theirs: SealedEvent[]): Promise<Healed> {
  const { core, ledger, kv } = deps;
  if (ledger.locked || !ledger.store) return { ok: false, code: 'LOCKED', message: 'the ledger is read-only' };
  const ours = core.call('events', {});
  if (!ours.ok) return { ok: false, ...ours.error };
  const held = ours.value;
  if (theirs.length === 0 || held[0]?.hash !== theirs[0].hash)
    return { ok: false, code: 'OTHER_SHOP', message: `this device holds ${held.length} events, the captain ${theirs.length}, from another first event` };

  // A refused log leaves the engine as it was; an accepted one replaces it,
  // and the device's own log is put back if the heal stops after that.
  const checked = core.call('fromEvents', { events: theirs });
  if (!checked.ok) return { ok: false, ...checked.error };
  const putBack = (code: string, e: unknown): Healed => {
    core.call('fromEvents', { events: held });
    return { ok: false, code, message: messageOf(e) };
  };

  const discarded = { events: held, count: held.length };
  try {
    await deps.keep(discarded);
  } catch (e) {
    return putBack('NOT_KEPT', e);
  }
  const { sent, lost } = requeueOwnWork(deps, held, theirs);
  try {
    await clearForCaptainLog(ledger.store, ledger.mirror?.store, kv);
  } catch (e) {
    return putBack('NOT_SAVED', e);
  }
  rewindTo(core, 0);
  ledger.count = 0;
  ledger.lastHash = undefined;
  return { ok: true, discarded, sent, lost };
}

// This device's events the captain never sealed: their commands go back to
// the outbox when the journal still has them.
function requeueOwnWork(deps: HealDeps, held: SealedEvent[], theirs: SealedEvent[]): { sent: number; lost: number } {
  const sealed = new Set(theirs.map((e) => e.opId));
  // A device registers itself while alone and is never journalled for it;
  // the captain's own record of that device stands in for it, nothing is lost.
  const registered = new Set(theirs.filter((e) => e.type === 'deviceJoin').map(joinedDevice));
  const journal = journalByOpId(deps.kv);
  let sent = 0;
  let lost = 0;
  for (const event of held.filter((e) => !sealed.has(e.opId))) {
    if (event.type === 'deviceJoin' && registered.has(joinedDevice(event))) continue;
    const command = journal.get(event.opId);
    if (command) deps.outbox.add(command);
    if (command) sent++;
    else lost++;
  }
  deps.kv.set(HEALED_KEY, { at: deps.now(), sent, lost });
  return { sent, lost };
}

const joinedDevice = (event: SealedEvent): unknown => (event.meta as { device?: { id?: unknown } } | undefined)?.device?.id;

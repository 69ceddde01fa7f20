// A member takes the captain's sealed events: the engine checks them first
// (chain, hashes, replay) and only what it accepted reaches the store. An
// engine that took the first events of a message and refused a later one
// goes back to the stored log, so engine and store never disagree.
import type { SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import { noteSeen } from '../ledger/loss-guard.ts';
import { replayTexts, rewindTo } from '../ledger/replay.ts';
import type { Ledger } from '../ledger/start-up.ts';
import { storeSealed } from '../ledger/write-gate.ts';

export type Taken = { ok: true } | { ok: false; code: string; message: string };

// fromScratch: the events are the whole log of a device that holds none.
export async function takeSealed(core: Core, ledger: Ledger, kv: DeviceKv, events: SealedEvent[], fromScratch: boolean): Promise<Taken> {
  if (ledger.locked || !ledger.store) return { ok: false, code: 'LOCKED', message: 'the ledger is read-only' };
  const held = ledger.count;
  // The events go to the core as stored lines, continuing its replay: the
  // checks of "fromEvents" and "appendSealed" (seq, chain, every hash), with
  // no request around a catch-up of megabytes to escape and parse again.
  if (fromScratch) rewindTo(core, 0);
  const lines = events.map((e) => JSON.stringify(e));
  const checked = replayTexts(core, [lines.join('\n')]);
  if (!checked.ok) {
    rewindTo(core, held);
    return { ok: false, ...checked.error };
  }
  const stored = await storeSealed(core, ledger, held, events, lines);
  if (stored.ok) noteSeen(kv, ledger.count);
  return stored;
}

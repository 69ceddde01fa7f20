// The write gate's two paths in the automatic network besides a member's:
// while the PCs have not settled who seals, commands wait in the outbox for
// whichever side this PC becomes; on the captain they are sealed here, in
// turn with the members' commands, and go out to every member. Both keep
// them in the journal, which a later heal looks them up in.
import type { Command } from '../core/calls.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import type { CaptainAnswer, SealHere } from '../ui/shell/network-hooks.ts';
import type { Captain } from './captain.ts';
import { addToJournal } from './journal.ts';
import { kvOutbox } from './outbox.ts';

export function keepWhileSettling(kv: DeviceKv, commands: Command[]): Promise<CaptainAnswer> {
  addToJournal(kv, commands);
  const outbox = kvOutbox(kv);
  for (const command of commands) outbox.add(command);
  return Promise.resolve({ ok: false, queued: true, settling: true });
}

// Before its socket to the hub is up there is nobody to send to yet:
// members catch up at their hello.
export function sealOnCaptain(kv: DeviceKv, captain: Captain | undefined): SealHere {
  return async (commands, write) => {
    addToJournal(kv, commands);
    const sealAndSend = async () => {
      const outcome = await write();
      if (outcome.ok) captain?.broadcastSealed('events' in outcome ? outcome.events : outcome.duplicate ? [] : [outcome.event]);
      return outcome;
    };
    return captain ? captain.inTurn(sealAndSend) : sealAndSend();
  };
}

// The one write path of the page: the core seals, the store appends, and
// only then is the command done. When the append fails the core is rebuilt
// from the events it held before, so screen and stored log never disagree.
import type { Command, SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import { messageOf } from '../store/errors.ts';
import { rewindTo } from './replay.ts';
import type { Ledger } from './start-up.ts';

export type WriteOutcome =
  | { ok: true; event: SealedEvent; duplicate: boolean }
  | { ok: false; code: string; message: string };

export async function writeCommand(core: Core, ledger: Ledger, command: Command): Promise<WriteOutcome> {
  if (ledger.locked || !ledger.store) return { ok: false, code: 'LOCKED', message: 'the ledger is read-only' };
  const held = ledger.count;
  const posted = core.call('post', { command });
  if (!posted.ok) return { ok: false, ...posted.error };
  const { event, duplicate } = posted.value;
  if (duplicate) return { ok: true, event, duplicate };
  try {
    await ledger.store.append([event]);
  } catch (e) {
    rewindTo(core, held);
    return { ok: false, code: 'NOT_SAVED', message: messageOf(e) };
  }
  ledger.count = held + 1;
  ledger.lastHash = event.hash;
  ledger.mirror?.write([event]);
  return { ok: true, event, duplicate };
}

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

export type WriteManyOutcome = { ok: true; events: SealedEvent[] } | { ok: false; code: string; message: string };

export interface PostRefusal {
  opId: string;
  code: string;
}

export type WriteEachOutcome =
  | { ok: true; events: SealedEvent[]; skipped: number; failed: PostRefusal[] }
  | { ok: false; code: string; message: string };

// Commands posted between two turns of the page while many are posted.
const POSTS_PER_TURN = 500;

const READ_ONLY = { ok: false, code: 'LOCKED', message: 'the ledger is read-only' } as const;

export async function writeCommand(core: Core, ledger: Ledger, command: Command): Promise<WriteOutcome> {
  if (ledger.locked || !ledger.store) return READ_ONLY;
  const held = ledger.count;
  const posted = core.call('post', { command });
  if (!posted.ok) return { ok: false, ...posted.error };
  const { event, duplicate } = posted.value;
  if (duplicate) return { ok: true, event, duplicate };
  const stored = await storeSealed(core, ledger, held, [event]);
  return stored.ok ? { ok: true, event, duplicate } : stored;
}

// Commands sealed together: all of them or none, in one append.
export async function writeCommands(core: Core, ledger: Ledger, commands: Command[]): Promise<WriteManyOutcome> {
  if (ledger.locked || !ledger.store) return READ_ONLY;
  const held = ledger.count;
  const posted = core.call('postAll', { commands });
  if (!posted.ok) return { ok: false, ...posted.error };
  const stored = await storeSealed(core, ledger, held, posted.value);
  return stored.ok ? { ok: true, events: posted.value } : stored;
}

// Commands posted each on its own, as a shop brought in from its old
// program is: a refused one is counted with its code and the rest go on;
// every new event is then stored in one append. `between` runs every few
// hundred posts, and after the last, so the page can draw and answer.
export async function writeEach(
  core: Core,
  ledger: Ledger,
  commands: Command[],
  between: (done: number) => Promise<void>,
): Promise<WriteEachOutcome> {
  if (ledger.locked || !ledger.store) return READ_ONLY;
  const held = ledger.count;
  const events: SealedEvent[] = [];
  const failed: PostRefusal[] = [];
  let skipped = 0;
  try {
    for (let at = 0; at < commands.length; at++) {
      const posted = core.call('post', { command: commands[at] });
      if (!posted.ok) failed.push({ opId: commands[at].opId, code: posted.error.code });
      else if (posted.value.duplicate) skipped += 1;
      else events.push(posted.value.event);
      if ((at + 1) % POSTS_PER_TURN === 0 || at + 1 === commands.length) await between(at + 1);
    }
  } catch (e) {
    // Nothing is stored yet: the core must not stay ahead of the store.
    rewindTo(core, held);
    throw e;
  }
  if (events.length === 0) return { ok: true, events, skipped, failed };
  const stored = await storeSealed(core, ledger, held, events);
  return stored.ok ? { ok: true, events, skipped, failed } : stored;
}

// The store step after the core has taken events (sealed here, or by the
// shop's captain): the core goes back to `held` when the store refuses them.
// `lines`: the events' JSON texts when the caller has them already.
export async function storeSealed(
  core: Core,
  ledger: Ledger,
  held: number,
  events: SealedEvent[],
  lines?: readonly string[],
): Promise<{ ok: true } | { ok: false; code: string; message: string }> {
  try {
    await ledger.store!.append(events, lines);
  } catch (e) {
    rewindTo(core, held);
    return { ok: false, code: 'NOT_SAVED', message: messageOf(e) };
  }
  ledger.count = held + events.length;
  ledger.lastHash = events.at(-1)!.hash;
  ledger.mirror?.write(events);
  return { ok: true };
}

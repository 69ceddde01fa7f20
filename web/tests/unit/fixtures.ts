// Small logs for the unit tests: real sealed events from the core, so the
// chain checks in them are the real ones.
import type { Command, SealedEvent } from '../../core/calls.ts';
import type { Core } from '../../core/core.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';

export function capital(n: number, amount = 1000 * n): Command {
  return { type: 'capital', opId: `cap-${n}-${amount}`, date: '2026-01-05', account: 'CASH:main', amount };
}

// A log of `count` capitals sealed by a fresh core; `salt` makes a different chain.
export async function sealedLog(count: number, salt = 0): Promise<SealedEvent[]> {
  const core = await startEmbeddedCore();
  const posted = core.call('postAll', { commands: Array.from({ length: count }, (_, i) => capital(i + 1, 1000 * (i + 1) + salt)) });
  if (!posted.ok) throw new Error(posted.error.message);
  return posted.value;
}

export function eventCount(core: Core): number {
  const events = core.call('events', {});
  if (!events.ok) throw new Error(events.error.message);
  return events.value.length;
}

// Just what a store reads of an event: seq, opId and hash.
export function bare(seq: number, opId = `op-${seq}`): SealedEvent {
  return { seq, opId, hash: `h${seq}`, prevHash: `h${seq - 1}`, type: 'capital', date: '2026-01-05' };
}

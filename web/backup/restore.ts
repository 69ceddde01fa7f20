// Restoring a backup never replaces anything: the file must be the device's
// own history up to where the two overlap, and only the events the device
// lacks are added, through the core (which checks they continue its chain)
// and then the store.
import type { SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import { bringBack } from '../ledger/start-up.ts';
import type { Ledger } from '../ledger/start-up.ts';
import type { History } from '../store/continuity.ts';
import { compareHistories } from '../store/continuity.ts';
import { BackupError } from '../store/errors.ts';
import type { ReadOptions } from './backup-text.ts';
import { readBackup } from './backup-text.ts';

export interface RestorePlan {
  add: SealedEvent[];
  // Each of `add` as the JSON line the chain check replayed.
  lines: string[];
  // The day the backup was made (the first ten characters of its time).
  day: string;
}

export async function planRestore(held: History, text: string, password?: string, options?: ReadOptions): Promise<RestorePlan> {
  const { content, lines } = await readBackup(text, password, options);
  const { add } = compareHistories(held, content.events);
  return { add, lines: lines.slice(lines.length - add.length), day: String(content.at).slice(0, 10) };
}

// The device's log as the core holds it: only the one hash at the overlap is read.
export function coreHistory(core: Core, count: number): History {
  return {
    length: count,
    hashAt: (seq) => {
      const event = core.call('eventAt', { seq });
      return event.ok ? (event.value as SealedEvent | null)?.hash : undefined;
    },
    after: () => [],
  };
}

export async function applyRestore(core: Core, ledger: Ledger, plan: RestorePlan): Promise<void> {
  if (!ledger.store) throw new BackupError('FORMAT', 'no store open');
  const done = await bringBack(core, ledger.store, ledger.count, plan.add, plan.lines);
  if (!done.ok) throw new BackupError('FORMAT', done.error);
  ledger.count += plan.add.length;
  if (plan.add.length) ledger.lastHash = plan.add[plan.add.length - 1].hash;
}

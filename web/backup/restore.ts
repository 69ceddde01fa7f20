// Restoring a backup never replaces anything: the file must be the device's
// own history up to where the two overlap, and only the events the device
// lacks are added: to the core (the engine that checked the file holds the
// device's log and then them, so it takes the core's place) and then to the
// store.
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
  // The engine that checked the file: the device's log up to the overlap
  // (the histories agree there), then `add`.
  checked: Core;
}

export async function planRestore(held: History, text: string, password?: string, options?: ReadOptions): Promise<RestorePlan> {
  const { content, lines, checked } = await readBackup(text, password, options);
  const { add } = compareHistories(held, content.events);
  return { add, lines: lines.slice(lines.length - add.length), day: String(content.at).slice(0, 10), checked };
}

function hashAt(core: Core, seq: number): string | undefined {
  const event = core.call('eventAt', { seq });
  return event.ok ? (event.value as SealedEvent | null)?.hash : undefined;
}

// The device's log as the core holds it: only the one hash at the overlap is read.
export function coreHistory(core: Core, count: number): History {
  return {
    length: count,
    hashAt: (seq) => hashAt(core, seq),
    after: () => [],
  };
}

// Whether `core` holds exactly `held` events and `checked` exactly `total`,
// the two agreeing on the last of the held.
function holdsThrough(core: Core, held: number, checked: Core, total: number): boolean {
  const holds = (engine: Core, count: number) => hashAt(engine, count + 1) === undefined && (count === 0 || hashAt(engine, count) !== undefined);
  return holds(core, held) && holds(checked, total) && (held === 0 || hashAt(core, held) === hashAt(checked, held));
}

export async function applyRestore(core: Core, ledger: Ledger, plan: RestorePlan): Promise<void> {
  if (!ledger.store) throw new BackupError('FORMAT', 'no store open');
  const held = ledger.count;
  // The checked engine takes the device's place only while the device still
  // holds exactly what the plan was made against; otherwise the events are
  // replayed onto what it holds, which refuses them if they no longer fit.
  const ahead = holdsThrough(core, held, plan.checked, held + plan.add.length) ? plan.checked : undefined;
  const done = await bringBack(core, ledger.store, held, plan.add, plan.lines, ahead);
  if (!done.ok) throw new BackupError('FORMAT', done.error);
  ledger.count += plan.add.length;
  if (plan.add.length) ledger.lastHash = plan.add[plan.add.length - 1].hash;
}

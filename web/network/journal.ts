// The commands this device submitted while in a shop network ("qv.journal"):
// what healing looks its own unsealed work up in.
import type { Command } from '../core/calls.ts';
import type { DeviceKv } from '../device/device-kv.ts';

export const JOURNAL_KEY = 'qv.journal';
const JOURNAL_LIMIT = 3000;

export function addToJournal(kv: DeviceKv, commands: readonly Command[]): void {
  const held = kv.get<Command[]>(JOURNAL_KEY) ?? [];
  kv.set(JOURNAL_KEY, [...held, ...commands].slice(-JOURNAL_LIMIT));
}

export function journalByOpId(kv: DeviceKv): Map<string, Command> {
  return new Map((kv.get<Command[]>(JOURNAL_KEY) ?? []).map((c) => [c.opId, c]));
}

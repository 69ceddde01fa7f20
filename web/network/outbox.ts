// A member's commands that the captain has not answered yet ("qv.outbox").
// A command leaves only when its answer ("done" or "refused") arrives, so a
// socket that dies half way through a flush loses nothing; sending one twice
// is harmless because the captain seals an opId once.
import type { Command } from '../core/calls.ts';
import type { DeviceKv } from '../device/device-kv.ts';

export const OUTBOX_KEY = 'qv.outbox';

export interface Outbox {
  list(): Command[];
  add(command: Command): void;
  remove(opId: string): void;
}

// Rewritten whole on every change, so a reload finds it as it was last.
export function kvOutbox(kv: DeviceKv): Outbox {
  const list = () => kv.get<Command[]>(OUTBOX_KEY) ?? [];
  return {
    list,
    add(command) {
      const held = list();
      if (!held.some((c) => c.opId === command.opId)) kv.set(OUTBOX_KEY, [...held, command]);
    },
    remove(opId) {
      const held = list();
      const left = held.filter((c) => c.opId !== opId);
      if (left.length !== held.length) kv.set(OUTBOX_KEY, left);
    },
  };
}

// The open sales of every device (captain, in memory): a sale stays listed
// while it has lines and nobody has sealed its opId yet.
import type { HoldRecord } from '../ui/screens/sell/sale-state.ts';

export function emptyHold(device: string, at: string): HoldRecord {
  return { opId: '', device, name: '', at, total: 0, lines: [] };
}

export class Holds {
  private readonly byDevice = new Map<string, HoldRecord>();

  // A sale sealed anywhere, whichever device finished it, is open no more.
  update(hold: HoldRecord, isSealed: (opId: string) => boolean): HoldRecord[] {
    if (hold.lines.length > 0) this.byDevice.set(hold.device, hold);
    else this.byDevice.delete(hold.device);
    for (const [device, held] of this.byDevice) if (isSealed(held.opId)) this.byDevice.delete(device);
    return this.list();
  }

  list(): HoldRecord[] {
    return [...this.byDevice.values()];
  }
}

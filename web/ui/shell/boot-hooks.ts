// The start-up steps that belong to other parts of the program. The boot
// runs each in its place when that part has registered it; those not here
// yet are skipped, and nothing stands in for them.
import type { App } from '../model.ts';
import { morningToast } from '../screens/today/morning-toast.ts';
import { autoBackup } from './auto-backup.ts';

export interface BootHooks {
  // Also run after stored commands; forced after a closed shift.
  autoBackup?(app: App, force?: boolean): Promise<void>;
  morning?(app: App): void;
  capturePrinter?(app: App): void;
  network?(app: App): void;
  relay?(app: App): void;
}

export const BOOT_HOOKS: BootHooks = { autoBackup, morning: morningToast };

// The start-up steps that belong to other parts of the program. The boot
// runs each in its place when that part has registered it; none of them is
// there yet, and nothing stands in for them.
import type { App } from '../model.ts';

export interface BootHooks {
  autoBackup?(app: App): Promise<void>;
  morning?(app: App): void;
  capturePrinter?(app: App): void;
  network?(app: App): void;
  relay?(app: App): void;
}

export const BOOT_HOOKS: BootHooks = {};

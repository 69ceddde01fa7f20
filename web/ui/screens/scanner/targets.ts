// Where the phone scanner sends a code: this device's own sale while it is
// alone, else the captain or another connected device, by name.
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';

export interface ScanTarget {
  // The device a scan goes to; '' is the captain.
  device: string;
  title: string;
  // This device's own sale: the code is added here, never sent.
  here: boolean;
}

export const networked = (app: App): boolean => NETWORK_HOOKS.networked?.(app) ?? false;

export function scanTargets(app: App): ScanTarget[] {
  if (!networked(app)) return [{ device: app.deviceId, title: tr('الفاتورة اللي على الجهاز ده', 'The sale on this device'), here: true }];
  return [
    { device: '', title: tr('الكمبيوتر الأساسي (القبطان)', 'The main PC (captain)'), here: false },
    ...(NETWORK_HOOKS.connectedDevices?.(app) ?? []).map((d) => ({ device: d.device, title: d.name, here: false })),
  ];
}

// The one the user picked, or the first while the pick is no longer offered.
export function chosenTarget(app: App, targets: ScanTarget[]): ScanTarget {
  return targets.find((t) => t.device === app.model.local.scanTo) ?? targets[0];
}

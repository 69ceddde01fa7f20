// What the till takes from the shop network, on the captain and on a
// member alike: the open sales of the other tills, and codes a phone
// scanned for this device.
import type { App } from '../../model.ts';
import { canOpen } from '../../shell/navigation.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { addByCode } from './add.ts';
import { isSealed } from './open-sale.ts';
import type { HoldRecord } from './sale-state.ts';

export interface TillHooks {
  gotHolds(holds: HoldRecord[]): void;
  gotScan(code: string): void;
}

// Another till's sale that could still be finished here. A sale sealed
// since the list came is no longer open, whatever the list says.
export function openElsewhere(holds: HoldRecord[], device: string, sealed: (opId: string) => boolean): HoldRecord[] {
  return holds.filter((h) => h.device !== device && h.lines.length > 0 && !sealed(h.opId));
}

export const othersOpen = (app: App): HoldRecord[] => openElsewhere(app.model.sale.others, app.deviceId, (opId) => isSealed(app, opId));

export function tillHooks(app: App): TillHooks {
  return {
    gotHolds(holds) {
      app.model.sale.others = openElsewhere(holds, app.deviceId, (opId) => isSealed(app, opId));
      if (app.model.section === 'sell' || app.model.section === 'home') app.draw();
    },
    gotScan: (code) => takeScan(app, code),
  };
}

// The code joins the sale when somebody who may sell is signed in and is
// not scanning on this device themselves.
function takeScan(app: App, code: string): void {
  const sell = SECTIONS.get('sell');
  const { model } = app;
  if (!sell || !canOpen(sell, model.role, model.settings) || model.section === 'scanner') return;
  model.section = 'sell';
  addByCode(app, code);
  app.draw();
}

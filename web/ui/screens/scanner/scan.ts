// What happens to a code the phone's camera took: a short buzz, then it goes
// to the chosen device, or, when it could not be sent, into this device's
// own sale. Either way the screen shows whether it is a known product.
import type { App } from '../../model.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';
import { addByCode } from '../sell/add.ts';
import { chosenTarget, scanTargets } from './targets.ts';

export interface Scanned {
  code: string;
  // The product's name when the code is a known product.
  name?: string;
  // Added to this device's sale, whose line count is shown beside it.
  here: boolean;
}

export function takeScan(app: App, code: string): void {
  navigator.vibrate?.(60);
  const name = productName(app, code);
  const target = chosenTarget(app, scanTargets(app));
  const sent = !target.here && (NETWORK_HOOKS.sendScan?.(app, target.device, code) ?? false);
  // The till's adder beeps for itself, by its own verdict (stock, expiry).
  if (sent) app.beep(name !== undefined);
  else addByCode(app, code);
  app.model.local.scanned = { code, name, here: !sent } satisfies Scanned;
  app.draw();
}

function productName(app: App, code: string): string | undefined {
  const found = app.core.call('lookup', { code });
  return found.ok && found.value ? (found.value as { product: { name: string } }).product.name : undefined;
}

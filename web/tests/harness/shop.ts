// The real page with its App handed to browser tests, for what no screen
// does yet (recording a sale without the till). Only the test pages are
// built from this; the product's app.js never carries it.
import { BOOT_HOOKS } from '../../ui/shell/boot-hooks.ts';
import '../../ui/app.ts';

// The boot runs its hooks with the App once the ledger is open; this one
// is wrapped, never replaced, so the page boots exactly as it would.
const network = BOOT_HOOKS.network;
BOOT_HOOKS.network = (app) => {
  Object.assign(window, { qvApp: app });
  network?.(app);
};

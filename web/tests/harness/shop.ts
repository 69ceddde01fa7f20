// The real page with its App handed to browser tests, for what no screen
// does yet (recording a sale without the till, leading a shop network from
// a browser). Only the test pages are built from this; the product's app.js
// never carries it.
import { followSeals } from '../../network/become-captain.ts';
import { Captain } from '../../network/captain.ts';
import { fillNetworkHooks } from '../../network/hooks.ts';
import { windowTimers } from '../../network/link.ts';
import { sealOnCaptain } from '../../network/own-writes.ts';
import { deviceKv } from '../../network/shop-network.ts';
import { WsLink } from '../../network/ws-link.ts';
import type { App } from '../../ui/model.ts';
import { tillHooks } from '../../ui/screens/sell/from-network.ts';
import { BOOT_HOOKS } from '../../ui/shell/boot-hooks.ts';
import { NETWORK_HOOKS } from '../../ui/shell/network-hooks.ts';
import '../../ui/app.ts';

// The boot runs its hooks with the App once the ledger is open; this one
// is wrapped, never replaced, so the page boots exactly as it would.
const network = BOOT_HOOKS.network;
BOOT_HOOKS.network = (app) => {
  Object.assign(window, { qvApp: app, qvLeadShop: (socketUrl: string) => leadShop(app, socketUrl) });
  network?.(app);
};

// Stands in for the desktop host's captain, which only a PC with the hub in
// its own process can be: this page connects to a hub a test started and
// seals for its members. Its own writes go out to them as a desktop
// captain's do.
function leadShop(app: App, socketUrl: string): void {
  const link = new WsLink({ addresses: () => [socketUrl], retryMs: 2000, timers: windowTimers });
  const captain = new Captain({
    core: app.core,
    ledger: app.model.ledger!,
    kv: deviceKv(app),
    device: app.deviceId,
    version: app.version,
    link,
    hooks: {
      ...tillHooks(app),
      joinRequested: () => app.draw(),
      sealed: followSeals(app),
      changed: () => app.draw(),
    },
    peerUrls: () => [],
    deviceName: (n) => `Device ${n}`,
    now: () => new Date().toISOString(),
  });
  // The till here shares its open sale and routes a phone's scans as the captain.
  fillNetworkHooks(NETWORK_HOOKS, () => captain);
  NETWORK_HOOKS.sealHere = () => sealOnCaptain(deviceKv(app), captain);
  link.start({ opened: () => app.draw(), closed: () => captain.closed(), receive: (text) => void captain.receive(text) });
  Object.assign(window, { qvCaptain: captain });
}

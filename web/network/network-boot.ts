// At start the device takes its place in the shop network again: a page a
// hub served joins that hub (the QR link brings the shop code, an earlier
// visit kept it), and a device that joined a captain by address joins it
// again, and a PC in the automatic network takes part in its election again.
import type { App } from '../ui/model.ts';
import { BOOT_HOOKS } from '../ui/shell/boot-hooks.ts';
import { NETWORK_HOOKS } from '../ui/shell/network-hooks.ts';
import { fillNetworkHooks } from './hooks.ts';
import type { NetSettings } from './net-settings.ts';
import { hubJoin, netSettings } from './net-settings.ts';
import { startShopNetwork } from './automatic.ts';
import { shopCaptain } from './become-captain.ts';
import { netState } from './net-state.ts';
import { keepWhileSettling, sealOnCaptain } from './own-writes.ts';
import { deviceKv, joinAsMember, shopMember } from './shop-network.ts';

export function startNetworkAtBoot(app: App): void {
  const saved = netSettings(app.model.settings);
  const hub = hubJoin(location, Boolean(app.host), saved);
  if (hub?.fromLink) {
    saveNet(app, { mode: 'member', pin: hub.pin, url: hub.url });
    // The code stays out of the address bar, a bookmark and the history.
    history.replaceState(null, '', location.pathname);
  }
  if (hub) return joinAsMember(app, hub.url, hub.pin);
  if (saved?.mode === 'auto' && app.host) void startShopNetwork(app, app.host, saved.pin);
  else if (saved?.mode === 'member' && saved.url) joinAsMember(app, saved.url, saved.pin);
}

export function saveNet(app: App, net: NetSettings | undefined): void {
  if (net) app.model.settings.net = net;
  else delete app.model.settings.net;
  app.saveSettings();
}

export function registerShopNetwork(): void {
  BOOT_HOOKS.network = startNetworkAtBoot;
  fillNetworkHooks(NETWORK_HOOKS, () => shopCaptain() ?? shopMember());
  NETWORK_HOOKS.sealByCaptain = (app) => {
    const member = shopMember();
    if (member) return (commands) => member.submitViaCaptain(commands);
    if (netState.auto && netState.mode !== 'captain') return (commands) => keepWhileSettling(deviceKv(app), commands);
    return undefined;
  };
  NETWORK_HOOKS.sealHere = (app) => (netState.mode === 'captain' ? sealOnCaptain(deviceKv(app), shopCaptain()) : undefined);
}

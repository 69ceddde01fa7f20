// At start the device takes its place in the shop network again: a page a
// hub served joins that hub (the QR link brings the shop code, an earlier
// visit kept it), and a device that joined a captain by address joins it
// again. The automatic network among installed PCs does not start here yet.
import type { App } from '../ui/model.ts';
import { BOOT_HOOKS } from '../ui/shell/boot-hooks.ts';
import { NETWORK_HOOKS } from '../ui/shell/network-hooks.ts';
import { fillNetworkHooks } from './hooks.ts';
import type { NetSettings } from './net-settings.ts';
import { hubJoin, netSettings } from './net-settings.ts';
import { joinAsMember, shopMember } from './shop-network.ts';

export function startNetworkAtBoot(app: App): void {
  const saved = netSettings(app.model.settings);
  const hub = hubJoin(location, Boolean(app.host), saved);
  if (hub?.fromLink) {
    saveNet(app, { mode: 'member', pin: hub.pin, url: hub.url });
    // The code stays out of the address bar, a bookmark and the history.
    history.replaceState(null, '', location.pathname);
  }
  if (hub) return joinAsMember(app, hub.url, hub.pin);
  if (saved?.mode === 'member' && saved.url) joinAsMember(app, saved.url, saved.pin);
}

export function saveNet(app: App, net: NetSettings | undefined): void {
  if (net) app.model.settings.net = net;
  else delete app.model.settings.net;
  app.saveSettings();
}

export function registerShopNetwork(): void {
  BOOT_HOOKS.network = startNetworkAtBoot;
  fillNetworkHooks(NETWORK_HOOKS, shopMember);
  NETWORK_HOOKS.sealByCaptain = () => {
    const member = shopMember();
    return member && ((commands) => member.submitViaCaptain(commands));
  };
}

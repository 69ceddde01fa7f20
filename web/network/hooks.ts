// The one place where the screens meet the shop network: what the till and
// the phone scanner call (the shapes of ui/shell/network-hooks.ts), answered
// by whichever side this device plays now. Alone, nothing is sent.
import type { NetworkHooks } from '../ui/shell/network-hooks.ts';
import { knownDevices } from './admit.ts';
import type { Captain } from './captain.ts';
import type { Member } from './member.ts';

export type ShopSide = Captain | Member;

export function fillNetworkHooks(hooks: NetworkHooks, side: () => ShopSide | undefined): void {
  hooks.shareOpenSale = (_app, record) => side()?.shareHold(record);
  hooks.networked = () => isOnline(side());
  hooks.connectedDevices = (app) => {
    const now = side();
    if (!now) return [];
    if ('connectedDevices' in now) return now.connectedDevices();
    // Who is on the network only the captain knows: a member offers every
    // device the shop let in, and the captain drops a scan for one not there.
    return knownDevices(app.core)
      .filter((d) => d.id !== app.deviceId)
      .map((d) => ({ device: d.id, name: d.name }));
  };
  hooks.sendScan = (_app, to, code) => side()?.sendScan(to, code) ?? false;
}

function isOnline(now: ShopSide | undefined): boolean {
  if (!now) return false;
  return 'status' in now ? now.status.online : now.online;
}

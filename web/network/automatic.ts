// startShopNetwork / stopShopNetwork: the automatic shop network of the
// installed PCs, with the page's host, timers and both sides behind it.
// The host's hub and beacon keep running after a stop; only this page
// stops listening and leaves.
import type { Core } from '../core/core.ts';
import type { HostBridge } from '../store/host-transport.ts';
import type { App } from '../ui/model.ts';
import { AutoMode } from './auto-mode.ts';
import { becomeCaptain } from './become-captain.ts';
import { windowTimers } from './link.ts';
import { netState } from './net-state.ts';
import { joinAsMember, leaveNetwork } from './shop-network.ts';

// Every PC of the shop puts this before the code, so the tag on the
// network names the shop without giving its code away.
const TAG_PREFIX = 'qorvana-shop-beacon:';

let running: AutoMode | undefined;

export function beaconTag(core: Core, pin: string): string {
  const digest = core.call('sha256Hex', { text: TAG_PREFIX + pin });
  return digest.ok ? digest.value.slice(0, 16) : '';
}

export function startShopNetwork(app: App, host: HostBridge, pin: string): Promise<void> {
  running?.stop();
  const auto: AutoMode = new AutoMode({
    invoke: (name, args) => host.invoke(name, args),
    timers: windowTimers,
    state: netState,
    device: app.deviceId,
    eventCount: () => app.model.ledger?.count ?? 0,
    leave: () => leaveNetwork(app),
    lead: (code) => void becomeCaptain(app, host, code, () => auto.peerUrls),
    follow: (url, code) => joinAsMember(app, url, code),
    changed: () => app.draw(),
  });
  running = auto;
  app.draw();
  return auto.start(pin, beaconTag(app.core, pin));
}

export function stopShopNetwork(app: App): void {
  running?.stop();
  running = undefined;
  leaveNetwork(app);
}

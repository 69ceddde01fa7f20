// The PC the automatic network chose seals for the shop: its hub is started
// (or given the code again) and its page connects to it as the captain,
// coming back every 2 s while it leads. What it kept while the network
// settled is sealed here first.
import type { HostBridge } from '../store/host-transport.ts';
import type { SealedEvent } from '../core/calls.ts';
import type { App } from '../ui/model.ts';
import { tillHooks } from '../ui/screens/sell/from-network.ts';
import { fill, tr } from '../ui/shell/lang.ts';
import { followEvents } from '../ui/shell/products.ts';
import { Captain } from './captain.ts';
import { windowTimers } from './link.ts';
import { HUB_PORT } from './net-settings.ts';
import { netState, rejectionText } from './net-state.ts';
import { kvOutbox } from './outbox.ts';
import { deviceKv } from './shop-network.ts';
import { WsLink } from './ws-link.ts';

const CAPTAIN_RETRY_MS = 2000;

export const NEW_DEVICE = (): string => tr('جهاز جديد عايز ينضم — وافق عليه من الإعدادات', 'A new device wants to join — approve it in Settings');

interface Leading {
  captain: Captain;
  link: WsLink;
}

let leading: Leading | undefined;
// A later call or a stop wins over a start_captain still on its way.
let attempt = 0;

export const shopCaptain = (): Captain | undefined => leading?.captain;

export const captainSocketUrl = (pin: string): string => `ws://127.0.0.1:${HUB_PORT}/ws?role=captain&pin=${encodeURIComponent(pin)}`;

export async function becomeCaptain(app: App, host: HostBridge, pin: string, peerUrls: () => string[]): Promise<void> {
  stopCaptain();
  const mine = attempt;
  netState.mode = 'captain';
  netState.error = '';
  try {
    netState.addresses = (await host.invoke('start_captain', { pin })) as string[];
  } catch (e) {
    if (mine === attempt) netState.error = rejectionText(e);
    return app.draw();
  }
  const ledger = app.model.ledger;
  if (mine !== attempt || netState.mode !== 'captain' || !ledger) return;
  const link = new WsLink({ addresses: () => [captainSocketUrl(pin)], retryMs: CAPTAIN_RETRY_MS, timers: windowTimers });
  const kv = deviceKv(app);
  const captain = new Captain({
    core: app.core,
    ledger,
    kv,
    device: app.deviceId,
    version: app.version,
    link,
    hooks: {
      ...tillHooks(app),
      joinRequested: () => {
        app.toast(NEW_DEVICE());
        app.draw();
      },
      sealed: followSeals(app),
      changed: () => app.draw(),
    },
    peerUrls: () => [...netState.addresses, ...peerUrls()],
    deviceName: (n) => fill(tr('جهاز {n}', 'Device {n}'), { n }),
    now: () => new Date().toISOString(),
  });
  leading = { captain, link };
  link.start({ opened: () => app.draw(), closed: () => captain.closed(), receive: (text) => void captain.receive(text) });
  await captain.sealKept(kvOutbox(kv));
  app.draw();
}

// Members' sales can come many a second: the screen is drawn once for all
// sealed within a frame's time, not once each.
export function followSeals(app: App): (events: SealedEvent[]) => void {
  let due = false;
  return (events) => {
    followEvents(app, events);
    if (due) return;
    due = true;
    setTimeout(() => {
      due = false;
      app.draw();
    }, 16);
  };
}

export function stopCaptain(): void {
  attempt++;
  leading?.link.stop();
  leading = undefined;
}

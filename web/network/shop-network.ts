// The page's place in the shop network: the member it becomes after joining
// a captain, which the write gate, the till, the phone scanner and the
// settings card reach through here, and leaving either side. Alone there is
// no side, and every write is sealed on this device.
import type { DeviceKv } from '../device/device-kv.ts';
import type { App } from '../ui/model.ts';
import { tillHooks } from '../ui/screens/sell/from-network.ts';
import { followEvents } from '../ui/shell/products.ts';
import { stopCaptain } from './become-captain.ts';
import { windowTimers } from './link.ts';
import { Member, PEERS_KEY } from './member.ts';
import type { MemberHooks } from './member.ts';
import { netState } from './net-state.ts';
import { kvOutbox } from './outbox.ts';
import { memberSocketUrl, WsLink } from './ws-link.ts';

// A member waits this long before it knocks on the hub again; in the
// automatic network a captain that went away is replaced within seconds.
const MEMBER_RETRY_MS = 2000;
const AUTO_MEMBER_RETRY_MS = 1000;
// Where a healed device's own log goes before the captain's replaces it.
export const DISCARDED_KEY = 'qv.discarded';

interface Joined {
  member: Member;
  link: WsLink;
}

let joined: Joined | undefined;

export const shopMember = (): Member | undefined => joined?.member;

// Without a code the device is a member that cannot connect yet: its
// writes wait in the outbox until the code is typed in.
export function joinAsMember(app: App, url: string, pin: string): void {
  stop();
  const ledger = app.model.ledger;
  if (!ledger) return;
  netState.mode = 'member';
  const kv = deviceKv(app);
  const link = new WsLink({
    addresses: () => candidates(url, kv).map((base) => memberSocketUrl(base, pin)),
    retryMs: netState.auto ? AUTO_MEMBER_RETRY_MS : MEMBER_RETRY_MS,
    timers: windowTimers,
  });
  const member = new Member({
    core: app.core,
    ledger,
    kv,
    outbox: kvOutbox(kv),
    device: app.deviceId,
    version: app.version,
    link,
    timers: windowTimers,
    hooks: memberHooks(app),
    now: () => new Date().toISOString(),
  });
  joined = { member, link };
  if (pin) link.start({ opened: () => member.opened(), closed: () => member.closed(), receive: (text) => void member.receive(text) });
  app.draw();
}

export function leaveNetwork(app: App): void {
  stop();
  app.draw();
}

// Both sides' sockets close and neither comes back: the device is alone.
function stop(): void {
  stopCaptain();
  joined?.link.stop();
  joined = undefined;
  netState.mode = 'solo';
}

// The captain's address first, then where else it said it can be reached.
function candidates(url: string, kv: DeviceKv): string[] {
  return [...new Set([url, ...(kv.get<string[]>(PEERS_KEY) ?? [])])];
}

// The App's stores in the shape the network's parts take.
export function deviceKv(app: App): DeviceKv {
  return { get: (key) => app.kvGet(key, undefined), set: app.kvSet, remove: app.kvRemove };
}

function memberHooks(app: App): MemberHooks {
  return {
    ...tillHooks(app),
    tookSealed: (events) => followEvents(app, events),
    changed: () => app.draw(),
    keepDiscarded: (discarded) => app.kvSet(DISCARDED_KEY, discarded),
    reload: () => location.reload(),
  };
}

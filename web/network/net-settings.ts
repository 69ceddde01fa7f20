// This device's place in the shop network, kept in the settings record under
// `net`, and the checks a typed address and shop code must pass before a
// device tries to join with them.
import type { Settings } from '../ui/shell/settings.ts';

export const HUB_PORT = '4790';

export interface NetSettings {
  mode: 'auto' | 'member';
  // The shop code: the hub's join code.
  pin: string;
  // A member's captain, as its base address ("http://192.168.1.5:4790").
  url?: string;
}

export function netSettings(settings: Settings): NetSettings | undefined {
  const net = settings.net as Partial<NetSettings> | undefined;
  if (!net || (net.mode !== 'auto' && net.mode !== 'member') || typeof net.pin !== 'string') return undefined;
  return { mode: net.mode, pin: net.pin, ...(typeof net.url === 'string' ? { url: net.url } : {}) };
}

export type JoinCheck = { ok: true; url: string; pin: string } | { ok: false; code: 'BAD_JOIN' };

// The hub compares codes as typed, so only letters and digits get through.
const ADDRESS = /^https?:\/\/[A-Za-z0-9_.-]+(:\d+)?$/;
const SHOP_CODE = /^[A-Z0-9]{6,}$/;

export function checkJoin(address: string, code: string): JoinCheck {
  const url = address.trim().replace(/\/$/, '');
  const pin = code.trim().toUpperCase();
  return ADDRESS.test(url) && SHOP_CODE.test(pin) ? { ok: true, url, pin } : { ok: false, code: 'BAD_JOIN' };
}

// The link a phone opens to load the program from the captain and join it.
export const joinLink = (base: string, pin: string): string => `${base.replace(/\/$/, '')}/?pin=${pin}`;

export interface PageAddress {
  protocol: string;
  port: string;
  origin: string;
  search: string;
}

// A page a hub served is a member of that hub: the code comes with the QR
// link, or from the settings of an earlier visit.
export function hubJoin(page: PageAddress, inHost: boolean, saved: NetSettings | undefined): { url: string; pin: string; fromLink: boolean } | undefined {
  if (inHost || page.protocol !== 'http:' || page.port !== HUB_PORT) return undefined;
  const linked = new URLSearchParams(page.search).get('pin') || undefined;
  const pin = (linked ?? saved?.pin ?? '').toUpperCase();
  return { url: page.origin, pin, fromLink: linked !== undefined };
}

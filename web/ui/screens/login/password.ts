// The owner's password hash: "pbkdf2$iterations$salt$result", PBKDF2 with
// HMAC-SHA-256 over the password in NFC form. A phone on the shop network
// has no crypto.subtle (insecure origin), so the same derivation comes from
// a maintained library there.
import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';

const ITERATIONS = 210_000;

const hex = (bytes: Uint8Array) => [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
const unhex = (text: string): Uint8Array<ArrayBuffer> => new Uint8Array((text.match(/../g) ?? []).map((h) => parseInt(h, 16)));

async function derive(password: string, salt: Uint8Array<ArrayBuffer>, iterations: number): Promise<string> {
  const bytes = new TextEncoder().encode(password.normalize('NFC'));
  const subtle = globalThis.crypto?.subtle;
  if (subtle) {
    const key = await subtle.importKey('raw', bytes, 'PBKDF2', false, ['deriveBits']);
    return hex(new Uint8Array(await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, key, 256)));
  }
  return hex(await pbkdf2Async(sha256, bytes, salt, { c: iterations, dkLen: 32 }));
}

export async function hashPassword(password: string): Promise<string> {
  const salt = crypto.getRandomValues(new Uint8Array(16));
  return `pbkdf2$${ITERATIONS}$${hex(salt)}$${await derive(password, salt, ITERATIONS)}`;
}

export async function verifyPassword(password: string, stored: string): Promise<boolean> {
  const parts = stored.split('$');
  const iterations = Number(parts[1]);
  if (parts.length !== 4 || parts[0] !== 'pbkdf2' || !Number.isInteger(iterations) || iterations < 1) return false;
  return sameText(await derive(password, unhex(parts[2]), iterations), parts[3]);
}

// Every character pair is looked at whatever the first difference, so the
// time says nothing about how much of the hash matched.
function sameText(a: string, b: string): boolean {
  let diff = a.length ^ b.length;
  for (let i = 0; i < Math.max(a.length, b.length); i++) diff |= (a.charCodeAt(i) || 0) ^ (b.charCodeAt(i) || 0);
  return diff === 0;
}

// At least 8 characters, a letter of any script and a digit.
export const passwordGoodEnough = (p: string): boolean => [...p].length >= 8 && /\p{L}/u.test(p) && /\p{Nd}/u.test(p);

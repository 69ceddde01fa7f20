// The lock of a backup file: PBKDF2-HMAC-SHA-256 over the password's UTF-8
// bytes with a fresh salt gives an AES-256-GCM key; the tag rides at the end
// of the ciphertext. The page uses crypto.subtle where it has it; phones on
// plain http have none, and the noble libraries give the same bytes there.
import { gcm } from '@noble/ciphers/aes.js';
import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';

export const PBKDF2_ROUNDS = 210000;
export const SALT_BYTES = 16;
export const IV_BYTES = 12;

export interface Lock {
  seal(password: string, salt: Uint8Array, iv: Uint8Array, plain: Uint8Array): Promise<Uint8Array>;
  // Fails on a wrong password or altered data (the tag does not match).
  open(password: string, salt: Uint8Array, iv: Uint8Array, data: Uint8Array): Promise<Uint8Array>;
}

const utf8 = new TextEncoder();

export const webCryptoLock: Lock = {
  async seal(password, salt, iv, plain) {
    const key = await subtleKey(password, salt);
    return new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv: iv as BufferSource }, key, plain as BufferSource));
  },
  async open(password, salt, iv, data) {
    const key = await subtleKey(password, salt);
    return new Uint8Array(await crypto.subtle.decrypt({ name: 'AES-GCM', iv: iv as BufferSource }, key, data as BufferSource));
  },
};

async function subtleKey(password: string, salt: Uint8Array): Promise<CryptoKey> {
  const base = await crypto.subtle.importKey('raw', utf8.encode(password), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: salt as BufferSource, iterations: PBKDF2_ROUNDS },
    base,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

export const libraryLock: Lock = {
  async seal(password, salt, iv, plain) {
    return gcm(await libraryKey(password, salt), iv).encrypt(plain);
  },
  async open(password, salt, iv, data) {
    return gcm(await libraryKey(password, salt), iv).decrypt(data);
  },
};

const libraryKey = (password: string, salt: Uint8Array): Promise<Uint8Array> =>
  pbkdf2Async(sha256, utf8.encode(password), salt, { c: PBKDF2_ROUNDS, dkLen: 32 });

export function deviceLock(): Lock {
  return globalThis.crypto?.subtle ? webCryptoLock : libraryLock;
}

export function randomBytes(count: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(count));
}

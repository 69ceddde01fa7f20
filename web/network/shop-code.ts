// The shop code: the hub's join code and the seed of the beacon tag. A new
// one has no letters and digits that are easy to mistake for each other.
const ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const LENGTH = 8;

export type RandomBytes = (bytes: Uint8Array) => Uint8Array;

const cryptoBytes: RandomBytes = (bytes) => crypto.getRandomValues(bytes);

// 32 letters divide 256 evenly, so a byte modulo 32 favours none.
export function newShopCode(random: RandomBytes = cryptoBytes): string {
  return [...random(new Uint8Array(LENGTH))].map((b) => ALPHABET[b % ALPHABET.length]).join('');
}

// A code typed on another PC, as that PC shows it.
export function checkShopCode(typed: string): string | undefined {
  const code = typed.trim().toUpperCase();
  return /^[A-Z0-9]{8}$/.test(code) ? code : undefined;
}

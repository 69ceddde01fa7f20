// Standard Base64 with padding, as the locked backup's fields are written.
// A shop's whole log runs to a hundred megabytes and more: the browser's own
// converters are used where it has them; elsewhere btoa takes pieces of whole
// 3-byte groups, never one string of the whole file. Refusing characters
// outside the alphabet (atob's or fromBase64's) is the caller's "bad Base64".
const PIECE = 3 * 0x2000;

type WithBase64 = Uint8Array & { toBase64?: () => string };
type FromBase64 = { fromBase64?: (text: string) => Uint8Array };

export function toBase64(bytes: Uint8Array): string {
  const own = (bytes as WithBase64).toBase64;
  if (own) return own.call(bytes);
  const pieces: string[] = [];
  for (let i = 0; i < bytes.length; i += PIECE) pieces.push(btoa(String.fromCharCode(...bytes.subarray(i, i + PIECE))));
  return pieces.join('');
}

export function fromBase64(text: string): Uint8Array {
  const own = (Uint8Array as FromBase64).fromBase64;
  if (own) return own(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

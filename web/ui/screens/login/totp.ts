// One-time codes of the owner's second step (30 s steps, 6 digits, SHA-1):
// the codes themselves come from a maintained library; what is ours is how
// the secret is made, how a typed code is read and how far in time it may be.
import * as OTPAuth from 'otpauth';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
const ISSUER = 'Qorvana';

// The name the secret is kept under in the device's protected storage.
export const TOTP_SECRET = 'totp';

// Twenty characters of the base32 alphabet, one per random byte's low 5 bits.
export function newTotpSecret(): string {
  return [...crypto.getRandomValues(new Uint8Array(20))].map((b) => ALPHABET[b & 31]).join('');
}

function totp(secret: string): OTPAuth.TOTP {
  const clean = secret.toUpperCase().replace(/[^A-Z2-7]/g, '');
  return new OTPAuth.TOTP({ algorithm: 'SHA1', digits: 6, period: 30, secret: OTPAuth.Secret.fromBase32(clean) });
}

// Arabic-Indic and Eastern Arabic-Indic digits read as Western ones; every
// other character is dropped.
export function typedDigits(text: string): string {
  return [...text]
    .map((c) => {
      const cp = c.codePointAt(0)!;
      if (cp >= 0x660 && cp <= 0x669) return String(cp - 0x660);
      if (cp >= 0x6f0 && cp <= 0x6f9) return String(cp - 0x6f0);
      return /[0-9]/.test(c) ? c : '';
    })
    .join('');
}

// Six digits or nothing.
export function typedCode(text: string): string | undefined {
  const digits = typedDigits(text);
  return digits.length === 6 ? digits : undefined;
}

// The step (−window … +window) at which the typed code was right, if any.
export function codeStep(secret: string, typed: string, now: number, window: number): number | undefined {
  const token = typedCode(typed);
  if (!token) return undefined;
  const delta = totp(secret).validate({ token, timestamp: now, window });
  return delta === null ? undefined : delta;
}

export const codeIsRight = (secret: string, typed: string, now = Date.now()): boolean => codeStep(secret, typed, now, 2) !== undefined;

export const codeAt = (secret: string, at: number): string => totp(secret).generate({ timestamp: at });

export function enrolmentAddress(secret: string, account: string): string {
  const issuer = encodeURIComponent(ISSUER);
  return `otpauth://totp/${issuer}:${encodeURIComponent(`${account} ${secret.slice(-4)}`)}?secret=${secret}&issuer=${issuer}&algorithm=SHA1&digits=6&period=30`;
}

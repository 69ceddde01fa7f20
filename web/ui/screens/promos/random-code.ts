// Codes handed to customers: short, upper case, from a cryptographic random number.
const random32 = (): number => crypto.getRandomValues(new Uint32Array(1))[0];

const base36 = (n: number): string => n.toString(36).toUpperCase();

export const couponCode = (): string => `QV-${base36(random32() % 1_000_000).padStart(4, '0')}`;

export const giftCode = (): string => `GC-${base36(random32() % 1_000_000)}${base36(random32() % 1296)}`;

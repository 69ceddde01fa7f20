// Operation ids and the device's local day. An insecure origin has no
// randomUUID, but getRandomValues is everywhere.
export function newOpId(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const h = [...b].map((x) => x.toString(16).padStart(2, '0')).join('');
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

const two = (n: number): string => String(n).padStart(2, '0');

export function localDay(now = new Date()): string {
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// The shop's own clock to the minute, the same text in either language.
export function localMinute(at = new Date()): string {
  return `${localDay(at)} ${two(at.getHours())}:${two(at.getMinutes())}`;
}

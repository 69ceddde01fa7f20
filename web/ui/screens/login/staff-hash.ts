// How staff credentials (and an owner's PIN carried over from an earlier
// version) are kept: never the code or password itself, only
// the engine's SHA-256 of them behind a prefix that every device of every
// shop shares, so a staff member made on one device signs in on another.
import type { Core } from '../../../core/core.ts';

const STAFF_PREFIX = 'qorvana-staff:';
const PIN_PREFIX = 'qorvana-pin:';

function sha(core: Core, text: string): string {
  const answer = core.call('sha256Hex', { text });
  if (!answer.ok) throw new Error(answer.error.message);
  return answer.value;
}

export const pinHash = (app: { core: Core }, pin: string): string => sha(app.core, PIN_PREFIX + pin);

export const codeHash = (core: Core, code: string): string => sha(core, STAFF_PREFIX + code.trim());

export const userHash = (core: Core, user: string, password: string): string =>
  sha(core, `${STAFF_PREFIX}u:${user.trim().toLowerCase()}:${password}`.trim());

export interface StaffMember {
  id: string;
  name: string;
  role: 'cashier' | 'stock' | 'accountant' | 'manager';
  codeHash: string;
  active: boolean;
}

// The active member with this hash, if any.
export function staffByHash(core: Core, hash: string): StaffMember | undefined {
  const answer = core.call('staffByCodeHash', { hash });
  const found = answer.ok ? (answer.value as StaffMember | null) : null;
  return found && found.active !== false ? found : undefined;
}

export function staffList(core: Core): StaffMember[] {
  const answer = core.call('staffList', {});
  return answer.ok ? (answer.value as StaffMember[]) : [];
}

// A six-digit code no active member holds yet.
export function newStaffCode(core: Core): string {
  for (;;) {
    const code = String(crypto.getRandomValues(new Uint32Array(1))[0] % 1_000_000).padStart(6, '0');
    if (!staffByHash(core, codeHash(core, code))) return code;
  }
}

// The active member a username and password, or a code alone, belong to.
export function staffFromFields(core: Core, user: string, password: string, code: string): StaffMember | undefined {
  if (user.trim()) return staffByHash(core, userHash(core, user, password));
  return code.trim() ? staffByHash(core, codeHash(core, code)) : undefined;
}

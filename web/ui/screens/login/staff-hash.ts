// How staff credentials (and an owner's PIN carried over from an earlier
// version) are kept: never the code or password itself. Codes and passwords
// are hashed by the engine, slowly and over the shop's own salt, behind a
// prefix every device of the shop shares (a setting), so a member made on
// one device signs in on another and a copy of the log does not give the
// codes away. Records written before that, a plain SHA-256 behind the same
// prefix, are still read, never written.
import type { Core } from '../../../core/core.ts';
import type { App } from '../../model.ts';

const DEFAULT_STAFF_PREFIX = 'qorvana-staff:';
const PIN_PREFIX = 'qorvana-pin:';

type Keys = Pick<App, 'core' | 'model'>;

function answerOf(answer: ReturnType<Core['call']>): string {
  if (!answer.ok) throw new Error(answer.error.message);
  return answer.value as string;
}

const staffPrefix = (app: Keys): string => {
  const prefix = app.model.settings.staffPrefix;
  return typeof prefix === 'string' && prefix !== '' ? prefix : DEFAULT_STAFF_PREFIX;
};

// The secret as it is hashed: the code alone, or the username and password.
const codeSecret = (app: Keys, code: string): string => staffPrefix(app) + code.trim();
const userSecret = (app: Keys, user: string, password: string): string =>
  `${staffPrefix(app)}u:${user.trim().toLowerCase()}:${password}`.trim();

const slow = (app: Keys, secret: string): string => answerOf(app.core.call('staffHash', { text: secret }));
const plain = (app: Keys, secret: string): string => answerOf(app.core.call('sha256Hex', { text: secret }));

export const pinHash = (app: Keys, pin: string): string => plain(app, PIN_PREFIX + pin);

export const codeHash = (app: Keys, code: string): string => slow(app, codeSecret(app, code));

export const userHash = (app: Keys, user: string, password: string): string => slow(app, userSecret(app, user, password));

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

// A six-digit code no active member holds yet, in either form.
export function newStaffCode(app: Keys): string {
  for (;;) {
    const code = String(crypto.getRandomValues(new Uint32Array(1))[0] % 1_000_000).padStart(6, '0');
    if (!memberBySecret(app, codeSecret(app, code))) return code;
  }
}

function memberBySecret(app: Keys, secret: string): StaffMember | undefined {
  return staffByHash(app.core, slow(app, secret)) ?? staffByHash(app.core, plain(app, secret));
}

// The active member a username and password, or a code alone, belong to.
export function staffFromFields(app: Keys, user: string, password: string, code: string): StaffMember | undefined {
  if (user.trim()) return memberBySecret(app, userSecret(app, user, password));
  return code.trim() ? memberBySecret(app, codeSecret(app, code)) : undefined;
}

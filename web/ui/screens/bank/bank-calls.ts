// The core's bank matching, on the shop's one bank account.
import type { BankEntry, BankMatch } from '../../../core/calls.ts';
import type { App } from '../../model.ts';

const BANK = 'BANK';

// The bank's entries no statement has matched yet, oldest first: the newest
// `last` when given, with the count of them all.
export function unmatchedEntries(app: App, last?: number): { count: number; entries: BankEntry[] } {
  const answer = app.core.call('bankUnmatched', last === undefined ? { account: BANK } : { account: BANK, last });
  return answer.ok ? answer.value : { count: 0, entries: [] };
}

// The statement file's lines, each with the entry it matched by itself.
export function matchStatement(app: App, statement: string): BankMatch | string {
  const answer = app.core.call('bankMatch', { account: BANK, statement, currency: app.money.currency().code });
  return answer.ok ? answer.value : answer.error.message;
}

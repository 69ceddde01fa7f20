// The core's bank matching, on the shop's one bank account.
import type { BankEntry, BankMatch } from '../../../core/calls.ts';
import type { App } from '../../model.ts';

const BANK = 'BANK';

interface Unmatched {
  count: number;
  entries: BankEntry[];
}

// The core reads every bank event for this list, and each draw of the bank
// screen asks for it twice (the waiting card, the choice by hand): it is
// asked once per length of the log.
const asked = new WeakMap<App, { at: number; answer: Unmatched }>();

// The bank's entries no statement has matched yet, oldest first: the newest
// `last` when given, with the count of them all.
export function unmatchedEntries(app: App, last?: number): Unmatched {
  const at = app.model.ledger?.count ?? -1;
  let kept = asked.get(app);
  if (kept?.at !== at) {
    const answer = app.core.call('bankUnmatched', { account: BANK });
    kept = { at, answer: answer.ok ? answer.value : { count: 0, entries: [] } };
    asked.set(app, kept);
  }
  const { count, entries } = kept.answer;
  return { count, entries: last === undefined ? entries : entries.slice(-last) };
}

// The statement file's lines, each with the entry it matched by itself.
export function matchStatement(app: App, statement: string): BankMatch | string {
  const answer = app.core.call('bankMatch', { account: BANK, statement, currency: app.money.currency().code });
  return answer.ok ? answer.value : answer.error.message;
}

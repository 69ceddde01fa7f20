// Statement lines matched to the bank entries of the books: same net amount,
// at most four days apart, each entry taken once, lines in file order.
import type { App } from '../../model.ts';
import type { StatementLine } from './statement.ts';

export interface BankEntry {
  opId: string;
  seq: number;
  date: string;
  type: string;
  // Debit minus credit of the event's lines on the bank.
  net: number;
}

export interface MatchedLine extends StatementLine {
  match?: BankEntry;
}

const WINDOW_MS = 4 * 86400000;

const dayMs = (day: string): number => Date.parse(`${day}T00:00:00Z`);

export function matchStatement(lines: StatementLine[], entries: BankEntry[]): MatchedLine[] {
  const taken = new Set<string>();
  return lines.map((line) => {
    const at = dayMs(line.day);
    const match = entries.find((e) => !taken.has(e.opId) && e.net === line.amount && Math.abs(dayMs(e.date) - at) <= WINDOW_MS);
    if (!match) return { ...line };
    taken.add(match.opId);
    return { ...line, match };
  });
}

interface LedgerLine {
  date: string;
  seq: number;
  opId: string;
  type: string;
  debit: number;
  credit: number;
}

// Every event on the bank not matched to a statement yet, oldest first.
export function unmatchedBankEntries(app: App): BankEntry[] {
  const answer = app.core.call('accountLedger', { account: 'BANK', from: '0001-01-01', to: '9999-12-31' });
  if (!answer.ok) return [];
  const byOp = new Map<string, BankEntry>();
  for (const l of (answer.value as { lines: LedgerLine[] }).lines) {
    const entry = byOp.get(l.opId) ?? { opId: l.opId, seq: l.seq, date: l.date, type: l.type, net: 0 };
    entry.net += l.debit - l.credit;
    byOp.set(l.opId, entry);
  }
  return [...byOp.values()].filter((e) => e.type !== 'reconcile' && e.net !== 0 && !isReconciled(app, e.opId));
}

function isReconciled(app: App, opId: string): boolean {
  const answer = app.core.call('reconciledIn', { opId });
  return answer.ok && answer.value !== null;
}

// Expenses from the drawer. Above the owner's limit, anyone but the owner
// only asks: the command waits on this device until the owner decides.
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { newOpId } from '../../shell/ids.ts';
import { CASH } from '../sell/pay.ts';
import { ROLE_TITLES } from '../../shell/navigation.ts';
import { amountIn, clearFields } from './amount.ts';

export const CATEGORIES: readonly (readonly [id: string, ar: string, en: string])[] = [
  ['rent', 'إيجار', 'Rent'],
  ['power', 'كهربا', 'Electricity'],
  ['wages', 'أجور', 'Wages'],
  ['transport', 'نقل', 'Transport'],
  ['other', 'نثريات', 'Other'],
];

export const categoryName = (id: string): string => {
  const row = CATEGORIES.find((c) => c[0] === id);
  return row ? tr(row[1], row[2]) : id;
};

export type ExpenseCommand = {
  type: 'expense';
  category: string;
  amount: number;
  from: string;
};

export interface Approval {
  id: string;
  command: ExpenseCommand;
  who: string;
  at: number;
}

export const APPROVALS_KEY = 'qv.approvals';

export const approvals = (app: App): Approval[] => app.kvGet<Approval[]>(APPROVALS_KEY, []);

function heldBack(app: App, amount: number): boolean {
  const limit = app.model.settings.approveAbove;
  return app.model.role !== 'admin' && typeof limit === 'number' && limit > 0 && amount > limit;
}

export async function recordExpense(app: App): Promise<void> {
  const amount = amountIn(app, 'xp-amt');
  if (amount === undefined) return;
  const command: ExpenseCommand = { type: 'expense', category: field('xp-cat') || 'other', amount, from: CASH };
  if (heldBack(app, amount)) {
    const role = app.model.role;
    const who = app.model.user.name || (role ? tr(...ROLE_TITLES[role]) : '');
    app.kvSet(APPROVALS_KEY, [...approvals(app), { id: newOpId(), command, who, at: Date.now() }]);
    clearFields('xp-amt');
    return app.toast(tr('المصروف أكبر من الحد — اتبعت للمالك يوافق', 'Above the limit — sent to the owner for approval'));
  }
  if (await app.submit(command, tr('المصروف اتسجّل', 'Expense recorded'))) clearFields('xp-amt');
}

function drop(app: App, id: string | undefined): void {
  app.kvSet(APPROVALS_KEY, approvals(app).filter((a) => a.id !== id));
}

// Only the owner decides; the stored command passes the gate like any other.
export async function approveGo(app: App, id: string | undefined): Promise<void> {
  const waiting = approvals(app).find((a) => a.id === id);
  if (!waiting || app.model.role !== 'admin') return;
  if (await app.submit(waiting.command, tr('اتوافق واتسجّل', 'Approved and recorded'))) drop(app, id);
}

export function approveNo(app: App, id: string | undefined): void {
  if (app.model.role !== 'admin') return;
  drop(app, id);
  app.toast(tr('اترفض', 'Declined'));
}

// What each step says in the editor, the buttons list and the question
// before a button posts.
import { SECTIONS } from '../../shell/section-table.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Step } from './store.ts';

export const ACCOUNTS: readonly (readonly [id: string, ar: string, en: string])[] = [
  ['CASH:main', 'الخزنة', 'Cash'],
  ['BANK', 'البنك', 'Bank'],
  ['WALLET', 'المحفظة', 'E-wallet'],
];

export const EXPENSE_KINDS: readonly (readonly [id: string, ar: string, en: string])[] = [
  ['rent', 'إيجار', 'Rent'],
  ['power', 'كهرباء', 'Electricity'],
  ['wages', 'أجور', 'Wages'],
  ['transport', 'نقل', 'Transport'],
  ['gifts', 'هدايا ودعاية', 'Gifts and promotion'],
  ['other', 'نثريات', 'Other'],
];

// Screens a step may open, in the order their words are tried.
export const STEP_SCREENS = ['sell', 'buy', 'reports', 'count', 'money', 'today', 'books', 'edge'] as const;

const named = (rows: typeof ACCOUNTS, id = ''): string => {
  const row = rows.find((r) => r[0] === id);
  return row ? tr(row[1], row[2]) : id;
};
export const accountName = (id?: string): string => named(ACCOUNTS, id);
export const expenseName = (id?: string): string => named(EXPENSE_KINDS, id);

const DOT = ' · ';
// A line of another direction stays whole inside the sentence around it.
const isolated = (text: string): string => `\u2068${text}\u2069`;
const amountText = (amount: Step['amount']): string => (amount && String(amount) !== '0' ? String(amount) : tr('؟', '?'));

export function stepText(step: Step): string {
  switch (step.k) {
    case 'sale': {
      const lines = (step.lines ?? []).map((l) => isolated(`${l.qty} ${l.name}${l.sku ? '' : ' ⚠️'}`)).join(DOT);
      return fill(tr('حط في الفاتورة: {lines}', 'Put in the invoice: {lines}'), { lines });
    }
    case 'expense':
      return fill(tr('مصروف {category} {amount} من {account}', 'Expense {category} {amount} from {account}'), {
        category: expenseName(step.category),
        amount: amountText(step.amount),
        account: accountName(step.from),
      });
    case 'transfer':
      return fill(tr('حوّل {amount} من {from} لـ {to}', 'Move {amount} from {from} to {to}'), {
        amount: amountText(step.amount),
        from: accountName(step.from),
        to: accountName(step.to),
      });
    case 'whatsapp':
      return fill(tr('واتساب: {text}', 'WhatsApp: {text}'), { text: (step.text ?? '').split('\n').join(DOT) });
    case 'goto': {
      const section = SECTIONS.get(step.view ?? '');
      return fill(tr('افتح شاشة {title}', 'Open {title}'), { title: section ? tr(...section.title) : (step.view ?? '') });
    }
    default:
      return fill(tr('ملاحظة: {text}', 'Note: {text}'), { text: step.text ?? '' });
  }
}

export const posts = (step: Step): boolean => step.k === 'expense' || step.k === 'transfer';

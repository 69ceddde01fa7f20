// The return of a whole invoice at the till, by the number on its receipt.
// What is refunded goes back the way the sale was paid: cash to the drawer,
// card and wallet to their accounts, credit off the customer's balance.
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App } from '../../model.ts';
import { callManager } from '../login/index.ts';
import { fill, tr } from '../../shell/lang.ts';
import { CARD, CASH, WALLET } from './pay.ts';
import type { Payment } from './pay.ts';

interface LineLeft {
  left: number;
}

interface JournalLine {
  account: string;
  debit: number;
}

// What the sale took by each method; a gift card's part comes back as cash,
// having no account a refund can go to.
export function refundsOf(event: SealedEvent, total: number, hasCustomer: boolean): Payment[] {
  const took = (account: string) =>
    ((event.lines as JournalLine[]) ?? []).filter((l) => l.account === account).reduce((sum, l) => sum + l.debit, 0);
  const byMethod: Payment[] = [
    { account: CARD, amount: took(CARD) },
    { account: WALLET, amount: took(WALLET) },
    { account: CASH, amount: took(CASH) + took('GIFT_CARDS') },
  ];
  let rest = total - (hasCustomer ? took('AR') : 0);
  const refunds: Payment[] = [];
  for (const part of byMethod) {
    const amount = Math.min(Math.max(rest, 0), part.amount);
    if (amount > 0) refunds.push({ account: part.account, amount });
    rest -= amount;
  }
  // Earlier part-returns change the mix; what is still owed goes to the drawer.
  if (rest > 0 && !hasCustomer) refunds.push({ account: CASH, amount: rest });
  return mergeByAccount(refunds);
}

function mergeByAccount(parts: Payment[]): Payment[] {
  const sums = new Map<string, number>();
  for (const p of parts) sums.set(p.account, (sums.get(p.account) ?? 0) + p.amount);
  return [...sums].map(([account, amount]) => ({ account, amount }));
}

function refuse(app: App, text: string): void {
  app.beep(false);
  app.toast(text, true);
}

export async function returnAll(app: App, sale: SealedEvent): Promise<void> {
  const answer = app.core.call('saleLines', { saleOpId: sale.opId });
  const left = answer.ok ? ((answer.value as LineLeft[] | null) ?? []) : [];
  const lines = left.map((l, index) => ({ index, qty: l.left })).filter((l) => l.qty > 0);
  if (!lines.length) return refuse(app, tr('اترجّعت قبل كده', 'Already returned'));
  const quote = app.core.call('returnQuote', { saleOpId: sale.opId, lines });
  if (!quote.ok) return refuse(app, quote.error.message);
  const total = (quote.value as { total: number }).total;
  const customer = (sale.meta as { sale?: { customerId?: string } } | undefined)?.sale?.customerId;
  await app.submit(
    { type: 'saleReturn', saleOpId: sale.opId, lines, refunds: refundsOf(sale, total, !!customer) },
    tr('المرتجع اتسجّل والبضاعة رجعت', 'Return recorded and stock restored'),
  );
}

export function saleNumbered(app: App, typed: string): SealedEvent | string {
  const digits = typed.replace(/\D/g, '');
  const answer = digits ? app.core.call('eventAt', { seq: Number(digits) }) : undefined;
  const event = answer?.ok ? (answer.value as SealedEvent | null) : null;
  if (!event || event.type !== 'sale') return tr('مفيش فاتورة بيع بالرقم ده', 'No sale with that number');
  const reversed = app.core.call('isReversed', { opId: event.opId });
  const lines = app.core.call('saleLines', { saleOpId: event.opId });
  const nothingLeft = lines.ok && ((lines.value as LineLeft[] | null) ?? []).every((l) => l.left === 0);
  if ((reversed.ok && reversed.value === true) || nothingLeft) return tr('اترجّعت قبل كده', 'Already returned');
  return event;
}

export const returnActions: ActionTable = {
  tillReturn(app) {
    const typed = prompt(tr('رقم الفاتورة اللي على الإيصال (#)', 'The invoice number on the receipt (#)'));
    if (typed === null) return;
    const sale = saleNumbered(app, typed);
    if (typeof sale === 'string') return refuse(app, sale);
    return callManager(app, {
      why: fill(tr('مرتجع فاتورة #{n} كلها', 'Return all of invoice #{n}'), { n: sale.seq }),
      run: (app) => returnAll(app, sale),
    });
  },
};

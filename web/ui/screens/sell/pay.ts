// Taking the money and recording the sale through the write gate, once:
// the open sale's pre-assigned opId goes with the command, so a second
// press, a reload or another device finishing it finds the sealed event.
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { newOpId } from '../../shell/ids.ts';
import { currencyCode } from '../../shell/settings.ts';
import { cancelSealedElsewhere, isSealed } from './open-sale.ts';
import type { SaleState } from './sale-state.ts';
import { giftAmount, giftBalance, saleCommand, totals } from './totals.ts';

export const CASH = 'CASH:main';
export const CARD = 'CARD';
export const WALLET = 'WALLET';

export interface Split {
  card: number;
  wallet: number;
  received?: number;
  rest: number;
  cashUsed: number;
  change: number;
  credit: number;
  bad: boolean;
}

export interface Payment {
  account: string;
  amount: number;
}

// The due amount: the total less what the gift card pays.
export function dueOf(app: App, sale: SaleState): { total: number; gift: number; due: number } {
  const { total } = totals(app, sale);
  const gift = giftAmount(app, sale, total);
  return { total, gift, due: total - gift };
}

export function splitOf(app: App, due: number): Split {
  const answer = app.core.call('paymentSplit', {
    due,
    card: field('pay-card'),
    wallet: field('pay-wallet'),
    received: field('pay-cash'),
    currency: currencyCode(app.model.settings),
  });
  return answer.ok ? (answer.value as Split) : { card: 0, wallet: 0, rest: due, cashUsed: 0, change: 0, credit: 0, bad: true };
}

const paid = (parts: Payment[]): Payment[] => parts.filter((p) => p.amount > 0);

export async function completeSale(app: App, payments: Payment[], change: number): Promise<void> {
  const sale = app.model.sale;
  if (sale.opId && isSealed(app, sale.opId))
    return cancelSealedElsewhere(
      app,
      tr('الفاتورة دي اتسجّلت خلاص من جهاز تاني، فاتلغت هنا واتكتبت في سجل الكهربا', 'This sale was already sealed on another device, so it was cancelled here and logged'),
    );
  sale.opId ??= newOpId();
  const { gift } = dueOf(app, sale);
  const command: Record<string, unknown> = { ...saleCommand(app, sale, true), opId: sale.opId, payments: paid(payments) };
  if (gift > 0) command.gift = { code: sale.gift, amount: gift };
  sale.completing = true;
  let event;
  try {
    event = await app.submit(command as Parameters<App['submit']>[0]);
  } finally {
    sale.completing = false;
  }
  if (!event) return;
  const left = gift > 0 ? { code: sale.gift, amount: gift, left: giftBalance(app, sale.gift) ?? 0 } : undefined;
  sale.receipt = { event, change, ...(left ? { gift: left } : {}) };
  sale.opId = undefined;
  sale.cart = [];
  sale.customer = '';
  sale.coupon = '';
  sale.gift = '';
  sale.quoteOpId = undefined;
  sale.payOpen = false;
  app.model.section = 'receipt';
  app.beep(true);
}

export const payActions: ActionTable = {
  payExact(app) {
    const sale = app.model.sale;
    if (!sale.cart.length) return;
    const { due } = dueOf(app, sale);
    return completeSale(app, [{ account: CASH, amount: due }], 0);
  },
  payOpen(app) {
    const sale = app.model.sale;
    if (!sale.cart.length) return;
    sale.payOpen = true;
    app.model.focus = { id: 'pay-cash', value: '' };
  },
  payClose(app) {
    app.model.sale.payOpen = false;
  },
  payQuick(app, el) {
    const input = document.getElementById('pay-cash') as HTMLInputElement | null;
    if (!input) return;
    const sale = app.model.sale;
    const amount = el.dataset.amount === 'due' ? dueOf(app, sale).due : Number(el.dataset.amount) * 10 ** app.money.currency().decimals;
    input.value = app.money.typed(amount);
  },
  // Every keystroke in the sheet redraws its summary.
  paySummary() {},
  payConfirm(app) {
    const sale = app.model.sale;
    if (!sale.cart.length) return;
    if (document.getElementById('pay-cust')) sale.customer = field('pay-cust').trim();
    const split = splitOf(app, dueOf(app, sale).due);
    if (split.bad) return app.refuse(tr('راجع المبالغ', 'Check the amounts'));
    if (split.credit > 0 && !sale.customer) return app.refuse(tr('فيه جزء آجل — اكتب اسم العميل', 'Part is on credit — enter the customer name'));
    return completeSale(
      app,
      [
        { account: CASH, amount: split.cashUsed },
        { account: CARD, amount: split.card },
        { account: WALLET, amount: split.wallet },
      ],
      split.change,
    );
  },
};

// An exchange being entered: what goes back from a sale and what is taken
// instead, and the two commands that record it together.
import type { App } from '../../model.ts';
import { shopStock } from '../../shell/products.ts';
import { newOpId } from '../../shell/ids.ts';
import { engineLines, factorOf, productOf } from '../sell/lines.ts';
import { OPEN_ITEM } from '../sell/sale-state.ts';
import type { CartLine } from '../sell/sale-state.ts';
import { totals } from '../sell/totals.ts';
import { emptySale } from '../sell/sale-state.ts';
import { CASH } from '../sell/pay.ts';

export interface Exchange {
  op: string;
  // Returned quantity typed, by the sale line's index.
  ret: Record<number, string>;
  add: CartLine[];
}

export interface SoldLine {
  sku: string;
  qty: number;
  left: number;
  unit?: string;
  name?: string;
}

export function soldLines(app: App, op: string): SoldLine[] {
  const answer = app.core.call('saleLines', { saleOpId: op });
  return answer.ok ? ((answer.value as SoldLine[] | null) ?? []) : [];
}

// The lines typed with a readable quantity above 0, in thousandths.
export function returnedLines(app: App, ex: Exchange): { index: number; qty: number }[] {
  return Object.entries(ex.ret)
    .map(([index, text]) => ({ index: Number(index), qty: app.money.parseQuantity(text) ?? 0 }))
    .filter((l) => l.qty > 0);
}

export type Returned = { ok: true; total: number } | { ok: false };

export function returnedValue(app: App, ex: Exchange): Returned {
  const lines = returnedLines(app, ex);
  if (!lines.length) return { ok: true, total: 0 };
  const answer = app.core.call('returnQuote', { saleOpId: ex.op, lines });
  return answer.ok ? { ok: true, total: (answer.value as { total: number }).total } : { ok: false };
}

export function newValue(app: App, ex: Exchange): number {
  return ex.add.length ? totals(app, { ...emptySale(), cart: ex.add }).total : 0;
}

// Whether the new goods need more than the shop holds before the return.
function short(app: App, add: CartLine[]): boolean {
  const need = new Map<string, number>();
  for (const l of add)
    if (l.sku !== OPEN_ITEM) need.set(l.sku, (need.get(l.sku) ?? 0) + l.qty * factorOf(productOf(app, l.sku), l.unit) * 1000);
  return [...need].some(([sku, qty]) => qty > shopStock(app, sku));
}

export function exchangeCommands(app: App, ex: Exchange, customer: string | undefined): Record<string, unknown>[] {
  const saleOpId = newOpId();
  const returnOpId = newOpId();
  const total = newValue(app, ex);
  const refund = returnedValue(app, ex);
  const sale: Record<string, unknown> = {
    type: 'sale',
    opId: saleOpId,
    loc: 'shop',
    taxRateBp: app.model.settings.taxBp,
    lines: engineLines(app, ex.add),
    payments: customer ? [] : [{ account: CASH, amount: total }],
  };
  if (customer) sale.customerId = customer;
  const back: Record<string, unknown> = {
    type: 'saleReturn',
    opId: returnOpId,
    saleOpId: ex.op,
    lines: returnedLines(app, ex),
    refunds: customer || !refund.ok ? [] : [{ account: CASH, amount: refund.total }],
  };
  if (short(app, ex.add)) return [back, { ...sale, exchangeOf: returnOpId }];
  return [sale, { ...back, exchangeFor: saleOpId }];
}

// A supplier's invoice being entered: kept as typed until it is recorded,
// priced line by line by the core's rounding, never with floats.
import type { App, Model } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';

export type PayWay = 'cash' | 'bank' | 'credit' | 'part';

export interface BuyRow {
  sku: string;
  // A pack id, or empty for single pieces.
  unit: string;
  qty: string;
  cost: string;
}

export interface Purchase {
  rows: BuyRow[];
  sup: string;
  ref: string;
  pay: PayWay;
  paid: string;
  refOk: boolean;
}

// Lost on reload, kept while the user looks at other pages.
const entered = new WeakMap<Model, Purchase>();

export const emptyPurchase = (): Purchase => ({ rows: [], sup: '', ref: '', pay: 'cash', paid: '', refOk: false });

export function purchaseOf(app: App): Purchase {
  let p = entered.get(app.model);
  if (!p) entered.set(app.model, (p = emptyPurchase()));
  return p;
}

export function clearPurchase(app: App): void {
  entered.set(app.model, emptyPurchase());
}

export const firstRow = (app: App): BuyRow | undefined => {
  const first = app.model.products[0];
  return first ? { sku: first.sku, unit: '', qty: '1', cost: '' } : undefined;
};

const mulDivRound = (app: App, a: number, b: number, c: number): number => {
  const answer = app.core.call('mulDivRound', { a, b, c });
  return answer.ok ? (answer.value as number) : 0;
};

export interface PricedRow {
  qty: number;
  cost: number;
  line: number;
}

// Nothing for a row whose quantity or cost cannot be read.
export function pricedRow(app: App, row: BuyRow): PricedRow | undefined {
  const qty = app.money.parseQuantity(row.qty);
  const cost = app.money.parse(row.cost.trim());
  if (qty === undefined || qty <= 0 || cost === undefined || cost < 0) return undefined;
  return { qty, cost, line: mulDivRound(app, cost, qty, 1000) };
}

export interface Totals {
  ready: boolean;
  net: number;
  tax: number;
  total: number;
}

export function purchaseTotals(app: App, p: Purchase): Totals {
  const priced = p.rows.map((r) => pricedRow(app, r));
  const taxBp = app.model.settings.taxBp;
  let net = 0;
  let tax = 0;
  for (const r of priced) {
    if (!r) continue;
    net += r.line;
    tax += mulDivRound(app, r.line, taxBp, 10000);
  }
  return { ready: p.rows.length > 0 && priced.every(Boolean), net, tax, total: net + tax };
}

// Whether the engine knows an earlier purchase with this number from this supplier.
export function refRepeated(app: App, p: Purchase): boolean {
  const ref = p.ref.trim();
  if (!ref) return false;
  const sup = p.sup.trim();
  const answer = app.core.call('supplierRefUsed', { ref, ...(sup ? { supplierId: sup } : {}) });
  return answer.ok && answer.value !== null && answer.value !== undefined;
}

// What is paid now: the whole invoice, nothing, or the typed part.
export function paidOf(app: App, p: Purchase, total: number): number | string {
  if (p.pay === 'credit') return 0;
  if (p.pay !== 'part') return total;
  const paid = p.paid.trim() ? app.money.parse(p.paid.trim()) : 0;
  if (paid === undefined || paid < 0 || paid > total) return tr('المدفوع أكبر من الإجمالي أو مش مفهوم', 'Paid is more than the total or not a number');
  return paid;
}

export function purchaseCommand(app: App, p: Purchase, paid: number): Record<string, unknown> & { type: string } {
  const sup = p.sup.trim();
  const ref = p.ref.trim();
  return {
    type: 'purchase',
    loc: 'shop',
    taxRateBp: app.model.settings.taxBp,
    ...(sup ? { supplierId: sup } : {}),
    ...(ref ? { supplierRef: ref } : {}),
    lines: p.rows.map((r) => {
      const priced = pricedRow(app, r)!;
      return { sku: r.sku, qty: priced.qty, unitCost: priced.cost, ...(r.unit ? { unit: r.unit } : {}) };
    }),
    payments: paid > 0 ? [{ account: p.pay === 'bank' ? 'BANK' : CASH, amount: paid }] : [],
  };
}

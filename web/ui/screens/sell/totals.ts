// The sale's money as the engine would record it: its preview of the sale,
// or, when it cannot make one, the plain sums line by line.
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { ask } from './asked.ts';
import { engineLines, pricedLines } from './lines.ts';
import type { SaleState } from './sale-state.ts';

export interface PreviewLine {
  sku: string;
  net: number;
  tax: number;
  offer?: { id: string; amount: number };
}

export interface Totals {
  net: number;
  tax: number;
  total: number;
  // What offers and the coupon took off.
  saved: number;
  coupon: number;
  // The preview's lines, in cart order; none without a preview.
  lines?: PreviewLine[];
  // Why the engine would refuse the sale's coupon now, when the basket
  // changed after it was taken (fell below its minimum, say).
  couponRefused?: string;
}

interface Preview {
  lines: PreviewLine[];
  net: number;
  tax: number;
  total: number;
  coupon?: number;
  couponRefused?: string;
}

// The command the sale would be, without its payments.
export function saleCommand(app: App, sale: SaleState, withCoupon: boolean): Record<string, unknown> {
  const command: Record<string, unknown> = {
    type: 'sale',
    loc: 'shop',
    taxRateBp: app.model.settings.taxBp,
    lines: engineLines(app, sale.cart),
  };
  if (sale.customer) command.customerId = sale.customer;
  if (withCoupon && sale.coupon) command.coupon = sale.coupon;
  if (sale.quoteOpId) command.quoteOpId = sale.quoteOpId;
  return command;
}

export function preview(app: App, sale: SaleState, withCoupon = true): Preview | undefined {
  const command = { ...saleCommand(app, sale, withCoupon), opId: 'preview', date: localDay() };
  const answer = ask(app, 'previewSale', { command });
  if (answer.ok) return answer.value as Preview;
  if (!withCoupon || !sale.coupon) return undefined;
  // Without the coupon the basket stands: the coupon is what is refused.
  const bare = preview(app, sale, false);
  return bare && { ...bare, couponRefused: answer.error.code };
}

export function totals(app: App, sale: SaleState): Totals {
  const p = sale.cart.length ? preview(app, sale) : undefined;
  if (p) {
    const offers = p.lines.reduce((sum, l) => sum + (l.offer?.amount ?? 0), 0);
    return { net: p.net, tax: p.tax, total: p.total, coupon: p.coupon ?? 0, saved: offers + (p.coupon ?? 0), lines: p.lines, ...(p.couponRefused ? { couponRefused: p.couponRefused } : {}) };
  }
  let net = 0;
  let tax = 0;
  for (const line of pricedLines(app, sale.cart)) {
    const lineNet = line.amount - line.discount;
    net += lineNet;
    tax += mulDivRound(app, lineNet, app.model.settings.taxBp, 10000);
  }
  return { net, tax, total: net + tax, coupon: 0, saved: 0 };
}

function mulDivRound(app: App, a: number, b: number, c: number): number {
  const answer = app.core.call('mulDivRound', { a, b, c });
  return answer.ok ? Number(answer.value) : Math.round((a * b) / c);
}

export function giftBalance(app: App, code: string): number | undefined {
  const answer = ask(app, 'giftBalance', { code });
  return answer.ok && typeof answer.value === 'number' ? answer.value : undefined;
}

// What the gift card pays of the total.
export function giftAmount(app: App, sale: SaleState, total: number): number {
  if (!sale.gift) return 0;
  return Math.min(giftBalance(app, sale.gift) ?? 0, total);
}

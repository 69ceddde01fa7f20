// What a cart line costs and what the engine is given for it: the core
// prices lines from the catalogue as sealed; the cache answers what the
// screen shows about packs and wholesale prices.
import type { App, ProductRow } from '../../model.ts';
import { ask } from './asked.ts';
import { OPEN_ITEM } from './sale-state.ts';
import type { CartLine } from './sale-state.ts';

export interface Pack {
  id: string;
  name: string;
  factor: number;
  price: number;
  wholesale?: number;
  barcodes?: string[];
}

// A catalogue product with the members the till reads.
export interface TillProduct extends ProductRow {
  wholesale?: number;
  units?: Pack[];
  category?: string;
  reorderAt?: number;
}

// A line sent to the engine's sale or preview.
export interface EngineLine {
  sku: string;
  qty: number;
  unitPrice: number;
  discount: number;
  unit?: string;
  name?: string;
}

export function productOf(app: App, sku: string): TillProduct | undefined {
  return app.model.productIndex.get(sku) as TillProduct | undefined;
}

export function packOf(product: TillProduct | undefined, unit: string | undefined): Pack | undefined {
  return unit ? product?.units?.find((p) => p.id === unit) : undefined;
}

// How many base units one of the line's units holds.
export function factorOf(product: TillProduct | undefined, unit: string | undefined): number {
  return packOf(product, unit)?.factor ?? 1;
}

export function wholesalePrice(product: TillProduct | undefined, unit: string | undefined): number | undefined {
  return unit ? packOf(product, unit)?.wholesale : product?.wholesale;
}

// A cart line priced by the core, with its amount before the discount.
export interface PricedLine extends EngineLine {
  amount: number;
}

// What the core is handed of a cart line: the quantity in thousandths.
function cartForCore(cart: CartLine[]): unknown[] {
  return cart.map((l) => ({ ...l, qty: Math.round(l.qty * 1000) }));
}

// The cart priced by the core's till rules, line for line; a line it
// cannot price (its product or pack gone) is priced at nothing.
export function pricedLines(app: App, cart: CartLine[]): PricedLine[] {
  const whole = ask(app, 'tillLines', { cart: cartForCore(cart) });
  if (whole.ok) return whole.value as PricedLine[];
  return cart.map((line) => {
    const one = app.core.call('tillLines', { cart: cartForCore([line]) });
    return one.ok ? (one.value as PricedLine[])[0] : { sku: line.sku, qty: Math.round(line.qty * 1000), unitPrice: 0, discount: 0, amount: 0 };
  });
}

export function engineLines(app: App, cart: CartLine[]): EngineLine[] {
  return pricedLines(app, cart).map(({ amount: _, ...line }) => line);
}

// The cart's quantity of a product in base units.
export function baseUnitsInCart(app: App, cart: CartLine[], sku: string): number {
  const product = productOf(app, sku);
  return cart.filter((l) => l.sku === sku).reduce((sum, l) => sum + l.qty * factorOf(product, l.unit), 0);
}

export function lineName(app: App, line: CartLine): string {
  if (line.sku === OPEN_ITEM) return line.name || '';
  return productOf(app, line.sku)?.name ?? line.name ?? line.sku;
}

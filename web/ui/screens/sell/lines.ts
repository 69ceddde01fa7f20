// What a cart line costs and what the engine is given for it. Prices come
// from the product cache (the catalogue as sealed), never from the screen.
import type { App, ProductRow } from '../../model.ts';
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

export function unitPrice(app: App, line: CartLine): number {
  if (line.q) return line.q.unitPrice;
  if (line.sku === OPEN_ITEM) return line.price ?? 0;
  const product = productOf(app, line.sku);
  const pack = packOf(product, line.unit);
  const wholesale = line.ws ? wholesalePrice(product, line.unit) : undefined;
  return wholesale ?? pack?.price ?? product?.price ?? 0;
}

// Before the line's discount.
export function lineAmount(app: App, line: CartLine): number {
  return Math.round(unitPrice(app, line) * line.qty);
}

export function engineLines(app: App, cart: CartLine[]): EngineLine[] {
  return cart.map((line) => {
    const price = unitPrice(app, line);
    const out: EngineLine = {
      sku: line.sku,
      qty: Math.round(line.qty * 1000),
      unitPrice: price,
      discount: line.q ? line.q.discount : Math.floor((price * line.qty * line.disc) / 100),
    };
    if (line.unit) out.unit = line.unit;
    if (line.name) out.name = line.name;
    return out;
  });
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

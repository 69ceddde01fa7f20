// The product cache: the catalogue as screens read it, and the stock at the
// shop. Rebuilt at start and after an event that touched a product, never
// per draw; stock follows the moves of every event written here.
import type { SealedEvent } from '../../core/calls.ts';
import type { App, ProductRow } from '../model.ts';

const PRODUCT_EVENTS: ReadonlySet<string> = new Set(['productUpsert', 'priceChange']);
export const SHOP = 'shop';

function touchesProducts(type: string): boolean {
  return PRODUCT_EVENTS.has(type);
}

interface CatalogueProduct {
  sku: string;
  name: string;
  price: number;
  barcodes?: string[];
  expiry?: string;
  origin?: string;
  official?: number;
  [field: string]: unknown;
}

const rowOf = (p: CatalogueProduct): ProductRow => ({
  ...p,
  barcode: p.barcodes?.[0] ?? '',
  expiry: p.expiry ?? '',
  origin: p.origin ?? '',
  official: p.official ?? p.price,
});

export function refreshProducts(app: App): void {
  const answer = app.core.call('catalog', {});
  const list = answer.ok ? (answer.value as CatalogueProduct[]) : [];
  const m = app.model;
  m.products = list.map(rowOf);
  m.productIndex = new Map(m.products.map((p) => [p.sku, p]));
  m.shopStock = undefined;
}

// Products the events changed, each read again in its place: a shop of
// 20,000 products must not rebuild its whole catalogue for one price. A new
// product (its place in the catalogue unknown here) rebuilds it all.
function refreshChanged(app: App, events: SealedEvent[]): void {
  const m = app.model;
  const changed = new Map<string, ProductRow>();
  for (const e of events) {
    const sku = (e.meta as { product?: { sku?: unknown } } | undefined)?.product?.sku;
    const answer = typeof sku === 'string' && m.productIndex.has(sku) ? app.core.call('product', { sku }) : undefined;
    if (!answer?.ok || !answer.value) return refreshProducts(app);
    changed.set(sku as string, rowOf(answer.value as CatalogueProduct));
  }
  // A new array, so what was worked out from the old one (folded names) is worked out again.
  m.products = m.products.map((p) => changed.get(p.sku) ?? p);
  for (const row of changed.values()) m.productIndex.set(row.sku, row);
}

const categoriesOf = new WeakMap<ProductRow[], string[]>();

// The categories present in the catalogue, in its order; worked out once
// per catalogue, since the till draws its chips at every keystroke.
export function catalogueCategories(app: App): string[] {
  const products = app.model.products;
  let found = categoriesOf.get(products);
  if (!found) {
    found = [...new Set(products.map((p) => p.category).filter((c): c is string => typeof c === 'string' && c !== ''))];
    categoriesOf.set(products, found);
  }
  return found;
}

interface Move {
  sku: string;
  loc: string;
  qty: number;
}

// Thousandths of the base unit at the shop.
export function shopStock(app: App, sku: string): number {
  const m = app.model;
  if (!m.shopStock) {
    const answer = app.core.call('stockList', {});
    const lines = answer.ok ? (answer.value as Move[]) : [];
    m.shopStock = new Map(lines.filter((l) => l.loc === SHOP).map((l) => [l.sku, l.qty]));
  }
  return m.shopStock.get(sku) ?? 0;
}

// The engine's own record of a product, for an edit to start from: the
// catalogue cache's row carries fields shaped for screens.
export function storedProduct<T = Record<string, unknown>>(app: App, sku: string): T | undefined {
  const answer = sku ? app.core.call('product', { sku }) : undefined;
  return answer?.ok && answer.value ? (answer.value as T) : undefined;
}

// After events joined the log: the catalogue again when one changed a
// product, else only their stock moves (a sale must not rebuild the catalogue).
export function followEvents(app: App, events: SealedEvent[]): void {
  const touching = events.filter((e) => touchesProducts(e.type));
  if (touching.length > 0) refreshChanged(app, touching);
  noteMoves(app, events);
}

function noteMoves(app: App, events: SealedEvent[]): void {
  const stock = app.model.shopStock;
  if (!stock) return;
  for (const event of events)
    for (const move of (event.moves as Move[] | undefined) ?? [])
      if (move.loc === SHOP) stock.set(move.sku, (stock.get(move.sku) ?? 0) + move.qty);
}

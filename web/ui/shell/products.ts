// The product cache: the catalogue as screens read it. Rebuilt at start and
// after an event that touched a product, never per draw.
import type { App, ProductRow } from '../model.ts';

const PRODUCT_EVENTS: ReadonlySet<string> = new Set(['productUpsert', 'priceChange']);

export function touchesProducts(type: string): boolean {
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

export function refreshProducts(app: App): void {
  const answer = app.core.call('catalog', {});
  const list = answer.ok ? (answer.value as CatalogueProduct[]) : [];
  app.model.products = list.map(
    (p): ProductRow => ({
      ...p,
      barcode: p.barcodes?.[0] ?? '',
      expiry: p.expiry ?? '',
      origin: p.origin ?? '',
      official: p.official ?? p.price,
    }),
  );
}

// Putting products into the open sale: by a scanned or typed code, by a
// tile, or as a quick item. Every refusal beeps low and says why.
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { shopStock } from '../../shell/products.ts';
import { findByName } from './search.ts';
import { baseUnitsInCart, factorOf, productOf, wholesalePrice } from './lines.ts';
import type { TillProduct } from './lines.ts';
import { OPEN_ITEM } from './sale-state.ts';

export const NOT_ENOUGH_STOCK = () => tr('الكمية مش موجودة في المخزن', 'Not enough stock');

// Whether `extra` more base units of the product fit the stock at the shop.
export function stockAllows(app: App, sku: string, extra: number): boolean {
  return (baseUnitsInCart(app, app.model.sale.cart, sku) + extra) * 1000 <= shopStock(app, sku);
}

export function isExpired(product: TillProduct, today = localDay()): boolean {
  return !!product.expiry && product.expiry < today;
}

export function addProduct(app: App, sku: string, unit?: string): boolean {
  const product = productOf(app, sku);
  if (!product) return false;
  if (isExpired(product)) {
    app.refuse(tr('الصنف ده منتهي الصلاحية', 'This product is expired'));
    return false;
  }
  if (!stockAllows(app, sku, factorOf(product, unit))) {
    app.refuse(NOT_ENOUGH_STOCK());
    return false;
  }
  const sale = app.model.sale;
  const same = sale.cart.find((l) => l.sku === sku && l.unit === unit && !l.q);
  if (same) same.qty += 1;
  else {
    const ws = isWholesaleCustomer(app, sale.customer) && wholesalePrice(product, unit) !== undefined;
    sale.cart.push({ sku, ...(unit ? { unit } : {}), qty: 1, disc: 0, ws });
  }
  sale.flash = flashKey(sku, unit);
  app.beep(true);
  return true;
}

export const flashKey = (sku: string, unit?: string): string => `${sku}|${unit ?? ''}`;

interface Found {
  product: { sku: string };
  unit?: string | { id: string };
}

// The scan box on Enter, the camera, a phone scanner and typed sentences.
export function addByCode(app: App, typed: string): boolean {
  const code = typed.trim();
  if (!code) return false;
  const answer = app.core.call('lookup', { code });
  const found = answer.ok ? (answer.value as Found | null) : null;
  if (found) {
    const unit = typeof found.unit === 'object' ? found.unit.id : found.unit;
    return addProduct(app, found.product.sku, unit);
  }
  const [byName] = findByName(app, code, 1);
  if (byName && app.fold(code)) return addProduct(app, byName.sku);
  app.refuse(tr('صنف مش معروف', 'Unknown product'));
  return false;
}

export function addQuickItem(app: App, priceText: string, name: string): boolean {
  const price = app.money.parse(priceText);
  if (!price) {
    app.refuse(tr('اكتب السعر', 'Enter the price'));
    return false;
  }
  app.model.sale.cart.push({ sku: OPEN_ITEM, qty: 1, disc: 0, ws: false, price, ...(name.trim() ? { name: name.trim() } : {}) });
  app.beep(true);
  return true;
}

export function isWholesaleCustomer(app: App, customer: string): boolean {
  if (!customer) return false;
  const answer = app.core.call('customer', { id: customer });
  return answer.ok && (answer.value as { wholesale?: boolean } | null)?.wholesale === true;
}

// A product's information sheet, opened from its tile.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { shopStock } from '../../shell/products.ts';
import { stockCost } from '../products/stock-cost.ts';
import { addProduct } from './add.ts';
import { productOf } from './lines.ts';
import { expiryMark } from './tiles.ts';

function row(label: string, value: string | TemplateResult, cls = ''): TemplateResult {
  return html`<div class="trow"><span>${label}</span><span class="num ${cls}">${value}</span></div>`;
}

function managerBox(app: App, sku: string, price: number, official: number): TemplateResult {
  const stock = stockCost(app, sku);
  const cost = stock.cost;
  const margin = price - cost;
  const percent = price ? Math.round((margin * 100) / price) : 0;
  const fmt = (n: number) => app.money.format(n);
  return html`<div class="card pad inner"><span class="tag">${tr('للمدير فقط', 'Manager only')}</span>
    ${row(tr('السعر الرسمي', 'Official price'), fmt(official))}
    ${row(tr('متوسط التكلفة', 'Average cost'), fmt(cost))}
    ${row(tr('هامش الربح', 'Profit margin'), `${fmt(margin)} (${percent}%)`, price < cost ? 'neg' : '')}
    ${row(tr('قيمة المخزون', 'Stock value'), fmt(stock.value))}
  </div>`;
}

export function infoSheet(app: App): TemplateResult | typeof nothing {
  const sku = app.model.local.info as string | undefined;
  const product = sku ? productOf(app, sku) : undefined;
  if (!product) return nothing;
  const mark = expiryMark(product, localDay());
  const expiry = product.expiry
    ? `${product.expiry}${mark === 'expired' ? ` — ${tr('منتهي', 'expired')}` : mark === 'soon' ? ` — ${tr('قرّب يخلص', 'expiring soon')}` : ''}`
    : '—';
  return html`<div class="sheet" data-a="closeInfo">
    <div class="sheet-panel" role="dialog" aria-label=${product.name}>
      <h2>${product.name}</h2>
      <p class="num">${product.barcode}</p>
      ${row(tr('سعر البيع', 'Sale price'), app.money.format(product.price))}
      ${row(tr('تاريخ الصلاحية', 'Expiry date'), expiry)}
      ${row(tr('بلد المنشأ', 'Country of origin'), product.origin || '—')}
      ${row(tr('المتاح', 'In stock'), (shopStock(app, product.sku) / 1000).toLocaleString('en-US'))}
      ${app.model.role === 'admin' ? managerBox(app, product.sku, product.price, product.official) : nothing}
      <div class="row"><button class="btn" data-a="addInfo" data-sku=${product.sku}>${tr('أضف للفاتورة', 'Add to invoice')}</button></div>
    </div>
  </div>`;
}

export const infoActions: ActionTable = {
  info(app, el) {
    app.model.local.info = el.dataset.sku;
  },
  closeInfo(app) {
    app.model.local.info = undefined;
  },
  addInfo(app, el) {
    app.model.local.info = undefined;
    if (el.dataset.sku) addProduct(app, el.dataset.sku);
    app.model.section = 'sell';
  },
};

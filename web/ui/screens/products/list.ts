// The product list: a slice of the catalogue at a time, narrowed by a typed
// word, with each product's cost and margin as the engine's stock gives them.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { productAvatar } from '../../shell/avatar.ts';
import { icon } from '../../shell/icons.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { TillProduct } from '../sell/lines.ts';
import { findByName } from '../sell/search.ts';
import { expiryMark } from '../sell/tiles.ts';
import { packText } from './form-view.ts';
import { stockCost } from './stock-cost.ts';

// Rows drawn at once: a grocery holds thousands of products.
export const SLICE = 50;

const shown = (app: App): number => Number(app.model.local.productSlice ?? SLICE);
const query = (app: App): string => String(app.model.local.productQuery ?? '');

function productRow(app: App, p: TillProduct, today: string): TemplateResult {
  const { qty, cost } = stockCost(app, p.sku);
  const margin = p.price - cost;
  const money = (n: number) => app.money.format(n);
  return html`<tr class=${expiryMark(p, today)} data-testid="product-row" data-sku=${p.sku}>
    <td><span class="named">${productAvatar(app, p)}<span><b>${p.name}</b>${p.category ? ` · ${p.category}` : ''}</span></span></td>
    <td class="num" dir="ltr">${p.barcode || '—'}</td>
    <td>${p.units?.length ? p.units.map((u) => html`<div>${packText(app, u)}</div>`) : '—'}</td>
    <td class="num">${money(p.price)}</td>
    <td class="num">${p.wholesale === undefined ? '—' : money(p.wholesale)}</td>
    <td class="num" data-testid="cost">${money(cost)}</td>
    <td class="num ${margin < 0 ? 'neg' : ''}" data-testid="margin">${money(margin)}</td>
    <td class="num" data-testid="stock">${(qty / 1000).toLocaleString('en-US')}</td>
    <td><div class="row nowrap">
      <button class="btn2" data-a="editProduct" data-sku=${p.sku}>${tr('عدّل', 'Edit')}</button>
      <button class="btn2" data-a="labels" data-sku=${p.sku} aria-label=${tr('ملصقات', 'Labels')} title=${tr('ملصقات', 'Labels')}>${icon('scan', 18)}</button>
    </div></td>
  </tr>`;
}

// The products the typed word finds, as many as are drawn.
export function shownProducts(app: App): TillProduct[] {
  return findByName(app, query(app), shown(app)) as TillProduct[];
}

export function productList(app: App): TemplateResult {
  const all = app.model.products.length;
  const limit = shown(app);
  // One more than drawn tells whether there are more.
  const found = findByName(app, query(app), limit + 1) as TillProduct[];
  const today = localDay();
  return html`<section class="card pad" data-testid="product-list">
    <h3>${tr('الأصناف', 'Products')} <span class="tag">${all}</span></h3>
    <input id="p-find" type="search" data-input="productFind" autocomplete="off" .value=${query(app)}
      placeholder=${tr('دوّر باسم الصنف', 'Search by product name')} aria-label=${tr('دوّر باسم الصنف', 'Search by product name')} />
    ${found.length ? nothing : html`<p class="hint" data-testid="no-products">${all
      ? tr('مفيش صنف بالاسم ده', 'No product by that name')
      : tr('مفيش أصناف لسه — ضيف أول صنف من فوق', 'No products yet — add the first one above')}</p>`}
    <div class="tablewrap figures" ?hidden=${!found.length}><table>
      <thead><tr>
        <th>${tr('الصنف', 'Product')}</th><th>${tr('الباركود', 'Barcode')}</th><th>${tr('الوحدات', 'Packs')}</th>
        <th class="num">${tr('البيع', 'Sale')}</th><th class="num">${tr('الجملة', 'Wholesale')}</th><th class="num">${tr('التكلفة', 'Cost')}</th>
        <th class="num">${tr('الهامش', 'Margin')}</th><th class="num">${tr('المتاح', 'Stock')}</th><th></th>
      </tr></thead>
      <tbody>${found.slice(0, limit).map((p) => productRow(app, p, today))}</tbody>
    </table></div>
    ${found.length > limit
      ? html`<div class="row"><span class="hint">${fill(tr('ظاهر {n} — اكتب جزء من الاسم عشان تلاقي أسرع', 'Showing {n} — type part of a name to find faster'), { n: limit })}</span>
          <button class="btn2" data-a="productMore">${tr('اعرض أكتر', 'Show more')}</button></div>`
      : nothing}
  </section>`;
}

export const listActions: ActionTable = {
  productFind(app, el) {
    app.model.local.productQuery = (el as HTMLInputElement).value;
    app.model.local.productSlice = SLICE;
  },
  productMore(app) {
    app.model.local.productSlice = shown(app) + SLICE;
  },
};

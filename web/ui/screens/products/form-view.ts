// The product form: new product, or the one being edited. Fields keep what
// is typed across draws; a new key (another product, or after a save)
// makes fresh fields filled from the product.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { keyed } from 'lit-html/directives/keyed.js';
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Pack, TillProduct } from '../sell/lines.ts';
import { editState } from './edit-state.ts';

// A price in the field as typed: no grouping commas.
const plain = (app: App, minor: number | undefined): string => (minor === undefined ? '' : app.money.typed(minor));

export function packText(app: App, p: Pack): string {
  return `${p.name} ×${p.factor} = ${app.money.format(p.price)}`;
}

function packChips(app: App, packs: Pack[]): TemplateResult | typeof nothing {
  if (!packs.length) return nothing;
  return html`<div class="row chips" data-testid="pack-chips">
    ${packs.map((p) => html`<span class="pill">${packText(app, p)}
      <button class="btn2 mini" data-a="unitDrop" data-id=${p.id} aria-label=${tr('شيلها', 'Remove')} title=${tr('شيلها', 'Remove')}>✕</button></span>`)}
  </div>`;
}

function fields(app: App, p: TillProduct | undefined): TemplateResult {
  const reorder = p?.reorderAt === undefined ? '' : String(p.reorderAt / 1000);
  const codes = ((p?.barcodes as string[] | undefined) ?? []).join(' ');
  const text = (v: unknown) => (typeof v === 'string' ? v : '');
  return html`<div class="form-grid">
      <label>${tr('الاسم', 'Name')}<input id="p-name" autocomplete="off" value=${p?.name ?? ''} /></label>
      <label>${tr('الباركود', 'Barcode')}<input id="p-code" dir="ltr" autocomplete="off" value=${codes} /></label>
      <label>${tr('سعر البيع (قطاعي)', 'Sale price (retail)')}<input id="p-price" inputmode="decimal" value=${plain(app, p?.price)} /></label>
      <label>${tr('سعر الجملة (اختياري)', 'Wholesale price (optional)')}<input id="p-whole" inputmode="decimal" value=${plain(app, p?.wholesale)} /></label>
    </div>
    <p class="hint">${tr('أكتر من باركود لنفس الصنف؟ افصل بينهم بمسافة', 'More than one barcode for the product? Put a space between them')}</p>
    <div class="row"><button class="btn2" data-a="genCode" title=${tr('للصنف اللي ملوش باركود', 'For products without a barcode')}>${tr('ولّد كود داخلي', 'Make internal code')}</button>
      <span class="hint">${tr('للصنف اللي ملوش باركود', 'For products without a barcode')}</span></div>
    <details ?open=${p !== undefined}>
      <summary>${tr('تفاصيل أكتر', 'More details')}</summary>
      <div class="form-grid">
        <label>${tr('التصنيف', 'Category')}<input id="p-cat" value=${text(p?.category)} /></label>
        <label>${tr('حد إعادة الطلب (بالقطعة)', 'Reorder at (pieces)')}<input id="p-reorder" inputmode="numeric" value=${reorder} /></label>
        <label>${tr('تاريخ الصلاحية', 'Expiry date')}<input id="p-expiry" type="date" value=${p?.expiry ?? ''} /></label>
        <label>${tr('بلد المنشأ', 'Country of origin')}<input id="p-origin" value=${p?.origin ?? ''} /></label>
        <label>${tr('السعر الرسمي', 'Official price')}<input id="p-official" inputmode="decimal" value=${p ? plain(app, p.official) : ''} /></label>
        <label>${tr('ملاحظة', 'Note')}<input id="p-note" value=${text(p?.note)} /></label>
      </div>
      <h4>${tr('وحدة أكبر (كرتونة · علبة …) — اختياري', 'A bigger pack (carton · box …) — optional')}</h4>
      <div class="form-grid">
        <label>${tr('اسمها', 'Name')}<input id="u-name" /></label>
        <label>${tr('فيها كام قطعة', 'Pieces inside')}<input id="u-factor" inputmode="numeric" /></label>
        <label>${tr('باركود الوحدة', 'Pack barcode')}<input id="u-code" dir="ltr" /></label>
        <label>${tr('سعرها قطاعي', 'Retail price')}<input id="u-price" inputmode="decimal" /></label>
        <label>${tr('سعرها جملة', 'Wholesale price')}<input id="u-whole" inputmode="decimal" /></label>
      </div>
      <div class="row"><button class="btn2" data-a="unitKeep">${tr('احفظ الوحدة وضيف وحدة تانية', 'Keep this pack and add another')}</button></div>
    </details>`;
}

export function productForm(app: App): TemplateResult {
  const edit = editState(app);
  const editing = edit.sku ? (app.model.productIndex.get(edit.sku) as TillProduct | undefined) : undefined;
  const title = editing ? fill(tr('تعديل: {name}', 'Editing: {name}'), { name: editing.name }) : tr('صنف جديد', 'New product');
  return html`<section class="card pad" data-testid="product-form">
    <h3>${title}</h3>
    ${keyed(`${edit.sku ?? ''}:${edit.generation}`, fields(app, editing))}
    ${packChips(app, edit.packs)}
    <div class="row">
      <button class="btn" data-a="addProduct">${editing ? tr('احفظ التعديل', 'Save changes') : tr('أضف الصنف', 'Add product')}</button>
      ${editing ? html`<button class="btn2" data-a="editCancel">${tr('إلغاء التعديل', 'Cancel editing')}</button>` : nothing}
    </div>
  </section>`;
}

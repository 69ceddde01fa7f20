// A purchase request: one item, its quantity and expected cost.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';

export function requestForm(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="request-form">
    <h2>${tr('طلب شراء', 'Purchase request')}</h2>
    <label>${tr('الصنف', 'Item')}<select id="rq-sku">${app.model.products.map((p) => html`<option value=${p.sku}>${p.name}</option>`)}</select></label>
    <label>${tr('الكمية', 'Qty')}<input id="rq-qty" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <label>${tr('السعر المتوقع للوحدة', 'Expected unit cost')}<input id="rq-cost" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <label>${tr('السبب', 'Reason')}<input id="rq-reason" autocomplete="off" /></label>
    <button class="btn" data-a="rqGo">${tr('ابعت الطلب', 'Send the request')}</button>
  </section>`;
}

export async function sendRequest(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const qty = app.money.parseQuantity(field('rq-qty').trim());
  if (qty === undefined || qty <= 0) return app.refuse(tr('اكتب الكمية', 'Enter the qty'));
  const unitCost = app.money.parse(field('rq-cost').trim()) ?? 0;
  const reason = field('rq-reason').trim();
  const request = { id: newOpId(), loc: 'shop', lines: [{ sku: field('rq-sku'), qty, unitCost }], ...(reason ? { reason } : {}) };
  if (await app.submit({ type: 'purchaseRequest', request }, tr('الطلب اتبعت', 'Request sent'))) clearFields('rq-qty', 'rq-cost', 'rq-reason');
}

// A delivery attached to a recorded sale: where it goes, who takes it and
// what the customer pays for the trip.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';
import { deliveries, driversOf, salesWithoutDelivery } from './deliveries.ts';

// The drawer's name reads left to right inside the Arabic sentence.
function drawerHint(): TemplateResult | string {
  const account = 'CASH:driver-الاسم';
  const text = tr(
    'التحصيل عند الاستلام بيدخل درج المندوب لوحده (CASH:driver-الاسم)، وآخر اليوم بتحوّله للدرج الرئيسي من «الفلوس» فتعرف كل مندوب معاه كام',
    'Cash on delivery lands in the driver’s own drawer; at the end of the day transfer it to the main drawer from Money, so you know what each driver holds',
  );
  const at = text.indexOf(account);
  return at < 0 ? text : html`${text.slice(0, at)}<bdi dir="ltr">${account}</bdi>${text.slice(at + account.length)}`;
}

export function newDeliveryCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="new-delivery">
    <h2>${tr('طلب دليفري', 'New delivery')}</h2>
    <div class="form-grid">
      <label>${tr('الفاتورة', 'Invoice')}<select id="dl-sale">
        <option value="">${tr('— اختار الفاتورة —', '— Pick the invoice —')}</option>
        ${salesWithoutDelivery(app).map((s) => html`<option value=${s.opId}>#${s.seq} · ${s.date} · ${app.money.format(s.amount)}</option>`)}
      </select></label>
      <label>${tr('العنوان', 'Address')}<input id="dl-addr" autocomplete="off" /></label>
      <label>${tr('موبايل العميل', 'Customer mobile')}<input id="dl-phone" inputmode="tel" dir="ltr" autocomplete="off" /></label>
      <label>${tr('المندوب', 'Driver')}<input id="dl-driver" list="dl-drivers" autocomplete="off" /></label>
      <label>${tr('رسوم التوصيل', 'Delivery fee')}<input id="dl-fee" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    </div>
    <datalist id="dl-drivers">${driversOf(deliveries(app)).map((d) => html`<option value=${d}></option>`)}</datalist>
    <div class="row"><button class="btn" data-a="dlGo">${tr('سجّل الطلب', 'Record the delivery')}</button></div>
    <p class="hint">${drawerHint()}</p>
  </section>`;
}

async function recordDelivery(app: App): Promise<void> {
  const saleOpId = field('dl-sale');
  if (!saleOpId) return app.refuse(tr('مفيش فاتورة', 'No invoice'));
  const address = field('dl-addr').trim();
  if (!address) return app.refuse(tr('اكتب العنوان', 'Enter the address'));
  const phone = field('dl-phone').trim();
  const driver = field('dl-driver').trim();
  const feeText = field('dl-fee').trim();
  const delivery = {
    id: newOpId(),
    saleOpId,
    address,
    ...(phone ? { phone } : {}),
    ...(driver ? { driver } : {}),
    ...(feeText ? { fee: app.money.parse(feeText) ?? 0 } : {}),
  };
  if (await app.submit({ type: 'deliveryOrder', delivery }, tr('الطلب اتسجّل', 'Delivery recorded'))) clearFields('dl-sale', 'dl-addr', 'dl-phone', 'dl-driver', 'dl-fee');
}

export const newDeliveryActions: ActionTable = { dlGo: recordDelivery };

// The purchase page: a supplier's invoice typed or scanned as it is
// unpacked, priced as it goes, and how it was paid.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { productOf } from '../sell/lines.ts';
import { SCAN_BOX, buyActions } from './actions.ts';
import { riseWarning } from './price-watch.ts';
import type { BuyRow, PayWay, Purchase } from './purchase.ts';
import { pricedRow, purchaseOf, purchaseTotals, refRepeated } from './purchase.ts';

const PAY_WAYS: readonly (readonly [PayWay, string, string])[] = [
  ['cash', 'كله كاش', 'All cash'],
  ['bank', 'كله من البنك', 'All from bank'],
  ['credit', 'كله آجل', 'All on credit'],
  ['part', 'جزء كاش والباقي آجل', 'Part cash, rest on credit'],
];

function suppliers(app: App): string[] {
  const answer = app.core.call('payables', {});
  return answer.ok ? (answer.value as { id: string }[]).map((s) => s.id) : [];
}

function rowView(app: App, row: BuyRow, i: number): TemplateResult {
  const packs = productOf(app, row.sku)?.units ?? [];
  const priced = pricedRow(app, row);
  const cost = app.money.parse(row.cost.trim());
  return html`<tr data-testid="buy-row">
    <td><select id=${`buy-sku-${i}`} data-a="buyRow" data-i=${i} data-f="sku" aria-label=${tr('الصنف', 'Product')}>
      ${app.model.products.map((p) => html`<option value=${p.sku} ?selected=${p.sku === row.sku}>${p.name}</option>`)}
    </select></td>
    <td><select id=${`buy-unit-${i}`} data-a="buyRow" data-i=${i} data-f="unit" aria-label=${tr('الوحدة', 'Pack')}>
      <option value="" ?selected=${!row.unit}>${tr('قطعة', 'piece')}</option>
      ${packs.map((u) => html`<option value=${u.id} ?selected=${u.id === row.unit}>${u.name} (${u.factor})</option>`)}
    </select></td>
    <td><input id=${`buy-qty-${i}`} class="qty" inputmode="decimal" dir="ltr" data-input="buyRow" data-i=${i} data-f="qty" .value=${row.qty} placeholder=${tr('الكمية', 'Qty')} aria-label=${tr('الكمية', 'Qty')} /></td>
    <td><input id=${`buy-cost-${i}`} class="qty" inputmode="decimal" dir="ltr" data-input="buyRow" data-i=${i} data-f="cost" .value=${row.cost} placeholder=${tr('تكلفة الوحدة', 'Unit cost')} aria-label=${tr('تكلفة الوحدة', 'Unit cost')} />
      ${riseWarning(app, row, cost)}</td>
    <td class="num" data-testid="buy-line">${priced ? app.money.format(priced.line) : ''}</td>
    <td><button class="btn2 sq" data-a="buyDel" data-i=${i} aria-label=${tr('امسح', 'Remove')}>✕</button></td>
  </tr>`;
}

function paymentBlock(p: Purchase): TemplateResult {
  return html`<h3>${tr('الدفع', 'Payment')}</h3>
    <div class="choices" role="radiogroup">
      ${PAY_WAYS.map(([way, ar, en]) => html`<button class="btn2" role="radio" aria-checked=${p.pay === way ? 'true' : 'false'} data-a="buyPay" data-pay=${way}>${tr(ar, en)}</button>`)}
    </div>
    ${p.pay === 'part'
      ? html`<label for="buy-paid">${tr('المدفوع كاش', 'Paid in cash')}</label>
          <input id="buy-paid" inputmode="decimal" dir="ltr" data-input="buyField" data-f="paid" .value=${p.paid} />`
      : nothing}`;
}

function buyPage(app: App): TemplateResult {
  const p = purchaseOf(app);
  const t = purchaseTotals(app, p);
  const repeated = refRepeated(app, p);
  const fmt = (n: number) => app.money.cell(n);
  return html`<section class="card pad buy" data-testid="buy">
    <h2>${tr('فاتورة شراء', 'Purchase invoice')}</h2>
    <div class="buy-head">
      <label>${tr('المورد', 'Supplier')}<input id="buy-sup" list="buy-sups" autocomplete="off" data-input="buyField" data-f="sup" .value=${p.sup} /></label>
      <datalist id="buy-sups">${suppliers(app).map((s) => html`<option value=${s}></option>`)}</datalist>
      <label>${tr('رقم فاتورة المورد (اختياري)', 'Supplier invoice no (optional)')}<input id="buy-ref" dir="ltr" autocomplete="off" data-input="buyField" data-f="ref" .value=${p.ref} /></label>
    </div>
    <input id=${SCAN_BOX} class="scan" autocomplete="off" placeholder=${tr('اضرب باركود عشان تضيف سطر', 'Scan a barcode to add a row')} aria-label=${tr('اضرب باركود عشان تضيف سطر', 'Scan a barcode to add a row')} />
    <div class="tablewrap"><table>
      <thead><tr>
        <th>${tr('الصنف', 'Product')}</th><th>${tr('الوحدة', 'Pack')}</th><th>${tr('الكمية', 'Qty')}</th>
        <th>${tr('تكلفة الوحدة', 'Unit cost')}</th><th class="num">${tr('الإجمالي', 'Line total')}</th><th></th>
      </tr></thead>
      <tbody>${p.rows.map((r, i) => rowView(app, r, i))}</tbody>
    </table></div>
    <button class="btn2" data-a="buyAdd" ?disabled=${!app.model.products.length}>${tr('سطر جديد', 'New row')}</button>
    <div class="trow"><span>${tr('قبل الضريبة', 'Before tax')}</span>${fmt(t.net)}</div>
    <div class="trow"><span>${tr('الضريبة', 'Tax')}</span>${fmt(t.tax)}</div>
    <div class="trow grand" data-testid="buy-total"><span>${tr('الإجمالي', 'Total')}</span>${fmt(t.total)}</div>
    ${paymentBlock(p)}
    ${repeated
      ? html`<p class="finding gold" data-testid="ref-repeated">${tr('رقم الفاتورة ده اتسجّل قبل كده لنفس المورد — اتأكد إنها مش متكررة', 'This invoice number was already recorded for this supplier — make sure it is not a repeat')}</p>`
      : nothing}
    <button class="btn big" data-a="buySave" ?disabled=${!t.ready}>${repeated && p.refOk ? tr('سجّل برضه', 'Record anyway') : tr('سجّل الفاتورة', 'Record invoice')}</button>
  </section>`;
}

export const buyScreen: Screen = { view: buyPage, actions: buyActions, enter: { [SCAN_BOX]: 'buyScan' } };

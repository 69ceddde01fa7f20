// The receipt page: the sale just recorded on a narrow white paper, and under
// it, never printed, sending it to the customer and the next sale.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { icon } from '../../shell/icons.ts';
import { tr } from '../../shell/lang.ts';
import { receiptActions } from './actions.ts';
import type { ReceiptRow } from './rows.ts';
import { receiptText } from './rows.ts';

function receiptPage(app: App): TemplateResult {
  const { model } = app;
  const receipt = model.sale.receipt;
  if (!receipt)
    return html`<section class="card pad" data-testid="no-receipt">
      <p>${tr('مفيش إيصال — الإيصال بيظهر بعد ما الفاتورة تتسجّل', 'No receipt — it shows once a sale is recorded')}</p>
      ${newSale()}
    </section>`;
  const text = receiptText(receipt, model.products, app.money, model.settings);
  // The credit owed is said on the customer's row, not as a payment.
  const rows = text.rows.filter((r) => r.account !== 'AR');
  return html`<section class="receipt-page" data-paper=${model.settings.paper === '58' ? '58' : '80'}>
    <article class="receipt" data-testid="receipt">
      <h2>${text.shop}</h2>
      <div class="when" data-testid="receipt-heading">${text.heading}</div>
      <hr />
      <table><tbody>${rows.map(row)}</tbody></table>
      <hr />
      <div class="seal">${text.seal}</div>
      ${text.mark ? html`<div class="made">${text.mark}</div>` : nothing}
    </article>
    <div class="card pad noprint receipt-send">
      <label>${tr('موبايل العميل (اختياري)', "Customer's mobile (optional)")}<input id="r-mobile" type="tel" inputmode="tel" dir="ltr" autocomplete="off" /></label>
      <div class="row">
        <button class="btn wa" data-a="waReceipt">${tr('ابعت الإيصال على واتساب', 'Send the receipt on WhatsApp')}</button>
        <button class="btn2" data-a="print">${tr('اطبع', 'Print')}</button>
        ${newSale()}
      </div>
    </div>
  </section>`;
}

const newSale = () => html`<button class="btn2" data-go="sell">${icon('sell')}${tr('فاتورة جديدة', 'New invoice')}</button>`;

function row(r: ReceiptRow): TemplateResult {
  if (!r.value) return html`<tr class=${r.kind}><td colspan="2">${r.label}</td></tr>`;
  return html`<tr class=${r.kind}>
    <td>${r.label}${r.note ? html`<small>${r.note}</small>` : nothing}</td>
    <td class="num"><span dir="ltr">${r.value}</span></td>
  </tr>`;
}

export const receiptScreen: Screen = { view: receiptPage, actions: receiptActions };

// The payment sheet: cash with quick amounts, card, wallet, credit to a
// named customer, and a summary redrawn at every keystroke.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { dueOf, splitOf } from './pay.ts';

function summary(app: App, due: number, customer: string): TemplateResult {
  const split = splitOf(app, due);
  const fmt = (n: number) => app.money.format(n);
  if (split.bad) return html`<p class="warnt">${tr('البطاقة والمحفظة مع بعض أكبر من الإجمالي', 'Card and wallet together are more than the total')}</p>`;
  const change = split.change > 0 ? html`<p class="trow grand"><span>${tr('الباقي للعميل', 'Change to give')}</span><span class="num" data-testid="change">${fmt(split.change)}</span></p>` : nothing;
  let rest: TemplateResult;
  if (split.credit > 0)
    rest = customer
      ? html`<p>${fill(tr('باقي {credit} آجل على {customer}', '{credit} on credit for {customer}'), { credit: fmt(split.credit), customer })}</p>`
      : html`<p class="warnt">${fill(tr('باقي {credit} آجل — لازم اسم العميل', '{credit} left on credit — a customer name is required'), { credit: fmt(split.credit) })}</p>`;
  else rest = html`<p class="good">✓ ${tr('مدفوع بالكامل', 'Fully paid')}</p>`;
  return html`${change}${rest}`;
}

export function paySheet(app: App): TemplateResult | typeof nothing {
  const sale = app.model.sale;
  if (!sale.payOpen) return nothing;
  const { total, due } = dueOf(app, sale);
  const customer = (document.getElementById('pay-cust') as HTMLInputElement | null)?.value.trim() ?? sale.customer;
  const quick = (amount: number) => html`<button class="btn2" data-a="payQuick" data-amount=${amount}>${amount}</button>`;
  return html`<div class="sheet" data-a="payClose">
    <div class="sheet-panel" role="dialog" aria-label=${tr('الدفع', 'Payment')} data-testid="pay-sheet">
      <h2>${tr('الدفع', 'Payment')}</h2>
      <p class="trow grand"><span>${tr('الإجمالي', 'Total')}</span><span class="num">${app.money.format(total)}</span></p>
      <label>${tr('استلمت كاش', 'Cash received')}<input id="pay-cash" inputmode="decimal" placeholder=${app.money.format(due)} data-input="paySummary" autocomplete="off" /></label>
      <div class="row">${quick(50)}${quick(100)}${quick(200)}<button class="btn2" data-a="payQuick" data-amount="due">${tr('بالظبط', 'Exact')}</button></div>
      <label>${tr('بطاقة', 'Card')}<input id="pay-card" inputmode="decimal" data-input="paySummary" autocomplete="off" /></label>
      <label>${tr('محفظة', 'Wallet')}<input id="pay-wallet" inputmode="decimal" data-input="paySummary" autocomplete="off" /></label>
      <label>${tr('اسم العميل (لو فيه آجل)', 'Customer name (for credit)')}<input id="pay-cust" list="cust-list" .value=${customer} data-input="paySummary" autocomplete="off" /></label>
      <div class="paysum" aria-live="polite">${summary(app, due, customer)}</div>
      <div class="row"><button class="btn big" data-a="payConfirm" data-testid="pay-confirm">${tr('أكّد البيع', 'Confirm sale')}</button></div>
    </div>
  </div>`;
}

// The cards every role at the drawer uses: the shift, an expense, and a
// collection from a customer who owes.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { COUNT_FIELD, drawerOpen } from './shift.ts';
import { CATEGORIES } from './expense.ts';

export function shiftCard(app: App): TemplateResult {
  const open = drawerOpen(app);
  return html`<section class="card pad" data-testid="shift">
    <h2>${tr('الوردية', 'Shift')} <span class="tag ${open ? 'good' : 'warnt'}" data-testid="shift-state">${open ? tr('مفتوحة', 'Open') : tr('مقفولة', 'Closed')}</span></h2>
    <label for=${COUNT_FIELD}>${tr('عدّ الفلوس اللي في الدرج واكتبها', 'Count the cash in the drawer and enter it')}</label>
    <input id=${COUNT_FIELD} inputmode="decimal" dir="ltr" autocomplete="off" />
    <p class="mute">${tr('العدّ أعمى: مش هتشوف الرقم المتوقع قبل ما تكتب', 'Blind count: you do not see the expected amount first')}</p>
    <button class="btn" data-a=${open ? 'closeShift' : 'openShift'}>${open ? tr('اقفل الوردية', 'Close shift') : tr('افتح وردية', 'Open shift')}</button>
  </section>`;
}

export function expenseCard(): TemplateResult {
  return html`<section class="card pad" data-testid="expense">
    <h2>${tr('مصروف', 'Expense')}</h2>
    <label for="xp-cat">${tr('النوع', 'Type')}</label>
    <select id="xp-cat">${CATEGORIES.map(([id, ar, en]) => html`<option value=${id}>${tr(ar, en)}</option>`)}</select>
    <label for="xp-amt">${tr('المبلغ', 'Amount')}</label>
    <input id="xp-amt" inputmode="decimal" dir="ltr" autocomplete="off" />
    <div class="row"><button class="btn" data-a="expense">${tr('سجّل المصروف', 'Record expense')}</button></div>
  </section>`;
}

interface Owing {
  id: string;
  amount: number;
}

export function collectCard(app: App): TemplateResult {
  const answer = app.core.call('receivables', {});
  const owing = answer.ok ? (answer.value as Owing[]).filter((c) => c.amount > 0) : [];
  return html`<section class="card pad" data-testid="collect">
    <h2>${tr('تحصيل من عميل', 'Collect from customer')}</h2>
    ${owing.length
      ? html`<label for="col-cust">${tr('العميل', 'Customer')}</label>
          <select id="col-cust">${owing.map((c) => html`<option value=${c.id}>${c.id} - ${app.money.format(c.amount)}</option>`)}</select>
          <label for="col-amt">${tr('المبلغ', 'Amount')}</label>
          <input id="col-amt" inputmode="decimal" dir="ltr" autocomplete="off" />
          <div class="row"><button class="btn" data-a="receipt">${tr('حصّل', 'Collect')}</button></div>`
      : html`<p class="mute">${tr('مفيش عملاء مديونين', 'No customers owe anything')}</p>`}
  </section>`;
}

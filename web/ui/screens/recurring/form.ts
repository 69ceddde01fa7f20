// A new recurring plan: an expense from the drawer or a credit invoice.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { coreList } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay, newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';
import { CATEGORIES } from '../money/expense.ts';

export function planForm(app: App): TemplateResult {
  const customers = coreList<{ id: string }>(app, 'customers');
  return html`<section class="card pad" data-testid="recur-form">
    <h2>${tr('المصروفات والفواتير المتكررة', 'Recurring expenses and invoices')}</h2>
    <p class="mute">${tr('إيجار · كهربا · اشتراك عميل شهري — البرنامج يفكّرك في ميعادها وإنت تسجّلها بضغطة', 'Rent · power · a monthly client subscription — reminded when due, recorded with one press')}</p>
    <label>${tr('الاسم', 'Name')}<input id="rc-name" autocomplete="off" /></label>
    <label>${tr('المبلغ', 'Amount')}<input id="rc-amt" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <label>${tr('النوع', 'Kind')}<select id="rc-kind">
      <option value="expense">${tr('مصروف', 'Expense')}</option><option value="sale">${tr('فاتورة لعميل (آجل)', 'Invoice to a customer (credit)')}</option></select></label>
    <label>${tr('كل', 'Every')}<select id="rc-every">
      <option value="month">${tr('شهر', 'Month')}</option><option value="week">${tr('أسبوع', 'Week')}</option></select></label>
    <label>${tr('يوم (1–28 للشهر · 1–7 للأسبوع)', 'Day (1–28 monthly · 1–7 weekly)')}<input id="rc-day" inputmode="numeric" dir="ltr" value="1" autocomplete="off" /></label>
    <label>${tr('بند المصروف', 'Expense type')}<select id="rc-cat">${CATEGORIES.map(([id, ar, en]) => html`<option value=${id}>${tr(ar, en)}</option>`)}</select></label>
    <label>${tr('العميل (للفاتورة)', 'Customer (for an invoice)')}<input id="rc-cust" list="rc-custs" autocomplete="off" /></label>
    <datalist id="rc-custs">${customers.map((c) => html`<option value=${c.id}></option>`)}</datalist>
    <button class="btn" data-a="recurAdd">${tr('احفظ', 'Save')}</button>
  </section>`;
}

export async function savePlan(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const name = field('rc-name').trim();
  const amount = app.money.parse(field('rc-amt').trim());
  if (!name || !amount || amount <= 0) return app.refuse(tr('الاسم والمبلغ', 'Name and amount'));
  const kind = field('rc-kind') === 'sale' ? 'sale' : 'expense';
  const dayText = field('rc-day').trim();
  const plan = {
    id: newOpId(),
    name,
    kind,
    every: field('rc-every') === 'week' ? 'week' : 'month',
    // The books refuse a day out of range; text that is no whole number is 0 so they do.
    day: /^\d+$/.test(dayText) ? Number(dayText) : 0,
    amount,
    ...(kind === 'expense' ? { category: field('rc-cat') } : { customerId: field('rc-cust').trim() }),
    from: localDay(),
    active: true,
  };
  if (await app.submit({ type: 'recurringSet', plan }, tr('اتسجّل — هيفكّرك في ميعاده', 'Saved — it will remind you when due'))) clearFields('rc-name', 'rc-amt');
}

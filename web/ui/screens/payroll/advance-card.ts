// Money handed to a staff member ahead of pay: owed to the shop until taken back.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';
import { CASH } from '../sell/pay.ts';
import { activeStaff } from './run-card.ts';

export function advanceCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="advance">
    <h2>${tr('سلفة لموظف', 'An advance to a staff member')}</h2>
    <label>${tr('الموظف', 'Staff')}<select id="adv-staff"><option value=""></option>${activeStaff(app).map((s) => html`<option value=${s.id}>${s.name}</option>`)}</select></label>
    <label>${tr('المبلغ', 'Amount')}<input id="adv-amt" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <button class="btn2" data-a="advanceGo">${tr('سجّل السلفة', 'Record the advance')}</button>
    <p class="mute">${tr('السلفة بتتسجّل فلوس للمحل عند الموظف، وبتتخصم من مرتبه لما تكتبها في خانة «سلفة تتخصم»', 'An advance is money the staff member owes the shop, taken back from pay when entered')}</p>
  </section>`;
}

export async function recordAdvance(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const member = activeStaff(app).find((s) => s.id === field('adv-staff'));
  const amount = app.money.parse(field('adv-amt').trim());
  if (!member || amount === undefined || amount <= 0) return app.refuse(tr('اختار الموظف واكتب المبلغ', 'Choose the staff member and amount'));
  const command = { type: 'staffAdvance', staffId: member.id, name: member.name, amount, from: CASH };
  if (await app.submit(command, tr('السلفة اتسجّلت', 'Advance recorded'))) clearFields('adv-amt');
}

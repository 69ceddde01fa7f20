// Salaries recorded but not yet paid, paid in one go from the drawer or the bank.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';
import { payMonth } from './month.ts';

// Credit balance: what the shop owes its staff.
function owedSalaries(app: App): number {
  const answer = app.core.call('balance', { account: 'PAYROLL_PAYABLE' });
  return answer.ok ? -(answer.value as number) : 0;
}

export function payCard(app: App): TemplateResult | typeof nothing {
  const owed = owedSalaries(app);
  if (owed <= 0) return nothing;
  return html`<section class="card pad" data-testid="payroll-owed">
    <h2>${tr('مرتبات مستحقة لسه ما اتصرفتش', 'Salaries owed, not yet paid')}</h2>
    <div class="trow grand">${app.money.cell(owed)}</div>
    <select id="pp-from" aria-label=${tr('من', 'From')}>
      <option value=${CASH}>${tr('من الدرج', 'From the drawer')}</option>
      <option value="BANK">${tr('من البنك', 'From the bank')}</option>
    </select>
    <button class="btn" data-a="payrollPayGo">${tr('اصرف المرتبات', 'Pay the salaries')}</button>
  </section>`;
}

export async function paySalaries(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const amount = owedSalaries(app);
  if (amount <= 0) return;
  const command = { type: 'payrollPay', month: payMonth(app), amount, from: field('pp-from') || CASH };
  await app.submit(command, tr('المرتبات اتصرفت', 'Salaries paid'));
}

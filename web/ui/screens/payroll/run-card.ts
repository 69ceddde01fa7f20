// The month's payroll: each active person's gross, deductions and the advance
// taken back, recorded as one run; paying it is a separate step.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { StaffMember } from '../login/staff-hash.ts';
import { staffList } from '../login/staff-hash.ts';
import { owedAdvance, payMonth } from './month.ts';

export const activeStaff = (app: App): StaffMember[] => staffList(app.core).filter((s) => s.active);

// The last gross typed for each person, as typed.
const lastPay = (app: App): Record<string, string> => (app.model.settings.pay as Record<string, string> | undefined) ?? {};

function isDone(app: App, month: string): boolean {
  const answer = app.core.call('payrollDone', { month });
  return answer.ok && answer.value === true;
}

function staffRow(app: App, s: StaffMember): TemplateResult {
  const owes = owedAdvance(app, s.id);
  return html`<tr data-testid="pay-row">
    <td data-l=${tr('الموظف', 'Staff')}>${s.name}</td>
    <td data-l=${tr('المرتب', 'Gross')}><input id=${`pr-gross-${s.id}`} aria-label=${tr('المرتب', 'Gross')} inputmode="decimal" dir="ltr" autocomplete="off" .value=${lastPay(app)[s.id] ?? ''} /></td>
    <td data-l=${tr('استقطاعات', 'Deductions')}><input id=${`pr-ded-${s.id}`} aria-label=${tr('استقطاعات', 'Deductions')} inputmode="decimal" dir="ltr" autocomplete="off" /></td>
    <td data-l=${tr('سلفة تتخصم', 'Advance back')}><input id=${`pr-adv-${s.id}`} aria-label=${tr('سلفة تتخصم', 'Advance back')} inputmode="decimal" dir="ltr" autocomplete="off" .value=${owes > 0 ? app.money.typed(owes) : ''} />
      ${owes > 0 ? html`<small class="mute" data-testid="owes">${tr('عليه', 'owes')} ${app.money.cell(owes)}</small>` : nothing}</td>
  </tr>`;
}

export function runCard(app: App): TemplateResult {
  const month = payMonth(app);
  return html`<section class="card pad span-all" data-testid="payroll-run">
    <h2>${tr('المرتبات', 'Payroll')}</h2>
    <label>${tr('الشهر', 'Month')}<input id="pr-month" type="month" dir="ltr" data-a="payMonth" .value=${month} /></label>
    ${isDone(app, month)
      ? html`<p class="tag good" data-testid="payroll-done">${fill(tr('مرتبات {month} اتعملت', 'Payroll for {month} is done'), { month })}</p>`
      : html`<div class="tablewrap"><table class="rt">
          <thead><tr><th>${tr('الموظف', 'Staff')}</th><th>${tr('المرتب', 'Gross')}</th><th>${tr('استقطاعات', 'Deductions')}</th><th>${tr('سلفة تتخصم', 'Advance back')}</th></tr></thead>
          <tbody>${activeStaff(app).map((s) => staffRow(app, s))}</tbody>
        </table></div>
        <button class="btn" data-a="payrollGo">${tr('سجّل مرتبات الشهر', "Record the month's payroll")}</button>`}
  </section>`;
}

const amountOr0 = (app: App, id: string): number => app.money.parse(field(id).trim()) ?? 0;

export async function recordPayroll(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const month = payMonth(app);
  const items = activeStaff(app)
    .map((s) => ({ staffId: s.id, name: s.name, gross: amountOr0(app, `pr-gross-${s.id}`), deductions: amountOr0(app, `pr-ded-${s.id}`), advance: amountOr0(app, `pr-adv-${s.id}`) }))
    .filter((item) => item.gross > 0);
  if (!items.length) return app.refuse(tr('اكتب مرتب موظف واحد على الأقل', 'Enter at least one salary'));
  const pay = { ...lastPay(app) };
  for (const item of items) pay[item.staffId] = field(`pr-gross-${item.staffId}`).trim();
  app.model.settings.pay = pay;
  app.saveSettings();
  await app.submit({ type: 'payrollRun', month, items }, fill(tr('مرتبات {month} اتسجّلت — فاضل الصرف', 'Payroll for {month} recorded — now pay it'), { month }));
}

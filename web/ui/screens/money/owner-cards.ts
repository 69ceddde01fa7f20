// The owner's cards: what the owner takes home, wholesale customers, and
// cash moved to the bank; and expenses waiting for the owner's word.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { approvals, categoryName } from './expense.ts';

function balanceOf(app: App, account: string): number {
  const answer = app.core.call('balance', { account });
  return answer.ok ? (answer.value as number) : 0;
}

export function drawingsCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="drawings">
    <h2>${tr('مسحوبات صاحب المحل', "Owner's drawings")}</h2>
    <p class="mute">${tr('الفلوس اللي بتاخدها لبيتك مش مصروف — بتتسجّل لوحدها فربح المحل يفضل حقيقي، وتعرف خدت كام', 'Money you take home is not an expense — it is kept apart so the shop’s profit stays true and you know what you took')}</p>
    <label for="dr-amt">${tr('المبلغ', 'Amount')}</label>
    <input id="dr-amt" inputmode="decimal" dir="ltr" autocomplete="off" />
    <label for="dr-note">${tr('ملاحظة', 'Note')}</label>
    <input id="dr-note" autocomplete="off" />
    <div class="row"><button class="btn" data-a="drawGo">${tr('سجّل', 'Record')}</button></div>
    <div class="trow"><span>${tr('خدت لحد النهارده', 'Taken so far')}</span>${app.money.cell(balanceOf(app, 'DRAWINGS'))}</div>
  </section>`;
}

interface Customer {
  id: string;
  wholesale?: boolean;
}

export function wholesaleCard(app: App): TemplateResult {
  const answer = app.core.call('customers', {});
  const wholesale = answer.ok ? (answer.value as Customer[]).filter((c) => c.wholesale) : [];
  return html`<section class="card pad" data-testid="wholesale">
    <h2>${tr('عميل جملة', 'Wholesale customer')}</h2>
    <label for="ws-name">${tr('اسم العميل', 'Customer name')}</label>
    <input id="ws-name" autocomplete="off" />
    <div class="row"><button class="btn2" data-a="markWs">${tr('سجّله عميل جملة', 'Mark as wholesale')}</button></div>
    ${wholesale.map((c) => html`<div class="trow"><bdi>${c.id}</bdi><span class="tag">${tr('جملة', 'Wholesale')}</span></div>`)}
  </section>`;
}

export function depositCard(): TemplateResult {
  return html`<section class="card pad" data-testid="deposit">
    <h2>${tr('إيداع في البنك', 'Deposit to bank')}</h2>
    <label for="dep-amt">${tr('المبلغ', 'Amount')}</label>
    <input id="dep-amt" inputmode="decimal" dir="ltr" autocomplete="off" />
    <div class="row"><button class="btn2" data-a="deposit">${tr('حوّل من الدرج للبنك', 'Move from drawer to bank')}</button></div>
  </section>`;
}

export function approvalsCard(app: App): TemplateResult | typeof nothing {
  const waiting = approvals(app);
  if (!waiting.length) return nothing;
  return html`<section class="card pad warn" data-testid="approvals-waiting">
    <h2>${tr('مستني موافقتك', 'Waiting for your approval')}</h2>
    ${waiting.map((a) => html`<div class="trow">
      <span><bdi>${a.who}</bdi> · ${tr('مصروف', 'Expense')} ${app.money.cell(a.command.amount)} · ${categoryName(a.command.category)}</span>
      <span class="row">
        <button class="btn2 sm" data-a="approveGo" data-id=${a.id}>${tr('وافق', 'Approve')}</button>
        <button class="btn2 sm" data-a="approveNo" data-id=${a.id}>${tr('ارفض', 'Decline')}</button>
      </span>
    </div>`)}
  </section>`;
}

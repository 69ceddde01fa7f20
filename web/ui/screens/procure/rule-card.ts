// The approval chain: from an amount up, these people approve in order.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks, readsOnly } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { staffList } from '../login/staff-hash.ts';
import { OWNER_ID, approverName } from './records.ts';

const approvers = (app: App): string[] => [OWNER_ID, ...staffList(app.core).filter((s) => s.active).map((s) => s.id)];

export function ruleCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="approval-rule">
    <h2>${tr('سلسلة الموافقة', 'Approval chain')}</h2>
    <p class="mute">${tr('الطلب اللي قيمته من المبلغ ده ولفوق لازم يوافق عليه الناس دول بالترتيب، ومحدش يقدر يتخطّى اللي قبله', 'A request from this amount up needs these people to approve, in order — no one skips the one before')}</p>
    <label>${tr('من مبلغ', 'From amount')}<input id="ap-min" inputmode="decimal" dir="ltr" value="0" autocomplete="off" /></label>
    <label id="ap-chain-title">${tr('بالترتيب', 'In order')}</label>
    <div class="choices" role="group" aria-labelledby="ap-chain-title">
      ${approvers(app).map((id) => html`<label class="check"><input type="checkbox" name="ap-chain" value=${id} />${approverName(app, id)}</label>`)}
    </div>
    ${readsOnly(app) ? '' : html`<button class="btn2" data-a="ruleGo">${tr('احفظ القاعدة', 'Save the rule')}</button>`}
  </section>`;
}

export async function saveRule(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const min = app.money.parse(field('ap-min').trim() || '0');
  if (min === undefined || min < 0) return app.refuse(tr('اكتب المبلغ', 'Enter the amount'));
  // The page's list order, not the order of the clicks.
  const chain = [...document.querySelectorAll<HTMLInputElement>('input[name=ap-chain]:checked')].map((c) => c.value);
  const rule = { id: `r${min}`, kind: 'purchase', min, chain, active: true };
  await app.submit({ type: 'approvalRule', rule }, tr('القاعدة اتحفظت', 'Rule saved'));
}

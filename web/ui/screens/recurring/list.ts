// What is due today, recorded with one press, and every plan with its switch.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { fill, tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';
import { OPEN_ITEM } from '../sell/sale-state.ts';
import { engineLines } from '../sell/lines.ts';
import type { Plan } from './due.ts';
import { duePlans, markDone, plans } from './plans.ts';

export function dueCard(app: App): TemplateResult | typeof nothing {
  const due = duePlans(app);
  if (!due.length) return nothing;
  return html`<section class="card pad" data-testid="recur-due">
    <h2>${tr('عليك النهارده', 'Due today')}</h2>
    ${due.map(
      (p) => html`<div class="trow"><span><bdi>${p.name}</bdi></span>${app.money.cell(p.amount)}
        <button class="btn sm" data-a="recurPost" data-id=${p.id}>${tr('سجّلها', 'Record it')}</button></div>`,
    )}
  </section>`;
}

function everyText(p: Plan): string {
  return p.every === 'month' ? fill(tr('كل شهر يوم {day}', 'monthly on {day}'), { day: p.day }) : fill(tr('كل أسبوع يوم {day}', 'weekly on day {day}'), { day: p.day });
}

export function planList(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="recur-plans">
    ${plans(app).map(
      (p) => html`<div class="trow" data-testid="recur-plan"><span><bdi>${p.name}</bdi> · ${everyText(p)}${p.active ? nothing : html` <span class="tag">${tr('واقف', 'Off')}</span>`}</span>
        ${app.money.cell(p.amount)}
        <button class="btn2 sm" data-a="recurOff" data-id=${p.id}>${p.active ? tr('وقّفه', 'Stop') : tr('شغّله', 'Start')}</button></div>`,
    )}
  </section>`;
}

const planById = (app: App, id = ''): Plan | undefined => plans(app).find((p) => p.id === id);

export async function flipPlan(app: App, id?: string): Promise<void> {
  const plan = planById(app, id);
  if (!plan || !mayWriteBooks(app)) return;
  await app.submit({ type: 'recurringSet', plan: { ...plan, active: !plan.active } }, plan.active ? tr('واقف', 'Off') : tr('شغّال', 'On'));
}

function postCommand(app: App, plan: Plan): Record<string, unknown> & { type: string } {
  if (plan.kind === 'expense') return { type: 'expense', category: plan.category, amount: plan.amount, from: CASH };
  const lines = engineLines(app, [{ sku: OPEN_ITEM, qty: 1, disc: 0, ws: false, price: plan.amount, name: plan.name }]);
  return { type: 'sale', loc: 'shop', taxRateBp: app.model.settings.taxBp, customerId: plan.customerId, lines, payments: [] };
}

export async function postPlan(app: App, id?: string): Promise<void> {
  const plan = planById(app, id);
  if (!plan || !mayWriteBooks(app)) return;
  const said =
    plan.kind === 'expense'
      ? tr(`«${plan.name}» اتسجّل`, `"${plan.name}" recorded`)
      : tr(`فاتورة «${plan.name}» اتعملت على ${plan.customerId}`, `Invoice "${plan.name}" made for ${plan.customerId}`);
  if (await app.submit(postCommand(app, plan), said)) markDone(app, plan);
}

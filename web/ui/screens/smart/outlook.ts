// The month ahead from the core: this month's books certificate, progress to
// the owner's monthly goal, and the products about to run out.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask, coreList } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { unitsText } from '../../shell/units.ts';
import { monthRange } from '../edge/month.ts';
import { ltr, productName } from '../today/day.ts';

interface CoreCertificate {
  operations: number;
  firstSeq: number;
  lastSeq: number;
  seal: string;
  chainOk: boolean;
  balanced: boolean;
  assets: number;
  equity: number;
}

interface Goal {
  profit: number;
  sales: number;
  margin: number;
  daysLeft: number;
  needProfit: number;
  salesPerDay?: number | null;
  onTrack: boolean;
}

interface RunningOut {
  sku: string;
  name?: string;
  perDay: number;
  have: number;
  daysLeft: number;
  runsOut: string;
  order: number;
}

const row = (id: string, label: string, value: string | TemplateResult) =>
  html`<div class="sumrow" data-id=${id}><span class="label">${label}</span><b>${value}</b></div>`;

export function certificateCard(app: App): TemplateResult {
  const month = localDay().slice(0, 7);
  const { from, to } = monthRange(app, month);
  const c = ask<CoreCertificate | undefined>(app, 'booksCertificate', { from, to }, undefined);
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="smart-certificate">
    <h2>${tr('شهادة سلامة الدفاتر', 'Books integrity certificate')} · <span dir="ltr">${month}</span></h2>
    ${c
      ? html`<p class=${c.chainOk && c.balanced ? 'good' : 'finding red'} data-testid="cert-state">${c.chainOk && c.balanced
          ? `✓ ${tr('السلسلة سليمة والدفاتر متزنة', 'The chain is whole and the books balance')}`
          : `⚠ ${tr('السلسلة فيها كسر', 'The chain has a break')}`}</p>
        ${row('operations', tr('عمليات الشهر', 'Operations this month'), String(c.operations))}
        ${row('seqs', tr('من عملية لعملية', 'From operation to operation'), html`<span dir="ltr">#${c.firstSeq} – #${c.lastSeq}</span>`)}
        ${row('assets', tr('إجمالي الأصول', 'Total assets'), m(c.assets))}
        ${row('equity', tr('حقوق الملكية', 'Equity'), m(c.equity))}
        ${row('seal', tr('آخر ختم في السلسلة', 'Last seal in the chain'), html`<code dir="ltr" class="seal">${c.seal.slice(0, 16) || '—'}</code>`)}`
      : nothing}
  </section>`;
}

export function goalCard(app: App): TemplateResult {
  const goal = app.model.local.goal as Goal | undefined;
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="goal">
    <h2>${tr('هدف الشهر', "The month's goal")}</h2>
    <div class="row">
      <label>${tr('الربح اللي عايزه الشهر ده', 'Profit you want this month')}<input id="goal-amount" inputmode="decimal" dir="ltr" /></label>
      <button class="btn2" data-a="goalGo">${tr('احسب', 'Work it out')}</button>
    </div>
    ${goal
      ? html`<div data-testid="goal-result">
          ${row('profit', tr('الربح لحد دلوقتي', 'Profit so far'), m(goal.profit))}
          ${row('need', tr('فاضل', 'Left'), m(goal.needProfit))}
          ${row('daysLeft', tr('الأيام الباقية', 'Days left'), String(goal.daysLeft))}
          ${goal.salesPerDay ? row('perDay', tr('محتاج تبيع في اليوم', 'Sales needed a day'), m(goal.salesPerDay)) : nothing}
          <p class=${goal.onTrack ? 'good' : 'finding gold'} data-testid="on-track">${goal.onTrack ? `✓ ${tr('ماشي في السكة', 'On track')}` : tr('بالمعدل ده مش هتوصل', 'At this pace you will not make it')}</p>
        </div>`
      : nothing}
  </section>`;
}

export function runningOutCard(app: App): TemplateResult {
  const rows = coreList<RunningOut>(app, 'runningOut', { today: localDay(), loc: 'shop', days: 14, cover: 14 });
  return html`<section class="card pad" data-testid="running-out">
    <h2>${tr('هيخلص قريب', 'Running out soon')}</h2>
    ${rows.length
      ? rows.map((r) => html`<div class="sumrow" data-testid="runs-out" data-sku=${r.sku}>
          <span class="label"><bdi>${r.name || productName(app, r.sku)}</bdi> · <span class="mute">${fill(tr('هيخلص {day}', 'runs out {day}'), { day: ltr(r.runsOut) })}</span></span>
          <b class="words">${fill(tr('اطلب {qty}', 'Order {qty}'), { qty: unitsText(r.order) })}</b>
        </div>`)
      : html`<p class="good">${tr('مفيش صنف هيخلص في الأسبوعين الجايين', 'Nothing runs out in the next two weeks')}</p>`}
  </section>`;
}

export const outlookActions: ActionTable = {
  goalGo(app) {
    const goal = app.money.parse(field('goal-amount').trim());
    if (goal === undefined || goal <= 0) return app.toast(tr('اكتب الهدف', 'Enter the goal'), true);
    app.model.local.goal = ask<Goal | undefined>(app, 'monthGoal', { today: localDay(), goal }, undefined);
  },
};

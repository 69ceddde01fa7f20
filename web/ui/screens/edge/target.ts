// Today's break-even target: last month's running costs spread over this
// month's days, grossed up by the margin the shop makes.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { DaySummary } from '../today/day.ts';
import { grossMarginBp, monthRange, mulDivRound, netDebit, percentOf, trialRows } from './month.ts';

export interface Target {
  costs: number;
  marginBp: number;
  need: number;
}

export function breakEven(app: App, today: string): Target {
  const month = today.slice(0, 7);
  const previous = monthRange(app, month, 1);
  const current = monthRange(app, month);
  const costs = netDebit(trialRows(app, previous), '52');
  const marginBp = grossMarginBp(app, previous) || grossMarginBp(app, current);
  const days = Number(current.to.slice(8, 10));
  const need = marginBp > 0 ? mulDivRound(app, costs, 10000, days * marginBp) : 0;
  return { costs, marginBp, need };
}

export function targetCard(app: App, today: string, day: DaySummary): TemplateResult | typeof nothing {
  const t = breakEven(app, today);
  if (t.need <= 0) return nothing;
  const m = (minor: number) => app.money.format(minor);
  const left = t.need - day.sales;
  return html`<section class="card pad" data-testid="target">
    <h2>${tr('هدف النهارده (نقطة التعادل)', "Today's target (break-even)")}</h2>
    <div class="sumrow" data-id="need"><span class="label">${tr('المطلوب', 'Needed')}</span><b>${m(t.need)}</b></div>
    <div class="sumrow" data-id="sold"><span class="label">${tr('اتباع لحد دلوقتي', 'Sold so far')}</span><b>${m(day.sales)}</b></div>
    ${left > 0
      ? html`<div class="sumrow" data-id="left"><span class="label">${tr('فاضل', 'Left')}</span><b>${m(left)}</b></div>`
      : html`<p class="good" data-id="covered">✅ ${tr('غطّيت مصاريف النهارده', 'Today’s costs are covered')}</p>`}
    <p class="mute small">${fill(tr('من مصاريف الشهر اللي فات {costs} ونسبة ربحك {m}%', 'From last month’s costs {costs} and your margin {m}%'), { costs: m(t.costs), m: percentOf(t.marginBp) })}</p>
  </section>`;
}

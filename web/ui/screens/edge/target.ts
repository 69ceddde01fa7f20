// Today's break-even target: last month's running costs spread over this
// month's days, grossed up by the margin the shop makes.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { fill, tr } from '../../shell/lang.ts';
import { percentOfBp } from '../reports/branches.ts';
import type { DaySummary } from '../today/day.ts';

// Worked out by the core: the need, and what is left of it after today's sales.
export interface Target {
  costs: number;
  marginBp: number;
  need: number;
  left: number;
}

const NO_TARGET: Target = { costs: 0, marginBp: 0, need: 0, left: 0 };

export const breakEven = (app: App, today: string, sold: number): Target => ask(app, 'breakEven', { today, sold }, NO_TARGET);

export function targetCard(app: App, today: string, day: DaySummary): TemplateResult | typeof nothing {
  const t = breakEven(app, today, day.sales);
  if (t.need <= 0) return nothing;
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="target">
    <h2>${tr('هدف النهارده (نقطة التعادل)', "Today's target (break-even)")}</h2>
    <div class="sumrow" data-id="need"><span class="label">${tr('المطلوب', 'Needed')}</span><b>${m(t.need)}</b></div>
    <div class="sumrow" data-id="sold"><span class="label">${tr('اتباع لحد دلوقتي', 'Sold so far')}</span><b>${m(day.sales)}</b></div>
    ${t.left > 0
      ? html`<div class="sumrow" data-id="left"><span class="label">${tr('فاضل', 'Left')}</span><b>${m(t.left)}</b></div>`
      : html`<p class="good" data-id="covered">✅ ${tr('غطّيت مصاريف النهارده', 'Today’s costs are covered')}</p>`}
    <p class="mute small">${fill(tr('من مصاريف الشهر اللي فات {costs} ونسبة ربحك {m}%', 'From last month’s costs {costs} and your margin {m}%'), { costs: m(t.costs), m: percentOfBp(t.marginBp) })}</p>
  </section>`;
}

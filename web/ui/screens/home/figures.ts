// Today's figures at the top of the home page, each a core answer: today's
// summary, and what customers and suppliers owe as their own balances.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { DaySummary } from '../today/day.ts';

// What customers owe the shop and what it owes suppliers: positive balances only.
const owedTotals = (app: App): { toUs: number; weOwe: number } => ask(app, 'owedTotals', {}, { toUs: 0, weOwe: 0 });

function figure(id: string, label: string, value: string, note: TemplateResult | typeof nothing, tone = ''): TemplateResult {
  return html`<div class="kpi" data-testid="home-figure" data-id=${id}>
    <div class="label">${label}</div>
    <div class="value ${tone}">${value}</div>
    ${note}
  </div>`;
}

export function homeFigures(app: App, day: DaySummary): TemplateResult {
  const m = (minor: number) => app.money.format(minor);
  const sub = (text: string) => html`<div class="mute small">${text}</div>`;
  const { toUs: owedToUs, weOwe } = owedTotals(app);
  return html`<div class="kpis" data-testid="home-figures">
    ${figure('sales', tr('مبيعات النهارده', 'Sales today'), m(day.sales),
      sub(day.lastWeekSales > 0 ? fill(tr('الأسبوع اللي فات {amount}', 'last week {amount}'), { amount: m(day.lastWeekSales) }) : app.money.symbol()))}
    ${figure('profit', day.estimated ? tr('الربح (تقديري)', 'Profit (estimate)') : tr('ربح النهارده', 'Profit today'), m(day.profit), nothing, day.profit < 0 ? 'neg' : '')}
    ${figure('drawer', tr('الدرج فيه', 'In the drawer'), m(day.drawer), nothing)}
    ${figure('owedToUs', tr('ليك عند الناس', 'Owed to you'), m(owedToUs), nothing)}
    ${figure('weOwe', tr('عليك للموردين', 'You owe suppliers'), m(weOwe), nothing, weOwe > 0 ? 'warn' : '')}
  </div>`;
}

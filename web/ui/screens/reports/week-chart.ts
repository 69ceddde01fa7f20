// "Sales in the last 7 days": one bar a day, each that day's sales less its
// returns and never below zero, today's bar marked.
import { html, nothing, svg } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { lang, tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';
import { lastSevenDays, weekdayName } from './days.ts';
import { BAR, WIDTH, weekBars } from './week-bars.ts';

interface DayFigures {
  sales: number;
  returns: number;
}

function soldOn(app: App, day: string): number {
  const p = ask<DayFigures>(app, 'profitAndLoss', { from: day, to: day }, { sales: 0, returns: 0 });
  return Math.max(0, p.sales - p.returns);
}

export function weekChart(app: App, today: string): TemplateResult {
  const language = lang();
  const bars = weekBars(lastSevenDays(today).map((day) => ({ day, value: soldOn(app, day) })), language === 'ar');
  return html`<section class="card pad" data-testid="week-chart">
    <h2>${tr('مبيعات آخر 7 أيام', 'Sales in the last 7 days')}</h2>
    <svg class="week" viewBox="0 0 ${WIDTH} 170" role="img" aria-label=${tr('مبيعات آخر 7 أيام', 'Sales in the last 7 days')}>
      ${bars.map((b) => {
        const money = app.money.format(b.value);
        const middle = b.x + BAR / 2;
        return svg`<g class=${b.day === today ? 'bar today' : 'bar'} data-day=${b.day} data-x=${b.x} data-value=${b.value}>
          <title>${b.day} · ${money}</title>
          <rect x=${b.x} y=${b.y} width=${BAR} height=${b.height} rx="8" />
          ${b.value ? svg`<text class="amount" x=${middle} y=${b.y - 6} text-anchor="middle">${money}</text>` : nothing}
          <text class="weekday" x=${middle} y="156" text-anchor="middle">${weekdayName(b.day, language)}</text>
        </g>`;
      })}
    </svg>
  </section>`;
}

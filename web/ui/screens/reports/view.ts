// The shop's dashboard for the month to date. Every figure is a core answer;
// the page only lays them out.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { auditorActions, auditorCard } from './auditor.ts';
import { branchesCard } from './branches.ts';
import { firstOfMonth } from './days.ts';
import { figuresCard } from './figures.ts';
import { balancesCard, centresCard, partiesCards } from './tables.ts';
import { weekChart } from './week-chart.ts';

function reportsPage(app: App): TemplateResult {
  const today = localDay();
  const from = firstOfMonth(today);
  return html`<div class="reports" data-testid="reports">
    ${branchesCard(app, from, today)}
    ${weekChart(app, today)}
    ${figuresCard(app, from, today)}
    ${centresCard(app, from, today)}
    <div class="two">${partiesCards(app)}</div>
    ${auditorCard(app)}
    ${balancesCard(app)}
  </div>`;
}

export const reportsScreen: Screen = { view: reportsPage, actions: auditorActions };

// The month's figures, each straight from the core's statements: today and
// the month to date, the drawer and the bank, stock, VAT and differences.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';

interface Statement {
  sales: number;
  returns: number;
  grossProfit: number;
  totalExpenses: number;
  netProfit: number;
  shrinkage: number;
  cashOverShort: number;
}

const NONE: Statement = { sales: 0, returns: 0, grossProfit: 0, totalExpenses: 0, netProfit: 0, shrinkage: 0, cashOverShort: 0 };

const statement = (app: App, from: string, to: string): Statement => ask(app, 'profitAndLoss', { from, to }, NONE);

// Stock value is the sum of the core's own valued stock rows.
const stockValue = (app: App): number => ask<{ value: number }[]>(app, 'stockList', {}, []).reduce((sum, row) => sum + row.value, 0);

function figure(app: App, id: string, label: string, amount: number, redBelowZero = false): TemplateResult {
  return html`<div class="kpi" data-testid="figure" data-id=${id} data-amount=${amount}>
    <div class="label">${label}</div>
    <div class=${redBelowZero && amount < 0 ? 'value neg' : 'value'}>${app.money.format(amount)}</div>
  </div>`;
}

export function figuresCard(app: App, from: string, today: string): TemplateResult {
  const day = statement(app, today, today);
  const month = statement(app, from, today);
  const vat = ask(app, 'vatReport', { from, to: today }, { due: 0 });
  const balance = (account: string) => ask(app, 'balance', { account }, 0);
  return html`<div class="kpis" data-testid="figures">
    ${figure(app, 'salesToday', tr('مبيعات النهارده', 'Sales today'), day.sales - day.returns)}
    ${figure(app, 'profitToday', tr('ربح النهارده', 'Profit today'), day.netProfit, true)}
    ${figure(app, 'salesMonth', tr('مبيعات الشهر', 'Sales this month'), month.sales - month.returns)}
    ${figure(app, 'grossProfit', tr('مجمل الربح', 'Gross profit'), month.grossProfit)}
    ${figure(app, 'expenses', tr('مصروفات الشهر', 'Expenses this month'), month.totalExpenses)}
    ${figure(app, 'netProfit', tr('صافي ربح الشهر', 'Net profit this month'), month.netProfit, true)}
    ${figure(app, 'drawer', tr('الدرج', 'Drawer'), balance('CASH:main'))}
    ${figure(app, 'bank', tr('البنك', 'Bank'), balance('BANK'))}
    ${figure(app, 'stock', tr('قيمة المخزون', 'Stock value'), stockValue(app))}
    ${figure(app, 'vatDue', tr('ضريبة مستحقة', 'VAT due'), vat.due)}
    ${figure(app, 'shrinkage', tr('فروق الجرد', 'Stock differences'), month.shrinkage)}
    ${figure(app, 'cashOverShort', tr('فروق الدرج', 'Drawer differences'), month.cashOverShort)}
  </div>`;
}

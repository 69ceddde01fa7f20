// Branches side by side over the month to date; shown only when the month
// has more than one branch row.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';

interface BranchRow {
  loc: string;
  invoices: number;
  sales: number;
  gross: number;
  marginBp: number;
  expenses: number;
  net: number;
  stock: number;
}

// Basis points as a percent with one decimal, without the % sign that each text places itself.
export function percentOfBp(bp: number): string {
  const tenths = Math.round(Math.abs(bp) / 10);
  return `${bp < 0 ? '-' : ''}${Math.floor(tenths / 10)}.${tenths % 10}`;
}

function rowView(app: App, r: BranchRow, name: string, total = false): TemplateResult {
  return html`<tr class=${total ? 'total' : ''} data-testid="branch-row" data-loc=${r.loc}>
    <td data-l=${tr('الفرع', 'Branch')}><bdi>${name}</bdi></td>
    <td class="num" data-l=${tr('فواتير', 'Invoices')}>${r.invoices}</td>
    <td class="num" data-l=${tr('مبيعات', 'Sales')}>${app.money.cell(r.sales)}</td>
    <td class="num" data-l=${tr('مجمل الربح', 'Gross profit')}>${app.money.cell(r.gross)}</td>
    <td class="num" data-l=${tr('الهامش', 'Margin')}>${total ? '' : `${percentOfBp(r.marginBp)}%`}</td>
    <td class="num" data-l=${tr('مصاريف', 'Expenses')}>${app.money.cell(r.expenses)}</td>
    <td class=${r.net < 0 ? 'num neg' : 'num'} data-l=${tr('الصافي', 'Net')}>${app.money.cell(r.net)}</td>
    <td class="num" data-l=${tr('مخزن', 'Stock')}>${app.money.cell(r.stock)}</td>
  </tr>`;
}

export function branchesCard(app: App, from: string, to: string): TemplateResult | typeof nothing {
  const b = ask<{ rows: BranchRow[]; total: BranchRow } | null>(app, 'branchComparison', { from, to }, null);
  if (!b || b.rows.length < 2) return nothing;
  const nameOf = (loc: string) => (loc === 'shop' ? tr('الرئيسي', 'Main') : loc);
  return html`<section class="card pad" data-testid="branches">
    <h2>${tr('الفروع جنب بعض — الشهر ده', 'Branches side by side — this month')}</h2>
    <div class="tablewrap"><table class="rt">
      <thead><tr>
        <th>${tr('الفرع', 'Branch')}</th><th class="num">${tr('فواتير', 'Invoices')}</th><th class="num">${tr('مبيعات', 'Sales')}</th>
        <th class="num">${tr('مجمل الربح', 'Gross profit')}</th><th class="num">${tr('الهامش', 'Margin')}</th>
        <th class="num">${tr('مصاريف', 'Expenses')}</th><th class="num">${tr('الصافي', 'Net')}</th><th class="num">${tr('مخزن', 'Stock')}</th>
      </tr></thead>
      <tbody>
        ${b.rows.map((r) => rowView(app, r, nameOf(r.loc)))}
        ${rowView(app, b.total, tr('الإجمالي', 'Total'), true)}
      </tbody>
    </table></div>
  </section>`;
}

// All accounts over the period, and what the shop owns and owes on its end.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';
import type { BooksState } from './state.ts';
import type { AccountInfo } from './words.ts';
import { accountLabel, cell, creditHead, debitHead, itemName } from './words.ts';

interface Amounts {
  opening: number;
  debit: number;
  credit: number;
  closing: number;
}

type TrialRow = AccountInfo & Amounts;

interface Trial {
  rows: TrialRow[];
  totals: Amounts;
  balanced: boolean;
}

export function trialTab(app: App, s: BooksState): TemplateResult {
  const tb = ask<Trial>(app, 'computeTrialBalance', { from: s.from, to: s.to }, { rows: [], totals: { opening: 0, debit: 0, credit: 0, closing: 0 }, balanced: false });
  const amounts = (a: Amounts) => html`<td class="num" data-l=${tr('أول المدة', 'Opening')}>${cell(app, a.opening)}</td>
    <td class="num" data-l=${debitHead(s)}>${cell(app, a.debit)}</td><td class="num" data-l=${creditHead(s)}>${cell(app, a.credit)}</td>
    <td class="num" data-l=${tr('آخر المدة', 'Closing')}>${cell(app, a.closing)}</td>`;
  return html`<div class="tablewrap"><table class="rt" data-testid="tb">
      <thead><tr><th>#</th><th>${tr('الحساب', 'Account')}</th><th class="num">${tr('أول المدة', 'Opening')}</th>
        <th class="num">${debitHead(s)}</th><th class="num">${creditHead(s)}</th><th class="num">${tr('آخر المدة', 'Closing')}</th></tr></thead>
      <tbody>
        ${tb.rows.map((r) => html`<tr class="click" data-a="booksAccount" data-acc=${r.code} data-testid="tb-row" data-code=${r.code} data-closing=${r.closing}>
          <td data-l="#"><bdi>${r.number}</bdi></td>
          <td data-l=${tr('الحساب', 'Account')}>${accountLabel(app, r.code, s.pro)}${r.known ? nothing : html` <span class="tag warnt">${tr('حساب مش معروف', 'Unknown account')}</span>`}</td>
          ${amounts(r)}
        </tr>`)}
        <tr class="total"><td></td><td>${tr('الإجمالي', 'Total')}</td>${amounts(tb.totals)}</tr>
      </tbody>
    </table></div>
    ${tb.balanced
      ? html`<p class="good" data-testid="tb-ok">✓ ${tr('الميزان متزن بالقرش', 'Balanced to the piaster')}</p>`
      : html`<p class="finding red">${tr('الميزان مش متزن — بلّغ الدعم فوراً', 'Not balanced — contact support now')}</p>`}`;
}

type SheetRow = AccountInfo & { amount: number };

interface Sheet {
  assets: SheetRow[];
  liabilities: SheetRow[];
  equity: SheetRow[];
  profit: number;
  totalAssets: number;
  totalLiabilities: number;
  totalEquity: number;
  balanced: boolean;
}

export function sheetTab(app: App, s: BooksState): TemplateResult {
  const bs = ask<Sheet | null>(app, 'balanceSheet', { asOf: s.to }, null);
  if (!bs) return html`<p class="mute">—</p>`;
  const line = (name: string, amount: number, extra = '') => html`<div class="trow ${extra}"><span>${name}</span>${app.money.cell(amount)}</div>`;
  const section = (title: string, rows: SheetRow[]) => html`<h3>${title}</h3>${rows.map((r) => line(itemName(app, r, s.pro), r.amount))}`;
  return html`<div data-testid="bs">
    <p class="mute">${tr(`المركز المالي في يوم ${s.to} — من أول يوم لحد التاريخ ده`, `Financial position on ${s.to} — from the first day up to this date`)}</p>
    ${section(tr('اللي المحل يملكه (الأصول)', 'What the business owns (assets)'), bs.assets)}
    ${line(tr('إجمالي الأصول', 'Total assets'), bs.totalAssets, 'total')}
    ${section(tr('اللي على المحل للناس (الالتزامات)', 'What the business owes (liabilities)'), bs.liabilities)}
    ${line(tr('إجمالي الالتزامات', 'Total liabilities'), bs.totalLiabilities, 'total')}
    ${section(tr('حق صاحب المحل (حقوق الملكية)', "Owner's share (equity)"), bs.equity)}
    ${line(tr('أرباح الفترة اللي لسه ما اتقفلتش', 'Profit not yet closed'), bs.profit, bs.profit < 0 ? 'neg' : '')}
    ${line(tr('إجمالي حقوق الملكية', 'Total equity'), bs.totalEquity, 'total')}
    ${line(tr('الالتزامات + حقوق الملكية', 'Liabilities + equity'), bs.totalLiabilities + bs.totalEquity, 'total')}
    ${bs.balanced
      ? html`<p class="good" data-testid="bs-ok">✓ ${tr('الميزانية متزنة: الأصول = الالتزامات + حقوق الملكية', 'Balanced: assets = liabilities + equity')}</p>`
      : html`<p class="finding red">${tr('الميزانية مش متزنة — بلّغ الدعم فوراً', 'Not balanced — contact support now')}</p>`}
  </div>`;
}

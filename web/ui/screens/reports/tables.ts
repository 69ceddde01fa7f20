// The month's cost centres, who owes and is owed, and the running balance
// of every account.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';

interface Centre {
  cc: string;
  income: number;
  costs: number;
  profit: number;
}

export function centresCard(app: App, from: string, to: string): TemplateResult | typeof nothing {
  const centres = ask<Centre[]>(app, 'costCenters', { from, to }, []);
  if (!centres.length) return nothing;
  return html`<section class="card pad" data-testid="centres">
    <h2>${tr('الربح لكل فرع ومركز تكلفة (الشهر ده)', 'Profit per branch and cost center (this month)')}</h2>
    <div class="tablewrap"><table class="rt">
      <thead><tr><th>${tr('المركز', 'Center')}</th><th class="num">${tr('الإيرادات', 'Income')}</th><th class="num">${tr('التكاليف', 'Costs')}</th><th class="num">${tr('الربح', 'Profit')}</th></tr></thead>
      <tbody>${centres.map((c) => html`<tr data-testid="centre" data-cc=${c.cc}>
        <td data-l=${tr('المركز', 'Center')}><bdi>${c.cc}</bdi></td>
        <td class="num" data-l=${tr('الإيرادات', 'Income')}>${app.money.cell(c.income)}</td>
        <td class="num" data-l=${tr('التكاليف', 'Costs')}>${app.money.cell(c.costs)}</td>
        <td class=${c.profit < 0 ? 'num neg' : 'num'} data-l=${tr('الربح', 'Profit')}>${app.money.cell(c.profit)}</td>
      </tr>`)}</tbody>
    </table></div>
  </section>`;
}

interface Party {
  id: string;
  amount: number;
}

function partyList(app: App, id: string, title: string, parties: Party[]): TemplateResult {
  return html`<section class="card pad" data-testid=${id}>
    <h2>${title}</h2>
    ${parties.length
      ? parties.map((p) => html`<div class="trow" data-party=${p.id}><bdi>${p.id}</bdi>${app.money.cell(p.amount)}</div>`)
      : html`<p class="mute">—</p>`}
  </section>`;
}

export function partiesCards(app: App): TemplateResult {
  return html`${partyList(app, 'owe-us', tr('عملاء عليهم فلوس', 'Customers who owe us'), ask<Party[]>(app, 'receivables', {}, []))}
    ${partyList(app, 'we-owe', tr('موردين ليهم فلوس', 'Suppliers we owe'), ask<Party[]>(app, 'payables', {}, []))}`;
}

interface Balance {
  account: string;
  debit: number;
  credit: number;
}

const amountOrEmpty = (app: App, minor: number) => (minor ? app.money.cell(minor) : nothing);

export function balancesCard(app: App): TemplateResult {
  const rows = ask<Balance[]>(app, 'trialBalance', {}, []);
  return html`<section class="card pad" data-testid="balances">
    <h2>${tr('ميزان المراجعة', 'Trial balance')}</h2>
    <div class="tablewrap"><table class="rt">
      <thead><tr><th>${tr('الحساب', 'Account')}</th><th class="num">${tr('مدين', 'Debit')}</th><th class="num">${tr('دائن', 'Credit')}</th></tr></thead>
      <tbody>${rows.map((r) => html`<tr data-testid="balance" data-account=${r.account} data-debit=${r.debit} data-credit=${r.credit}>
        <td data-l=${tr('الحساب', 'Account')}><bdi>${r.account}</bdi></td>
        <td class="num" data-l=${tr('مدين', 'Debit')}>${amountOrEmpty(app, r.debit)}</td>
        <td class="num" data-l=${tr('دائن', 'Credit')}>${amountOrEmpty(app, r.credit)}</td>
      </tr>`)}</tbody>
    </table></div>
  </section>`;
}

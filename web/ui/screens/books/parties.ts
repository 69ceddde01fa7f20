// A customer's or a supplier's statement, and how late each party is.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';
import type { BooksState, Side } from './state.ts';
import { cell, moreButton, typeLabel } from './words.ts';

interface AgingRow {
  id: string;
  d0_30: number;
  d31_60: number;
  d61_90: number;
  d90plus: number;
  advance: number;
  total: number;
}

const aging = (app: App, side: Side, asOf: string): AgingRow[] => ask(app, 'debtAging', { side, asOf }, []);

const ledgerAccount = (side: Side): string => (side === 'customer' ? 'AR' : 'AP');

// The parties of the open aging first, then every other party of the side's account.
export function partiesOf(app: App, side: Side): string[] {
  const lines = ask<{ lines: { party?: string }[] }>(app, 'accountLedger', { account: ledgerAccount(side), from: '0000-01-01', to: '9999-12-31' }, { lines: [] }).lines;
  const names = [...aging(app, side, '2099-12-31').map((r) => r.id), ...lines.map((l) => l.party ?? '').filter(Boolean)];
  return [...new Set(names)];
}

interface Statement {
  opening: number;
  lines: { date: string; seq: number; type: string; charge: number; settle: number; balance: number }[];
  closing: number;
}

// A party no longer offered gives way to the first one offered.
export function chosenParty(app: App, s: BooksState, names = partiesOf(app, s.side)): string {
  return names.includes(s.party) ? s.party : (names[0] ?? '');
}

export function statementTab(app: App, s: BooksState): TemplateResult {
  const names = partiesOf(app, s.side);
  const party = chosenParty(app, s, names);
  const choice = html`<div class="row">
    <select id="bk-side" aria-label=${tr('عميل أو مورد', 'Customer or supplier')} data-a="booksPick" data-field="side">
      <option value="customer" ?selected=${s.side === 'customer'}>${tr('عميل', 'Customer')}</option>
      <option value="supplier" ?selected=${s.side === 'supplier'}>${tr('مورد', 'Supplier')}</option>
    </select>
    <select id="bk-party" aria-label=${tr('الاسم', 'Name')} data-a="booksPick" data-field="party">${names.map((n) => html`<option value=${n} ?selected=${n === party}>${n}</option>`)}</select>
  </div>`;
  if (!party) return html`${choice}<p class="mute" data-testid="st-none">${tr('مفيش عملاء أو موردين بالآجل لسه', 'No credit customers or suppliers yet')}</p>`;
  const st = ask<Statement>(app, 'partyStatement', { side: s.side, party, from: s.from, to: s.to }, { opening: 0, lines: [], closing: 0 });
  const charged = s.side === 'customer' ? tr('عليه', 'Charged') : tr('لينا عليه', 'Billed');
  return html`${choice}
    <div class="tablewrap"><table class="rt" data-testid="st">
      <thead><tr><th>${tr('التاريخ', 'Date')}</th><th>#</th><th>${tr('النوع', 'Type')}</th><th class="num">${charged}</th>
        <th class="num">${tr('اتدفع', 'Settled')}</th><th class="num">${tr('الرصيد', 'Balance')}</th></tr></thead>
      <tbody>
        <tr class="total"><td>${s.from}</td><td></td><td>${tr('رصيد أول المدة', 'Opening balance')}</td><td></td><td></td><td class="num">${app.money.cell(st.opening)}</td></tr>
        ${st.lines.slice(0, s.limit).map((l) => html`<tr data-testid="st-line"><td data-l=${tr('التاريخ', 'Date')}>${l.date}</td><td data-l="#">${l.seq}</td>
          <td data-l=${tr('النوع', 'Type')}>${typeLabel(app, l.type)}</td><td class="num" data-l=${charged}>${cell(app, l.charge)}</td>
          <td class="num" data-l=${tr('اتدفع', 'Settled')}>${cell(app, l.settle)}</td><td class="num" data-l=${tr('الرصيد', 'Balance')}>${app.money.cell(l.balance)}</td></tr>`)}
        <tr class="total"><td></td><td></td><td>${tr('رصيد آخر المدة', 'Closing balance')}</td><td></td><td></td><td class="num">${app.money.cell(st.closing)}</td></tr>
      </tbody>
    </table></div>
    ${moreButton(s.limit, st.lines.length)}`;
}

function agingTable(app: App, title: string, rows: AgingRow[], id: string): TemplateResult {
  return html`<h3>${title}</h3>
    <div class="tablewrap"><table class="rt" data-testid=${id}>
      <thead><tr><th>${tr('الاسم', 'Name')}</th><th class="num">0-30</th><th class="num">31-60</th><th class="num">61-90</th><th class="num">+90</th>
        <th class="num">${tr('مقدّم', 'Advance')}</th><th class="num">${tr('الإجمالي', 'Total')}</th></tr></thead>
      <tbody>${rows.length
        ? rows.map((r) => html`<tr><td data-l=${tr('الاسم', 'Name')}><bdi>${r.id}</bdi></td><td class="num" data-l="0-30">${cell(app, r.d0_30)}</td>
            <td class="num" data-l="31-60">${cell(app, r.d31_60)}</td><td class="num" data-l="61-90">${cell(app, r.d61_90)}</td>
            <td class="num" data-l="+90">${cell(app, r.d90plus, true)}</td><td class="num" data-l=${tr('مقدّم', 'Advance')}>${cell(app, r.advance)}</td>
            <td class="num" data-l=${tr('الإجمالي', 'Total')}>${cell(app, r.total)}</td></tr>`)
        : html`<tr><td colspan="7">—</td></tr>`}</tbody>
    </table></div>`;
}

export function agingTab(app: App, s: BooksState): TemplateResult {
  return html`<p class="mute">${tr(`العمر بالأيام لحد ${s.to} · أي دفعة بتسدّ أقدم فاتورة الأول`, `Age in days as of ${s.to} · each payment settles the oldest invoice first`)}</p>
    ${agingTable(app, tr('العملاء', 'Customers'), aging(app, 'customer', s.to), 'ag-customers')}
    ${agingTable(app, tr('الموردين', 'Suppliers'), aging(app, 'supplier', s.to), 'ag-suppliers')}`;
}

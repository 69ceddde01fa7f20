// One account's movements over the period, and the journal of every entry
// (or of the one operation opened from a ledger line).
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';
import type { BooksState } from './state.ts';
import type { AccountInfo } from './words.ts';
import { accountLabel, cell, creditHead, debitHead, itemName, moreButton, typeLabel } from './words.ts';

interface LedgerLine {
  date: string;
  seq: number;
  type: string;
  party?: string;
  debit: number;
  credit: number;
  balance: number;
}

interface Ledger {
  opening: number;
  lines: LedgerLine[];
  closing: number;
}

function accountChoice(app: App, s: BooksState): TemplateResult {
  const accounts = ask<{ rows: AccountInfo[] }>(app, 'computeTrialBalance', { from: '2000-01-01', to: s.to }, { rows: [] }).rows;
  return html`<label for="bk-acc">${tr('الحساب', 'Account')}</label>
    <select id="bk-acc" data-a="booksPick" data-field="acc">
      <option value="CASH:" ?selected=${s.acc === 'CASH:'}>${tr('كل الخزائن', 'All cash drawers')}</option>
      ${accounts.map((a) => html`<option value=${a.code} ?selected=${s.acc === a.code}>${a.number} · ${accountLabel(app, a.code, s.pro)}</option>`)}
    </select>`;
}

export function ledgerTab(app: App, s: BooksState): TemplateResult {
  const gl = ask<Ledger>(app, 'accountLedger', { account: s.acc, from: s.from, to: s.to }, { opening: 0, lines: [], closing: 0 });
  return html`${accountChoice(app, s)}
    <div class="tablewrap"><table class="rt" data-testid="gl">
      <thead><tr><th>${tr('التاريخ', 'Date')}</th><th>#</th><th>${tr('النوع', 'Type')}</th><th>${tr('الطرف', 'Party')}</th>
        <th class="num">${debitHead(s)}</th><th class="num">${creditHead(s)}</th><th class="num">${tr('الرصيد', 'Balance')}</th></tr></thead>
      <tbody>
        <tr class="total"><td>${s.from}</td><td></td><td>${tr('رصيد أول المدة', 'Opening balance')}</td><td></td><td></td><td></td><td class="num">${app.money.cell(gl.opening)}</td></tr>
        ${gl.lines.slice(0, s.limit).map((l) => html`<tr class="click" data-a="booksEntry" data-seq=${l.seq} data-testid="gl-line">
          <td data-l=${tr('التاريخ', 'Date')}>${l.date}</td><td data-l="#">${l.seq}</td><td data-l=${tr('النوع', 'Type')}>${typeLabel(app, l.type)}</td>
          <td data-l=${tr('الطرف', 'Party')}><bdi>${l.party ?? ''}</bdi></td><td class="num" data-l=${debitHead(s)}>${cell(app, l.debit)}</td>
          <td class="num" data-l=${creditHead(s)}>${cell(app, l.credit)}</td><td class="num" data-l=${tr('الرصيد', 'Balance')}>${app.money.cell(l.balance)}</td>
        </tr>`)}
        <tr class="total"><td></td><td></td><td>${tr('رصيد آخر المدة', 'Closing balance')}</td><td></td><td></td><td></td><td class="num" data-testid="gl-closing">${app.money.cell(gl.closing)}</td></tr>
      </tbody>
    </table></div>
    ${moreButton(s.limit, gl.lines.length)}`;
}

interface Entry {
  seq: number;
  date: string;
  type: string;
  hash: string;
  reverses?: string;
  lines: (AccountInfo & { debit: number; credit: number; party?: string })[];
}

function entryView(app: App, s: BooksState, e: Entry): TemplateResult {
  return html`<div class="entry" data-testid="jr-entry" data-seq=${e.seq}>
    <div class="trow"><span><b>#${e.seq} · ${typeLabel(app, e.type)}</b> <span class="mute">${e.date}${e.reverses ? ` · ${tr('بيلغي', 'undoes')} ${e.reverses.slice(0, 8)}` : ''}</span></span>
      <span class="dc mute"><span>${debitHead(s)}</span><span>${creditHead(s)}</span></span></div>
    ${e.lines.map((l) => html`<div class="trow"><span>${itemName(app, l, s.pro)}${l.party ? html` · <bdi>${l.party}</bdi>` : nothing}</span>
      <span class="dc"><span title=${debitHead(s)}>${cell(app, l.debit)}</span><span title=${creditHead(s)}>${cell(app, l.credit)}</span></span></div>`)}
    <div class="mute">${tr('ختم', 'Seal')} <code dir="ltr">${e.hash.slice(0, 16)}</code></div>
  </div>`;
}

export function journalTab(app: App, s: BooksState): TemplateResult {
  const all = ask<Entry[]>(app, 'journalEntries', { from: s.from, to: s.to }, []);
  const entries = s.seq ? all.filter((e) => e.seq === s.seq) : all;
  return html`<div data-testid="jr">
    ${s.seq
      ? html`<div class="row"><b>${tr(`العملية رقم ${s.seq}`, `Operation #${s.seq}`)}</b><button class="btn2 sm" data-a="booksEntry" data-seq="0">${tr('كل القيود', 'All entries')}</button></div>`
      : nothing}
    ${entries.length ? entries.slice(0, s.limit).map((e) => entryView(app, s, e)) : html`<p class="mute">—</p>`}
    ${moreButton(s.limit, entries.length)}
  </div>`;
}

// The statement file read and matched: what the books already hold, and what
// is not in them yet. A line the rule did not match can be matched by hand;
// the books then check its amount when the matching is approved.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { BankEntry, BankMatch, StatementLine } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { mayWriteBooks, readsOnly } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { matchStatement, unmatchedEntries } from './bank-calls.ts';

const shown = (app: App): BankMatch | undefined => app.model.local.bankMatch as BankMatch | undefined;

// Entries a line may still be matched to by hand: none taken by another line.
function freeEntries(app: App, lines: StatementLine[]): BankEntry[] {
  if (readsOnly(app) || lines.every((l) => l.match)) return [];
  const taken = new Set(lines.flatMap((l) => (l.match ? [l.match.opId] : [])));
  return unmatchedEntries(app).entries.filter((e) => !taken.has(e.opId));
}

function handChoice(app: App, i: number, free: BankEntry[]): TemplateResult | typeof nothing {
  if (!free.length) return nothing;
  return html`<select id=${`bk-hand-${i}`} aria-label=${tr('أو طابقها بإيدك', 'Or match it by hand')}>
    <option value="">${tr('أو طابقها بإيدك', 'Or match it by hand')}</option>
    ${free.map((e) => html`<option value=${e.opId}>#${e.seq} · ${e.date} · ${app.money.format(e.net)}</option>`)}
  </select>`;
}

function lineRow(app: App, line: StatementLine, i: number, free: BankEntry[]): TemplateResult {
  return html`<tr data-testid="statement-line">
    <td data-l=${tr('التاريخ', 'Date')}><bdi dir="ltr">${line.day}</bdi></td>
    <td data-l=${tr('المبلغ', 'Amount')}>${app.money.cell(line.amount)}</td>
    <td data-l=${tr('البيان', 'Text')}>${line.text}</td>
    <td data-l=${tr('الحالة', 'State')}>${line.match
      ? html`<span class="tag good">${tr('اتطابق', 'Matched')} #${line.match.seq}</span>`
      : html`<span class="tag warnt">${tr('مش عندك — سجّله', 'Not in your books — record it')}</span> ${handChoice(app, i, free)}`}</td>
  </tr>`;
}

function resultView(app: App, result: BankMatch): TemplateResult {
  const free = freeEntries(app, result.lines);
  return html`<p data-testid="matched-count">${tr(
      `${result.matched} من ${result.total} اتطابقوا لوحدهم`,
      `${result.matched} of ${result.total} matched by themselves`,
    )}</p>
    <div class="tablewrap"><table class="rt">
      <thead><tr><th>${tr('التاريخ', 'Date')}</th><th>${tr('المبلغ', 'Amount')}</th><th>${tr('البيان', 'Text')}</th><th>${tr('الحالة', 'State')}</th></tr></thead>
      <tbody>${result.lines.map((l, i) => lineRow(app, l, i, free))}</tbody></table></div>
    ${readsOnly(app) ? nothing : html`<button class="btn" data-a="bankSave">${tr('اعتمد المطابقة', 'Approve the matching')}</button>`}`;
}

export function matchingCard(app: App): TemplateResult {
  const result = shown(app);
  return html`<section class="card pad span-all" data-testid="bank-matching">
    <h2>${tr('مطابقة كشف البنك', 'Bank statement matching')}</h2>
    <label>${tr('اسم الكشف', 'Statement name')}<input id="bk-name" placeholder=${tr('أكتوبر 2026', 'October 2026')} autocomplete="off" /></label>
    <label>${tr('ملف الكشف', 'Statement file')}<input id="bk-stmt" type="file" accept=".csv,.txt,text/csv,text/plain" /></label>
    <button class="btn2" data-a="bankFile">${tr('طابق', 'Match')}</button>
    ${result?.lines.length ? resultView(app, result) : nothing}
  </section>`;
}

export async function matchFile(app: App): Promise<void> {
  const file = (document.getElementById('bk-stmt') as HTMLInputElement | null)?.files?.[0];
  if (!file) return app.refuse(tr('اختار ملف الكشف', 'Choose the statement file'));
  const result = matchStatement(app, await file.text());
  if (typeof result === 'string') return app.refuse(result);
  app.model.local.bankMatch = result;
}

export async function saveMatching(app: App): Promise<void> {
  const result = shown(app);
  if (!result || !mayWriteBooks(app)) return;
  const byHand = new Map(result.lines.map((l, i) => [l, field(`bk-hand-${i}`)] as const).filter(([l, opId]) => !l.match && opId));
  const matches = result.lines.flatMap((l) => {
    const opId = l.match?.opId ?? byHand.get(l);
    return opId ? [{ opId, amount: l.amount }] : [];
  });
  if (!matches.length) return;
  const statement = field('bk-name').trim() || localDay();
  if (await app.submit({ type: 'reconcile', account: 'BANK', statement, matches }, tr('المطابقة اتسجّلت', 'Matching recorded'))) {
    // What is left on screen is what the approval did not take; none of it matched.
    const left = result.lines.filter((l) => !l.match && !byHand.has(l));
    app.model.local.bankMatch = { lines: left, matched: 0, total: left.length };
  }
}

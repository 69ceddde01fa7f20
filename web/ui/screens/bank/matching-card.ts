// The statement file read and matched: what the books already hold, and what
// is not in them yet. A line the rule did not match can be matched by hand;
// the books then check its amount when the matching is approved.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks, readsOnly } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import type { BankEntry, MatchedLine } from './match.ts';
import { matchStatement, unmatchedBankEntries } from './match.ts';
import { readStatement } from './statement.ts';

const shown = (app: App): MatchedLine[] => (app.model.local.bankLines as MatchedLine[] | undefined) ?? [];

function handChoice(app: App, i: number, free: BankEntry[]): TemplateResult | typeof nothing {
  if (readsOnly(app) || !free.length) return nothing;
  return html`<select id=${`bk-hand-${i}`} aria-label=${tr('أو طابقها بإيدك', 'Or match it by hand')}>
    <option value="">${tr('أو طابقها بإيدك', 'Or match it by hand')}</option>
    ${free.map((e) => html`<option value=${e.opId}>#${e.seq} · ${e.date} · ${app.money.format(e.net)}</option>`)}
  </select>`;
}

function lineRow(app: App, line: MatchedLine, i: number, free: BankEntry[]): TemplateResult {
  return html`<tr data-testid="statement-line">
    <td dir="ltr">${line.day}</td><td>${app.money.cell(line.amount)}</td><td>${line.text}</td>
    <td>${line.match
      ? html`<span class="tag good">${tr('اتطابق', 'Matched')} #${line.match.seq}</span>`
      : html`<span class="tag warnt">${tr('مش عندك — سجّله', 'Not in your books — record it')}</span> ${handChoice(app, i, free)}`}</td>
  </tr>`;
}

export function matchingCard(app: App): TemplateResult {
  const lines = shown(app);
  const taken = new Set(lines.flatMap((l) => (l.match ? [l.match.opId] : [])));
  const free = unmatchedBankEntries(app).filter((e) => !taken.has(e.opId));
  const matched = lines.filter((l) => l.match).length;
  return html`<section class="card pad span-all" data-testid="bank-matching">
    <h2>${tr('مطابقة كشف البنك', 'Bank statement matching')}</h2>
    <label>${tr('اسم الكشف', 'Statement name')}<input id="bk-name" placeholder=${tr('أكتوبر 2026', 'October 2026')} autocomplete="off" /></label>
    <label>${tr('ملف الكشف', 'Statement file')}<input id="bk-stmt" type="file" accept=".csv,.txt,text/csv,text/plain" /></label>
    <button class="btn2" data-a="bankFile">${tr('طابق', 'Match')}</button>
    ${lines.length
      ? html`<p data-testid="matched-count">${tr(`${matched} من ${lines.length} اتطابقوا لوحدهم`, `${matched} of ${lines.length} matched by themselves`)}</p>
          <div class="tablewrap"><table>
            <thead><tr><th>${tr('التاريخ', 'Date')}</th><th>${tr('المبلغ', 'Amount')}</th><th>${tr('البيان', 'Text')}</th><th>${tr('الحالة', 'State')}</th></tr></thead>
            <tbody>${lines.map((l, i) => lineRow(app, l, i, free))}</tbody></table></div>
          ${readsOnly(app) ? nothing : html`<button class="btn" data-a="bankSave">${tr('اعتمد المطابقة', 'Approve the matching')}</button>`}`
      : nothing}
  </section>`;
}

export async function matchFile(app: App): Promise<void> {
  const file = (document.getElementById('bk-stmt') as HTMLInputElement | null)?.files?.[0];
  if (!file) return app.refuse(tr('اختار ملف الكشف', 'Choose the statement file'));
  const lines = readStatement(await file.text(), (t) => app.money.parse(t));
  app.model.local.bankLines = matchStatement(lines, unmatchedBankEntries(app));
}

export async function saveMatching(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const lines = shown(app);
  const byHand = new Map(lines.map((l, i) => [l, field(`bk-hand-${i}`)] as const).filter(([l, opId]) => !l.match && opId));
  const matches = lines.flatMap((l) => {
    const opId = l.match?.opId ?? byHand.get(l);
    return opId ? [{ opId, amount: l.amount }] : [];
  });
  if (!matches.length) return;
  const statement = field('bk-name').trim() || localDay();
  if (await app.submit({ type: 'reconcile', account: 'BANK', statement, matches }, tr('المطابقة اتسجّلت', 'Matching recorded')))
    app.model.local.bankLines = lines.filter((l) => !l.match && !byHand.has(l));
}

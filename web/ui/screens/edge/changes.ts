// The accountant's view: which accounts moved most differently from last
// month, each account's net movement in both months.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { lang, tr } from '../../shell/lang.ts';
import type { BalanceRow } from './month.ts';
import { chosenMonth, monthRange, trialRows } from './month.ts';

const SHOWN = 12;

export interface Change {
  row: BalanceRow;
  now: number;
  before: number;
  change: number;
}

export function biggestChanges(app: App, month: string): Change[] {
  const net = (r: BalanceRow) => r.debit - r.credit;
  const before = new Map(trialRows(app, monthRange(app, month, 1)).map((r) => [r.code, net(r)]));
  return trialRows(app, monthRange(app, month))
    .map((row) => ({ row, now: net(row), before: before.get(row.code) ?? 0 }))
    .map((c) => ({ ...c, change: c.now - c.before }))
    .filter((c) => c.change !== 0)
    .sort((a, b) => Math.abs(b.change) - Math.abs(a.change))
    .slice(0, SHOWN);
}

export function changesCard(app: App): TemplateResult {
  const list = biggestChanges(app, chosenMonth(app));
  const m = (minor: number) => app.money.format(minor);
  const heads = [tr('الحساب', 'Account'), tr('الشهر اللي فات', 'Last month'), tr('الشهر ده', 'This month'), tr('الفرق', 'Change')];
  return html`<section class="card pad span-all" data-testid="changes">
    <h2>${tr('شاشة المحاسب: أكبر الفروق عن الشهر اللي فات', 'Accountant view: biggest changes from last month')}</h2>
    ${list.length
      ? html`<div class="tablewrap"><table class="rt">
          <thead><tr>${heads.map((h) => html`<th>${h}</th>`)}</tr></thead>
          <tbody>${list.map((c) => html`<tr data-testid="change" data-code=${c.row.code} data-change=${c.change}>
            <td data-l=${heads[0]}><span><span dir="ltr">${c.row.number}</span> ${lang() === 'ar' ? c.row.ar : c.row.en}</span></td>
            <td class="num" data-l=${heads[1]}>${m(c.before)}</td><td class="num" data-l=${heads[2]}>${m(c.now)}</td>
            <td class="num ${c.change < 0 ? 'neg' : ''}" data-l=${heads[3]}>${m(c.change)}</td></tr>`)}</tbody>
        </table></div>`
      : html`<p class="mute">${tr('مفيش حركة', 'No movement')}</p>`}
    <p class="mute small">${tr('صافي حركة كل حساب (مدين ناقص دائن) في الشهرين، مرتّب بأكبر فرق', 'Net movement of each account (debit less credit) in both months, biggest change first')}</p>
  </section>`;
}

// The accountant's view: which accounts moved most differently from last
// month, each account's net movement in both months.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { lang, tr } from '../../shell/lang.ts';
import { chosenMonth } from './month.ts';

// An account's net movement (debit less credit) last month and this month,
// largest change first, as the core ranks them.
interface Change {
  code: string;
  number: string;
  ar: string;
  en: string;
  before: number;
  now: number;
  change: number;
}

export function changesCard(app: App): TemplateResult {
  const list = coreList<Change>(app, 'biggestChanges', { month: chosenMonth(app) });
  const m = (minor: number) => app.money.format(minor);
  const heads = [tr('الحساب', 'Account'), tr('الشهر اللي فات', 'Last month'), tr('الشهر ده', 'This month'), tr('الفرق', 'Change')];
  return html`<section class="card pad span-all" data-testid="changes">
    <h2>${tr('شاشة المحاسب: أكبر الفروق عن الشهر اللي فات', 'Accountant view: biggest changes from last month')}</h2>
    ${list.length
      ? html`<div class="tablewrap"><table class="rt">
          <thead><tr>${heads.map((h) => html`<th>${h}</th>`)}</tr></thead>
          <tbody>${list.map((c) => html`<tr data-testid="change" data-code=${c.code} data-change=${c.change}>
            <td data-l=${heads[0]}><span><span dir="ltr">${c.number}</span> ${lang() === 'ar' ? c.ar : c.en}</span></td>
            <td class="num" data-l=${heads[1]}>${m(c.before)}</td><td class="num" data-l=${heads[2]}>${m(c.now)}</td>
            <td class="num ${c.change < 0 ? 'neg' : ''}" data-l=${heads[3]}>${m(c.change)}</td></tr>`)}</tbody>
        </table></div>`
      : html`<p class="mute">${tr('مفيش حركة', 'No movement')}</p>`}
    <p class="mute small">${tr('صافي حركة كل حساب (مدين ناقص دائن) في الشهرين، مرتّب بأكبر فرق', 'Net movement of each account (debit less credit) in both months, biggest change first')}</p>
  </section>`;
}

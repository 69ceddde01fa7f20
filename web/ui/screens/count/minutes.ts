// The minutes of a posted count: what was found, what it was worth at the
// moving-average cost, and room for two signatures; printable.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { ROLE_TITLES } from '../../shell/navigation.ts';
import type { Minutes } from './count-state.ts';
import { keepMinutes, modeTitle } from './count-state.ts';

// One formatter for every row: building one per number is slow.
const QTY = new Intl.NumberFormat('en-US', { minimumFractionDigits: 3, maximumFractionDigits: 3 });
const qtyText = (q: number) => QTY.format(q / 1000);

export function minutesPage(app: App, m: Minutes): TemplateResult {
  const differing = m.rows.filter((r) => r.counted !== r.book);
  const total = m.rows.reduce((sum, r) => sum + r.value, 0);
  return html`<section class="card pad" data-testid="count-minutes">
    <h2>${tr('محضر جرد', 'Stock count minutes')}</h2>
    <p><b>${app.model.settings.shopName || 'Qorvana'}</b> · <bdi class="num" dir="ltr">${m.date}</bdi> · ${tr('اعتمده', 'Approved by')} ${m.by || tr(...ROLE_TITLES.admin)} · ${modeTitle(m.mode)}</p>
    <div class="tablewrap fits figures"><table>
      <thead><tr><th>${tr('الصنف', 'Product')}</th><th class="num">${tr('في الدفاتر', 'Book')}</th><th class="num">${tr('اتعد', 'Counted')}</th>
        <th class="num">${tr('الفرق', 'Difference')}</th><th class="num">${tr('قيمة الفرق', 'Value')}</th></tr></thead>
      <tbody>
        ${m.rows.map((r) => {
          const diff = r.counted - r.book;
          return html`<tr data-testid="minutes-row"><td>${r.name}</td><td class="num">${qtyText(r.book)}</td><td class="num">${qtyText(r.counted)}</td>
            <td class="num ${diff < 0 ? 'neg' : ''}">${qtyText(diff)}</td><td class="num ${r.value < 0 ? 'neg' : ''}">${app.money.format(r.value)}</td></tr>`;
        })}
        <tr class="total" data-testid="minutes-total"><td colspan="3">${tr('صافي الفروق', 'Net difference')}</td>
          <td class="num"><bdi>${fill(tr('{n} صنف', '{n} items'), { n: differing.length })}</bdi></td><td class="num ${total < 0 ? 'neg' : ''}">${app.money.format(total)}</td></tr>
      </tbody>
    </table></div>
    <p class="hint">${tr('الفروق اتسجّلت في الدفاتر (حساب فروق الجرد) ومختومة · التوقيعات:', 'Differences are posted to the books (stock differences account) and sealed · Signatures:')}</p>
    <div class="signatures"><span></span><span></span></div>
    <div class="row noprint">
      <button class="btn" data-a="print">${tr('اطبع المحضر', 'Print the minutes')}</button>
      <button class="btn2" data-a="cntClose">${tr('تمام', 'Done')}</button>
    </div>
  </section>`;
}

export const minutesActions: ActionTable = {
  cntClose(app) {
    keepMinutes(app, undefined);
  },
};

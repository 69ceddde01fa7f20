// The asset register: what each asset cost, how much of it is worn, what is
// left on the books; the month's depreciation and an asset sold or scrapped.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { coreList } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';

interface Asset {
  id: string;
  name: string;
  cost: number;
  lifeMonths: number;
  booked: number;
  months: string[];
  disposed: boolean;
  bookValue: number;
}

export function depreciationCard(): TemplateResult {
  return html`<section class="card pad" data-testid="depreciation">
    <label>${tr('شهر الإهلاك', 'Month')}<input id="dp-month" type="month" dir="ltr" .value=${localDay().slice(0, 7)} /></label>
    <button class="btn2" data-a="deprGo">${tr('سجّل إهلاك الشهر', "Post the month's depreciation")}</button>
  </section>`;
}

function assetRow(app: App, a: Asset): TemplateResult {
  return html`<tr data-testid="asset-row">
    <td>${a.name}${a.disposed ? html` <span class="tag">${tr('اتباع', 'Disposed')}</span>` : nothing}</td>
    <td>${app.money.cell(a.cost)}</td>
    <td data-testid="worn">${app.money.cell(a.booked)}</td>
    <td data-testid="book-value">${app.money.cell(a.bookValue)}</td>
    <td class="num" dir="ltr" data-testid="months">${a.months.length}/${a.lifeMonths}</td>
    <td>${a.disposed ? nothing : html`<button class="btn2 sm" data-a="assetSell" data-id=${a.id}>${tr('بيع أو شيل', 'Sell or scrap')}</button>`}</td>
  </tr>`;
}

export function assetList(app: App): TemplateResult {
  const assets = coreList<Asset>(app, 'assets');
  return html`<section class="card pad span-all" data-testid="asset-list">
    ${assets.length
      ? html`<div class="tablewrap"><table>
          <thead><tr><th>${tr('الأصل', 'Asset')}</th><th>${tr('التكلفة', 'Cost')}</th><th>${tr('اتهلك', 'Worn')}</th>
            <th>${tr('القيمة الدفترية', 'Book value')}</th><th>${tr('الشهور', 'Months')}</th><th></th></tr></thead>
          <tbody>${assets.map((a) => assetRow(app, a))}</tbody></table></div>`
      : html`<p class="mute">${tr('مفيش أصول لسه', 'No assets yet')}</p>`}
  </section>`;
}

export async function postDepreciation(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  await app.submit({ type: 'depreciate', month: field('dp-month') }, tr('الإهلاك اتسجّل', 'Depreciation posted'));
}

export async function disposeAsset(app: App, assetId = ''): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const typed = prompt(tr('بعته بكام؟ (0 لو اتشال من غير بيع)', 'Sold for how much? (0 if scrapped)'));
  if (typed === null) return;
  const price = app.money.parse(typed.trim() || '0');
  if (price === undefined || price < 0) return app.refuse(tr('اكتب المبلغ', 'Enter the amount'));
  const command = { type: 'assetDispose', assetId, price, ...(price ? { to: CASH } : {}) };
  await app.submit(command, tr('الأصل اتشال من الدفاتر', 'Asset removed from the books'));
}

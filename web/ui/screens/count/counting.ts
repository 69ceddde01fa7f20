// Counting: one field per product, book quantities hidden so the count
// stays honest; then the review, where they show for the first time.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { keyed } from 'lit-html/directives/keyed.js';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { shopStock } from '../../shell/products.ts';
import { unitsText } from '../../shell/units.ts';
import type { TillProduct } from '../sell/lines.ts';
import { shelfPhotoCard } from './shelf-photos.ts';
import type { CountNow } from './count-state.ts';
import { countNow, keepCount, modeTitle } from './count-state.ts';

// Digits with at most three decimals.
const COUNT_TEXT = /^\d+(\.\d{1,3})?$/;

const fieldId = (i: number) => `cnt-${i}`;

const productOf = (app: App, sku: string) => app.model.productIndex.get(sku) as TillProduct | undefined;

// Products drawn at once, typing or reviewing: a full count of a big shop is thousands.
const FIELDS_A_PAGE = 100;

const pageOf = (app: App, count: CountNow): number =>
  Math.min(Number(app.model.local.countPage ?? 0), Math.max(0, Math.ceil(count.skus.length / FIELDS_A_PAGE) - 1));

function pager(page: number, pages: number): TemplateResult | typeof nothing {
  if (pages <= 1) return nothing;
  return html`<div class="row">
    <button class="btn2" data-a="cntPage" data-to=${page - 1} ?disabled=${page === 0}>${tr('اللي قبله', 'Previous')}</button>
    <span class="num">${page + 1} / ${pages}</span>
    <button class="btn2" data-a="cntPage" data-to=${page + 1} ?disabled=${page === pages - 1}>${tr('اللي بعده', 'Next')}</button>
  </div>`;
}

export function countingPage(app: App, count: CountNow): TemplateResult {
  const page = pageOf(app, count);
  const pages = Math.ceil(count.skus.length / FIELDS_A_PAGE);
  const first = page * FIELDS_A_PAGE;
  return html`<section class="card pad" data-testid="counting">
    <h2>${modeTitle(count.mode)}</h2>
    <p class="hint">${fill(
      tr('بدأ {time} · {n} صنف · عدّ اللي على الرف واكتبه — كمية الدفاتر مستخبية عشان العد يبقى أمين', 'Started {time} · {n} items · count the shelf — book quantities are hidden so the count stays honest'),
      { time: count.started, n: count.skus.length },
    )}</p>
    ${keyed(page, html`${count.skus.slice(first, first + FIELDS_A_PAGE).map((sku, k) => {
      const p = productOf(app, sku);
      return html`<label class="count-field" data-testid="count-field">
        <span><b>${p?.name ?? sku}</b><br /><small class="num" dir="ltr">${p?.barcode ?? ''}</small>${p?.category ? html` · <small>${p.category}</small>` : ''}</span>
        <input id=${fieldId(first + k)} inputmode="decimal" placeholder="0" autocomplete="off" value=${count.vals[sku] ?? ''} />
      </label>`;
    })}`)}
    ${pager(page, pages)}
    ${shelfPhotoCard()}
    <div class="row">
      <button class="btn" data-a="cntReview">${tr('خلصت العد — راجع', 'Done counting — review')}</button>
      <button class="btn2" data-a="cntCancel">${tr('إلغاء', 'Cancel')}</button>
    </div>
  </section>`;
}

// Thousandths of a typed count; the core reads quantities, and gives nothing for zero.
export function countedQty(app: App, text: string): number {
  return app.money.parseQuantity(text) ?? 0;
}


export function reviewPage(app: App, count: CountNow): TemplateResult {
  const admin = app.model.role === 'admin';
  const page = pageOf(app, count);
  const first = page * FIELDS_A_PAGE;
  return html`<section class="card pad" data-testid="count-review">
    <h2>${tr('مراجعة الجرد', 'Review the count')}</h2>
    <p class="hint">${tr('دلوقتي بس بتظهر كميات الدفاتر — اللي عدّ ما شافهاش', 'Book quantities show only now — the counter never saw them')}</p>
    <div class="tablewrap fits figures"><table>
      <thead><tr><th>${tr('الصنف', 'Product')}</th><th class="num">${tr('في الدفاتر', 'Book')}</th><th class="num">${tr('اتعد', 'Counted')}</th><th class="num">${tr('الفرق', 'Difference')}</th></tr></thead>
      <tbody>${count.skus.slice(first, first + FIELDS_A_PAGE).map((sku) => {
        const book = shopStock(app, sku);
        const counted = countedQty(app, count.vals[sku]);
        const diff = counted - book;
        return html`<tr data-testid="review-row"><td>${productOf(app, sku)?.name ?? sku}</td><td class="num">${unitsText(book)}</td><td class="num">${unitsText(counted)}</td>
          <td class="num ${diff < 0 ? 'neg' : ''}">${diff === 0 ? '✓' : unitsText(diff)}</td></tr>`;
      })}</tbody>
    </table></div>
    ${pager(page, Math.ceil(count.skus.length / FIELDS_A_PAGE))}
    <div class="row">
      <button class="btn" data-a="cntPost">${admin ? tr('اعتمد وسجّل الفروق', 'Approve and post') : tr('المدير هو اللي بيعتمد', 'The manager approves')}</button>
      <button class="btn2" data-a="cntBack">${tr('عدّ تاني', 'Recount')}</button>
      <button class="btn2" data-a="cntCancel">${tr('إلغاء', 'Cancel')}</button>
    </div>
  </section>`;
}

// The count with what its drawn fields hold now.
export function syncTyped(count: CountNow): CountNow {
  const vals = { ...count.vals };
  count.skus.forEach((sku, i) => {
    const input = document.getElementById(fieldId(i)) as HTMLInputElement | null;
    if (input) vals[sku] = input.value.trim();
  });
  return { ...count, vals };
}

export const countingActions: ActionTable = {
  cntReview(app) {
    const stored = countNow(app);
    if (!stored) return;
    const count = syncTyped(stored);
    const missing = count.skus.filter((sku) => !COUNT_TEXT.test(count.vals[sku] ?? '')).length;
    count.review = missing === 0;
    keepCount(app, count);
    if (!missing) {
      app.model.local.countPage = 0;
      return;
    }
    // To the page of the first one left.
    app.model.local.countPage = Math.floor(count.skus.findIndex((sku) => !COUNT_TEXT.test(count.vals[sku] ?? '')) / FIELDS_A_PAGE);
    app.refuse(fill(tr('لسه {n} صنف ما اتعدّش', '{n} items not counted yet'), { n: missing }));
  },
  cntPage(app, el) {
    const count = countNow(app);
    if (!count) return;
    keepCount(app, syncTyped(count));
    app.model.local.countPage = Number(el.dataset.to);
  },
  cntBack(app) {
    const count = countNow(app);
    if (count) keepCount(app, { ...count, review: false });
  },
  cntCancel(app) {
    keepCount(app, undefined);
  },
};

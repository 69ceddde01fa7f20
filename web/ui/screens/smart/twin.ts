// The financial twin: next month worked out by the core from the last 30
// days, with the owner's discount, price, volume and new cost.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';

interface Twin {
  before: { sales: number; profit: number };
  after: { sales: number; profit: number };
  change: number;
  salesToKeepProfit: number;
}

const PERCENT = /^-?\d{1,3}(\.\d+)?$/;

// Empty is 0; anything else that is not a percent stops the sum.
const percent = (id: string): number | undefined => {
  const typed = field(id).trim();
  return !typed ? 0 : PERCENT.test(typed) ? Number(typed) : undefined;
};

export function twinCard(app: App): TemplateResult {
  const t = app.model.local.twin as Twin | undefined;
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="twin">
    <h2>${tr('التوأم المالي — جرّب قبل ما تقرر', 'The financial twin — try before you decide')}</h2>
    <div class="row">
      <label>${tr('خصم على كل حاجة %', 'Discount on everything %')}<input id="twin-disc" inputmode="decimal" dir="ltr" /></label>
      <label>${tr('زوّد الأسعار %', 'Raise prices %')}<input id="twin-up" inputmode="decimal" dir="ltr" /></label>
      <label>${tr('الكميات هتزيد/تقل %', 'Volume up/down %')}<input id="twin-vol" inputmode="decimal" dir="ltr" /></label>
      <label>${tr('مصروف شهري جديد (فرع · موظف)', 'New monthly cost (branch · staff)')}<input id="twin-cost" inputmode="decimal" dir="ltr" /></label>
    </div>
    <button class="btn" data-a="twinGo">${tr('احسبلي الشهر الجاي', 'Work out next month')}</button>
    ${t
      ? html`<div data-testid="twin-result">
          <div class="sumrow" data-id="before"><span class="label">${tr('الربح آخر 30 يوم', 'Profit last 30 days')}</span><b>${m(t.before.profit)}</b></div>
          <div class="sumrow" data-id="after"><span class="label">${tr('الربح المتوقع', 'Expected profit')}</span><b class=${t.after.profit < 0 ? 'neg' : ''}>${m(t.after.profit)}</b></div>
          <div class="sumrow" data-id="change"><span class="label">${tr('الفرق', 'Difference')}</span><b class=${t.change < 0 ? 'neg' : ''}>${m(t.change)}</b></div>
          ${t.change < 0 && t.salesToKeepProfit > 0
            ? html`<p class="finding gold">${fill(tr('عشان تحافظ على نفس الربح محتاج تبيع {target} بدل {sales}', 'To keep the same profit you need sales of {target}'), { target: m(t.salesToKeepProfit), sales: m(t.before.sales) })}</p>`
            : nothing}
        </div>`
      : nothing}
  </section>`;
}

export const twinActions: ActionTable = {
  twinGo(app) {
    const discountPct = percent('twin-disc');
    const priceUpPct = percent('twin-up');
    const volumeChangePct = percent('twin-vol');
    const typedCost = field('twin-cost').trim();
    const extraMonthlyCost = typedCost ? app.money.parse(typedCost) : 0;
    if (discountPct === undefined || priceUpPct === undefined || volumeChangePct === undefined || extraMonthlyCost === undefined)
      return app.toast(tr('راجع الأرقام', 'Check the numbers'), true);
    app.model.local.twin = ask<Twin | undefined>(app, 'financialTwin', { today: localDay(), discountPct, priceUpPct, volumeChangePct, extraMonthlyCost }, undefined);
  },
};

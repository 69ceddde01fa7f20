// A quick item: a line with no product, its price typed at the till.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { addQuickItem } from './add.ts';

export const mayQuickSell = (app: App): boolean => app.model.role === 'admin' || app.model.settings.cashierQuick === true;

export function quickSheet(app: App): TemplateResult | typeof nothing {
  if (!app.model.sale.quickOpen) return nothing;
  return html`<div class="sheet" data-a="quickClose">
    <div class="sheet-panel" role="dialog" aria-label=${tr('صنف سريع', 'Quick item')}>
      <h2>${tr('صنف سريع', 'Quick item')}</h2>
      <p class="hint">${tr('من غير ما تعرّف صنف — هتظهر في «رتّب أصنافك» لو اتكررت', 'No product needed — it shows up in "Tidy up" if it repeats')}</p>
      <label>${tr('السعر', 'Price')}<input id="q-price" inputmode="decimal" autocomplete="off" /></label>
      <label>${tr('الاسم (اختياري)', 'Name (optional)')}<input id="q-name" autocomplete="off" /></label>
      <div class="row"><button class="btn" data-a="quickAdd">${tr('أضف للفاتورة', 'Add to invoice')}</button></div>
    </div>
  </div>`;
}

export const quickActions: ActionTable = {
  quickOpen(app) {
    if (!mayQuickSell(app)) return;
    app.model.sale.quickOpen = true;
    app.model.focus = { id: 'q-price', value: '' };
  },
  quickClose(app) {
    app.model.sale.quickOpen = false;
  },
  quickAdd(app) {
    if (!mayQuickSell(app)) return;
    if (addQuickItem(app, field('q-price'), field('q-name'))) app.model.sale.quickOpen = false;
  },
};

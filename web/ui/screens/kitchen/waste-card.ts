// Waste: stock that went stale, fell or burnt, taken out of stock at its cost
// and counted as an expense of its own.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';

export function wasteCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="waste-card">
    <h2>${tr('الهالك', 'Waste')}</h2>
    <div class="form-grid">
      <label>${tr('الصنف', 'Item')}<select id="w-sku">${app.model.products.map((p) => html`<option value=${p.sku}>${p.name}</option>`)}</select></label>
      <label>${tr('الكمية', 'Qty')}<input id="w-qty" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
      <label>${tr('السبب', 'Reason')}<input id="w-reason" placeholder=${tr('بايت · وقع · اتحرق', 'Stale · dropped · burnt')} autocomplete="off" /></label>
    </div>
    <div class="row"><button class="btn2" data-a="wasteGo">${tr('سجّل الهالك', 'Record the waste')}</button></div>
    <div class="trow" data-testid="waste-total"><span>${tr('هالك لحد النهارده', 'Waste so far')}</span>${app.money.cell(ask(app, 'balance', { account: 'EXP:waste' }, 0))}</div>
  </section>`;
}

async function recordWaste(app: App): Promise<void> {
  const qty = app.money.parseQuantity(field('w-qty').trim());
  if (qty === undefined || qty <= 0) return app.refuse(tr('اكتب الكمية', 'Enter the qty'));
  const command = { type: 'waste', sku: field('w-sku'), loc: 'shop', qty, reason: field('w-reason').trim() };
  if (await app.submit(command, tr('الهالك اتسجّل', 'Waste recorded'))) clearFields('w-qty', 'w-reason');
}

export const wasteActions: ActionTable = { wasteGo: recordWaste };

// Cost centres, the owner's approval limit, and moving stock to another
// store or branch: the device-level cards of the settings page.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { field } from '../../shell/fields.ts';

const listOf = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v) => typeof v === 'string') : []);

interface StockRow {
  sku: string;
  loc: string;
  qty: number;
}

export function costCentreCard(app: App): TemplateResult {
  const s = app.model.settings;
  return html`<section class="card pad" data-testid="cost-centres">
    <h2>${tr('مراكز التكلفة والفروع', 'Cost centers and branches')}</h2>
    <label>${tr('مركز تكلفة الجهاز ده', 'This device’s cost center')}
      <input id="s-cc" list="s-cc-list" .value=${String(s.cc ?? '')} /></label>
    <datalist id="s-cc-list">${listOf(s.centers).map((c) => html`<option value=${c}></option>`)}</datalist>
    <button class="btn2" data-a="ccSave">${tr('احفظ', 'Save')}</button>
  </section>`;
}

export function approvalsCard(app: App): TemplateResult {
  const above = app.model.settings.approveAbove;
  return html`<section class="card pad" data-testid="approvals">
    <h2>${tr('الموافقات', 'Approvals')}</h2>
    <label>${tr('أي مصروف من موظف فوق', 'Any staff expense above')}
      <input id="s-approve" inputmode="decimal" dir="ltr" .value=${typeof above === 'number' && above > 0 ? app.money.typed(above) : ''} /></label>
    <p class="mute">${tr('يستنى موافقتي', 'waits for my approval')}</p>
    <button class="btn2" data-a="approveSave">${tr('احفظ', 'Save')}</button>
  </section>`;
}

export function stockMoveCard(app: App): TemplateResult {
  const answer = app.core.call('stockList', {});
  const rows = answer.ok ? (answer.value as StockRow[]) : [];
  const atShop = new Map(rows.filter((r) => r.loc === 'shop').map((r) => [r.sku, r.qty]));
  const places = new Map<string, number>();
  for (const r of rows) if (r.loc !== 'shop') places.set(r.loc, (places.get(r.loc) ?? 0) + r.qty);
  return html`<section class="card pad" data-testid="stock-move">
    <h2>${tr('نقل بضاعة لمخزن أو فرع تاني', 'Move stock to another store or branch')}</h2>
    <label>${tr('الصنف', 'Product')}
      <select id="mv-sku">
        <option value=""></option>
        ${app.model.products.map((p) => html`<option value=${p.sku}>${p.name} (${(atShop.get(p.sku) ?? 0) / 1000})</option>`)}
      </select></label>
    <label>${tr('الكمية', 'Quantity')}<input id="mv-qty" inputmode="decimal" dir="ltr" /></label>
    <label>${tr('المكان', 'Place')}<input id="mv-to" list="mv-places" /></label>
    <datalist id="mv-places">${listOf(app.model.settings.locs).map((l) => html`<option value=${l}></option>`)}</datalist>
    <button class="btn2" data-a="stockMove">${tr('انقل', 'Move')}</button>
    <dl>${[...places].map(([loc, qty]) => html`<dt>${loc}</dt><dd class="num">${qty / 1000}</dd>`)}</dl>
  </section>`;
}

export const placesActions: ActionTable = {
  ccSave(app) {
    const s = app.model.settings;
    const cc = field('s-cc').trim();
    s.cc = cc || undefined;
    if (cc && !listOf(s.centers).includes(cc)) s.centers = [...listOf(s.centers), cc];
    app.saveSettings();
    app.toast(cc ? fill(tr('كل عملية جاية هتتحسب على «{cc}»', 'New operations count for "{cc}"'), { cc }) : tr('من غير مركز تكلفة', 'No cost center'));
  },
  approveSave(app) {
    const typed = field('s-approve').trim();
    const amount = typed ? app.money.parse(typed) : 0;
    if (amount === undefined) return app.toast(tr('راجع الأرقام', 'Check the numbers'), true);
    app.model.settings.approveAbove = amount;
    app.saveSettings();
    app.toast(tr('اتحفظ', 'Saved'));
  },
  async stockMove(app) {
    const sku = field('mv-sku');
    const qty = app.money.parseQuantity(field('mv-qty'));
    const to = field('mv-to').trim();
    if (!sku || qty === undefined || !to) return app.toast(tr('الصنف والكمية والمكان', 'Product, quantity and place'), true);
    const moved = await app.submit({ type: 'stockTransfer', sku, qty, from: 'shop', to }, tr('البضاعة اتنقلت', 'Stock moved'));
    if (!moved) return;
    const s = app.model.settings;
    if (!listOf(s.locs).includes(to)) s.locs = [...listOf(s.locs), to];
    app.saveSettings();
  },
};

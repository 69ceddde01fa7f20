// A fixed asset bought: paid from the drawer, or owed to its supplier.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';
import { CASH } from '../sell/pay.ts';

export function buyCard(): TemplateResult {
  return html`<section class="card pad" data-testid="asset-buy">
    <h2>${tr('الأصول الثابتة', 'Fixed assets')}</h2>
    <p class="mute">${tr('عربية · تلاجة · كمبيوتر — اللي بتشتغل بيه سنين. تمنه بيتوزّع على عمره شهر بشهر (إهلاك) عشان ربحك الشهري يبقى حقيقي', 'Car · fridge · computer — things used for years. Their cost is spread month by month (depreciation) so monthly profit is true')}</p>
    <label>${tr('الاسم', 'Name')}<input id="as-name" autocomplete="off" /></label>
    <label>${tr('التكلفة', 'Cost')}<input id="as-cost" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <label>${tr('عمره بالشهور', 'Life in months')}<input id="as-life" inputmode="numeric" dir="ltr" value="60" autocomplete="off" /></label>
    <label>${tr('قيمته في الآخر (خردة)', 'Value at the end (scrap)')}<input id="as-salvage" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
    <label>${tr('المورد (لو آجل)', 'Supplier (if on credit)')}<input id="as-sup" autocomplete="off" /></label>
    <button class="btn" data-a="assetGo">${tr('سجّل الأصل', 'Record the asset')}</button>
  </section>`;
}

export async function recordAsset(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const name = field('as-name').trim();
  const cost = app.money.parse(field('as-cost').trim());
  const lifeText = field('as-life').trim();
  const lifeMonths = /^\d+$/.test(lifeText) ? Number(lifeText) : 0;
  const salvage = app.money.parse(field('as-salvage').trim() || '0');
  if (!name || !cost || lifeMonths < 1 || salvage === undefined) return app.refuse(tr('الاسم والتكلفة وعدد الشهور', 'Name, cost and months'));
  const supplierId = field('as-sup').trim();
  const asset = { id: newOpId(), name, cost, lifeMonths, ...(salvage ? { salvage } : {}) };
  const paid = supplierId ? { supplierId, payments: [] } : { payments: [{ account: CASH, amount: cost }] };
  if (await app.submit({ type: 'assetBuy', asset, ...paid }, tr('الأصل اتسجّل', 'Asset recorded'))) clearFields('as-name', 'as-cost', 'as-salvage', 'as-sup');
}

// The general settings card: tax, the cashier's limits, currency, the shop's
// name and the owner's mobile, the quick items' margin, the receipt mark and
// the width of the till's receipt paper.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, lang, tr } from '../../shell/lang.ts';
import { currencyCode } from '../../shell/settings.ts';
import { field } from '../../shell/fields.ts';

const checked = (id: string) => (document.getElementById(id) as HTMLInputElement | null)?.checked ?? false;

export function generalCard(app: App): TemplateResult {
  const s = app.model.settings;
  const current = currencyCode(s);
  const margin = 100 - (typeof s.costBp === 'number' ? s.costBp : 8000) / 100;
  return html`<section class="card pad" data-testid="general">
    <h2>${tr('إعدادات عامة', 'General settings')}</h2>
    <label>${tr('نسبة الضريبة %', 'Tax rate %')}<input id="s-tax" inputmode="decimal" dir="ltr" .value=${String(s.taxBp / 100)} /></label>
    <label>${tr('أقصى خصم للكاشير %', "Cashier's discount limit %")}<input id="s-disc" inputmode="numeric" dir="ltr" .value=${String(s.maxDisc)} /></label>
    <label class="check"><input id="s-ws" type="checkbox" .checked=${Boolean(s.cashierWs)} />${tr('الكاشير يقدر يختار سعر الجملة', 'Cashier may choose the wholesale price')}</label>
    <label class="check"><input id="s-quick" type="checkbox" .checked=${Boolean(s.cashierQuick)} />${tr('الكاشير يقدر يبيع «صنف سريع» ويكتب سعره بنفسه', 'Cashier may sell a quick item and type its price')}</label>
    <div class="row" role="group" aria-label=${tr('العملة', 'Currency')}>
      ${app.money.table.map(
        (c) => html`<button class="btn2 sm ${c.code === current ? 'on' : ''}" aria-pressed=${c.code === current ? 'true' : 'false'}
          data-a="currencySet" data-code=${c.code}>${lang() === 'ar' ? c.arName : c.enName}</button>`,
      )}
    </div>
    <label>${tr('اسم المحل (على الإيصال)', 'Shop name (on the receipt)')}<input id="s-shop" .value=${String(s.shopName ?? '')} /></label>
    <label>${tr('موبايل المالك للملخّص اليومي', "Owner's mobile for the daily summary")}<input id="s-phone" inputmode="tel" dir="ltr" .value=${String(s.ownerPhone ?? '')} /></label>
    <label>${tr('نسبة الربح التقديرية للأصناف السريعة %', 'Estimated margin of quick items %')}<input id="s-margin" inputmode="numeric" dir="ltr" .value=${String(margin)} /></label>
    <label class="check"><input id="s-mark" type="checkbox" .checked=${s.receiptMark !== false} />${tr('علامة البرنامج على الإيصال', 'Program mark on the receipt')}</label>
    <label class="check"><input id="s-paper58" type="checkbox" .checked=${s.paper === '58'} />${tr('ورق الإيصال 58 مم (مش 80)', 'Receipt paper 58 mm (not 80)')}</label>
    <button class="btn" data-a="generalSave">${tr('احفظ', 'Save')}</button>
  </section>`;
}

const WHOLE = /^\d{1,3}$/;

export const generalActions: ActionTable = {
  generalSave(app) {
    const tax = Number(field('s-tax').trim());
    const disc = field('s-disc').trim();
    const margin = field('s-margin').trim();
    if (!/^\d{1,3}(\.\d{1,2})?$/.test(field('s-tax').trim()) || tax > 100 || !WHOLE.test(disc) || Number(disc) > 100)
      return app.toast(tr('راجع الأرقام', 'Check the numbers'), true);
    if (!WHOLE.test(margin) || Number(margin) > 100) return app.toast(tr('نسبة الربح من 0 لـ 100', 'Margin is 0 to 100'), true);
    const s = app.model.settings;
    s.taxBp = Math.round(tax * 100);
    s.maxDisc = Number(disc);
    s.cashierWs = checked('s-ws');
    s.cashierQuick = checked('s-quick');
    s.shopName = field('s-shop').trim();
    s.ownerPhone = field('s-phone').trim();
    s.costBp = (100 - Number(margin)) * 100;
    s.receiptMark = checked('s-mark');
    s.paper = checked('s-paper58') ? '58' : '80';
    app.saveSettings();
    app.toast(tr('اتحفظ', 'Saved'));
  },
  currencySet(app, el) {
    const c = app.money.table.find((x) => x.code === el.dataset.code);
    if (!c) return app.toast(tr('العملة دي قريباً', 'This currency is coming soon'), true);
    const books = app.core.call('trialBalance', {});
    if (books.ok && (books.value as unknown[]).length > 0 && c.code !== currencyCode(app.model.settings))
      return app.toast(tr('الدفاتر بدأت بعملة — العملة بتتغيّر قبل أول عملية بس عشان الأرقام ما تتلخبطش', 'The books already started in one currency — it can only change before the first operation'), true);
    app.model.settings.currency = c.code;
    app.saveSettings();
    app.toast(fill(tr('العملة بقت {name}', 'Currency set to {name}'), { name: lang() === 'ar' ? c.arName : c.enName }));
  },
};

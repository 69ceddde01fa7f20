// Zakat on trade goods: what the shop holds that counts, less what it owes,
// against the value of 85 grams of gold, due once a lunar year has passed.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { ltr } from '../today/day.ts';

interface ZakatSettings {
  start: string;
  goldGram: string;
}

// The core's answer; `due` is null below the nisab.
interface Zakat {
  base: number;
  nisab: number;
  due: number | null;
  completes: string;
  complete: boolean;
}

const DAY = /^\d{4}-\d{2}-\d{2}$/;

const zakatOn = (app: App, today: string, start: string, goldGram: number): Zakat | undefined =>
  ask<Zakat | undefined>(app, 'zakatOnTradeGoods', { today, start, goldGram }, undefined);

const saved = (app: App): ZakatSettings | undefined => {
  const z = app.model.settings.zakat as ZakatSettings | undefined;
  return z && DAY.test(z.start) && z.goldGram ? z : undefined;
};

export function zakatCard(app: App): TemplateResult {
  const z = saved(app);
  const gram = z ? app.money.parse(z.goldGram) : undefined;
  const result = z && gram ? zakatOn(app, localDay(), z.start, gram) : undefined;
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="zakat">
    <h2>${tr('الزكاة: عروض التجارة', 'Zakat on trade goods')}</h2>
    <p class="mute small">${tr(
      'الوعاء = الكاش والبنك والبضاعة بالتكلفة وديون العملاء ناقص اللي على المحل، من غير الأصول الثابتة. الزكاة 2.5% لو الوعاء وصل قيمة 85 جرام دهب وعدّى حول هجري. اسأل عالم في التفاصيل',
      'Base = cash, bank, stock at cost and customer debts less what the shop owes; fixed assets excluded. 2.5% when the base reaches the value of 85 g of gold and a lunar year has passed. Consult a scholar',
    )}</p>
    <div class="row">
      <label>${tr('بداية الحول', 'Start of the year')}<input id="zakat-start" type="date" dir="ltr" .value=${z?.start ?? ''} /></label>
      <label>${tr('سعر جرام الدهب عيار 24 النهارده', 'Today’s price of one gram of 24k gold')}<input id="zakat-gram" inputmode="decimal" dir="ltr" .value=${z?.goldGram ?? ''} /></label>
      <button class="btn2" data-a="zakatSave">${tr('احسب', 'Work it out')}</button>
    </div>
    ${result
      ? html`<div data-testid="zakat-result">
          <div class="sumrow" data-id="base"><span class="label">${tr('الوعاء', 'Base')}</span><b>${m(result.base)}</b></div>
          <div class="sumrow" data-id="nisab"><span class="label">${tr('النصاب', 'Nisab')}</span><b>${m(result.nisab)}</b></div>
          <div class="sumrow" data-id="due"><span class="label">${tr('الزكاة', 'Zakat')}</span>${result.due === null ? html`<b class="words">${tr('مش واجبة', 'Not due')}</b>` : html`<b>${m(result.due)}</b>`}</div>
          <p class="mute" data-id="year">${fill(result.complete ? tr('الحول تمّ ({day})', 'The year is complete ({day})') : tr('الحول بيتم {day}', 'The year completes on {day}'), { day: ltr(result.completes) })}</p>
        </div>`
      : nothing}
  </section>`;
}

export const zakatActions = {
  zakatSave(app: App): void {
    if (app.model.role !== 'admin' && app.model.role !== 'accountant') return;
    const start = field('zakat-start').trim();
    const goldGram = field('zakat-gram').trim();
    if (!DAY.test(start) || !app.money.parse(goldGram)) return app.toast(tr('اكتب بداية الحول وسعر الجرام', 'Enter the start date and the gram price'), true);
    app.model.settings.zakat = { start, goldGram };
    app.saveSettings();
  },
};

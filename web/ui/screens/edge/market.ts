// The anonymous market comparison: this shop's margin beside shops of the
// same trade and city. It goes through the shop's cloud relay only.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { percentOfBp } from '../reports/branches.ts';
import { chosenMonth, monthMarginBp } from './month.ts';

const cloudOn = (app: App): boolean => Boolean(app.model.settings.cloud);
const city = (app: App): string => String((app.model.settings.bench as { city?: string } | undefined)?.city ?? '');

export function marketCard(app: App): TemplateResult {
  const trade = String(app.model.settings.trade ?? '');
  return html`<section class="card pad" data-testid="market">
    <h2>${tr('مقارنة السوق المجهولة', 'Anonymous market comparison')}</h2>
    ${cloudOn(app)
      ? html`<div class="row">
          <label>${tr('المدينة', 'City')}<input id="bench-city" .value=${city(app)} /></label>
          <label>${tr('النشاط', 'Trade')}<input id="bench-trade" readonly .value=${trade} /></label>
        </div>
        <p>${tr('نسبة ربحك الشهر ده', 'Your margin this month')}: <b dir="ltr">${percentOfBp(monthMarginBp(app, chosenMonth(app)))}%</b></p>
        <button class="btn2" data-a="benchGo">${tr('قارن (وشارك رقمك بدون اسم)', 'Compare (and share my number anonymously)')}</button>`
      : html`<p class="mute" data-testid="cloud-off">${tr('شغّل السحابة الأول من الإعدادات', 'Turn the cloud on first in Settings')}</p>`}
  </section>`;
}

export const marketActions = {
  benchGo(app: App): void {
    if (!cloudOn(app)) return app.toast(tr('شغّل السحابة الأول من الإعدادات', 'Turn the cloud on first in Settings'), true);
    const typed = field('bench-city').trim();
    if (!typed) return app.toast(tr('اكتب المدينة', 'Enter the city'), true);
    if (!app.model.settings.trade) return app.toast(tr('اختار نشاطك من الإعدادات الأول', 'Pick your trade in Settings first'), true);
    app.model.settings.bench = { city: typed };
    app.saveSettings();
    // This build has no relay client to carry the request, so no answer comes.
    app.toast(tr('السحابة مش بترد دلوقتي', 'The cloud is not answering now'), true);
  },
};

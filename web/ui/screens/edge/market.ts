// The anonymous market comparison: this shop's margin beside shops of the
// same trade and city. The core gives the figures sent (the month's margin
// and its basket band); the comparison is the relay's answer, asked through
// the shop's own link to it, which the relay's client brings.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { MarketComparison } from '../../shell/relay-hooks.ts';
import { RELAY_HOOKS } from '../../shell/relay-hooks.ts';
import { currencyCode } from '../../shell/settings.ts';
import { percentOfBp } from '../reports/branches.ts';
import { chosenMonth, monthMarginBp } from './month.ts';

const CLOUD_OFF = () => tr('شغّل السحابة الأول من الإعدادات', 'Turn the cloud on first in Settings');
// Fewer shops than this and the relay gives no spread, only the count.
const FEWEST_SHOPS = 5;

const cloudOn = (): boolean => Boolean(RELAY_HOOKS.compareMarket);
const city = (app: App): string => String((app.model.settings.bench as { city?: string } | undefined)?.city ?? '');

// The answer as the card says it.
export function comparisonLines(answer: MarketComparison): string[] {
  const { count, low, mid, high, rank } = answer;
  if (count < FEWEST_SHOPS || low === undefined || mid === undefined || high === undefined || rank === undefined)
    return [fill(tr('لسه {count} محل بس في نفس النشاط والمدينة، المقارنة بتظهر من 5', 'Only {count} shops in the same trade and city yet; the comparison shows from 5'), { count })];
  return [
    `${tr('ربع المحلات أقل من كده', 'A quarter are below')}: ${percentOfBp(low)}%`,
    `${tr('المتوسط', 'Middle')}: ${percentOfBp(mid)}%`,
    `${tr('ربع المحلات أعلى من كده', 'A quarter are above')}: ${percentOfBp(high)}%`,
    fill(tr('إنت أعلى من {rank}% من المحلات زيّك', 'You are above {rank}% of shops like yours'), { rank }),
  ];
}

export function marketCard(app: App): TemplateResult {
  const trade = String(app.model.settings.trade ?? '');
  const answer = app.model.local.bench as MarketComparison | undefined;
  return html`<section class="card pad" data-testid="market">
    <h2>${tr('مقارنة السوق المجهولة', 'Anonymous market comparison')}</h2>
    ${cloudOn()
      ? html`<div class="row">
          <label>${tr('المدينة', 'City')}<input id="bench-city" .value=${city(app)} /></label>
          <label>${tr('النشاط', 'Trade')}<input id="bench-trade" readonly .value=${trade} /></label>
        </div>
        <p>${tr('نسبة ربحك الشهر ده', 'Your margin this month')}: <b dir="ltr">${percentOfBp(monthMarginBp(app, chosenMonth(app)))}%</b></p>
        <button class="btn2" data-a="benchGo">${tr('قارن (وشارك رقمك بدون اسم)', 'Compare (and share my number anonymously)')}</button>
        ${answer ? html`<ul class="plain" data-testid="bench-answer">${comparisonLines(answer).map((line) => html`<li>${line}</li>`)}</ul>` : ''}`
      : html`<p class="mute" data-testid="cloud-off">${CLOUD_OFF()}</p>`}
  </section>`;
}

export const marketActions = {
  async benchGo(app: App): Promise<void> {
    const compare = RELAY_HOOKS.compareMarket;
    if (!compare) return app.toast(CLOUD_OFF(), true);
    const typed = field('bench-city').trim();
    if (!typed) return app.toast(tr('اكتب المدينة', 'Enter the city'), true);
    const trade = app.model.settings.trade;
    if (!trade) return app.toast(tr('اختار نشاطك من الإعدادات الأول', 'Pick your trade in Settings first'), true);
    app.model.settings.bench = { city: typed };
    app.saveSettings();
    const month = chosenMonth(app);
    const figures = ask(app, 'marketFigures', { month, currency: currencyCode(app.model.settings) }, { marginBp: 0, averageSale: 0, basketBand: 0 });
    const answer = await compare(app, { trade, city: typed, month, marginBp: figures.marginBp, basketBand: figures.basketBand });
    if (!answer) return app.toast(tr('السحابة مش بترد دلوقتي', 'The cloud is not answering now'), true);
    app.model.local.bench = answer;
  },
};

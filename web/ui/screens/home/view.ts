// The home page: a new owner's welcome, the day's main doors, and for the
// owner and the accountant today's figures and alerts; others see held sales.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { icon } from '../../shell/icons.ts';
import type { IconName } from '../../shell/icons.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { canOpen } from '../../shell/navigation.ts';
import { suggestionActions, suggestionsCard } from '../buy/price-suggestions.ts';
import { daySummary } from '../today/day.ts';
import { alertActions, alertsCard, heldAlert } from './alerts.ts';
import { backupReminder } from './backup-reminder.ts';
import { buttonsRow } from '../studio/buttons-row.ts';
import { homeFigures } from './figures.ts';
import { loadSampleShop } from './sample-shop.ts';

const TILES: readonly { key: string; icon: IconName; title: [string, string]; note: [string, string] }[] = [
  { key: 'sell', icon: 'sell', title: ['بيع', 'Sell'], note: ['اضرب باركود أو اختار صنف', 'Scan or pick a product'] },
  { key: 'buy', icon: 'buy', title: ['شراء', 'Buy'], note: ['استلام بضاعة من مورد', 'Receive goods'] },
  { key: 'money', icon: 'money', title: ['فلوس', 'Money'], note: ['وردية · مصروف · تحصيل', 'Shift · expense · collect'] },
];

const seesFigures = (app: App): boolean => app.model.role === 'admin' || app.model.role === 'accountant';

export function homePage(app: App): TemplateResult {
  const { model } = app;
  const day = seesFigures(app) ? daySummary(app, localDay()) : undefined;
  const tiles = TILES.filter((t) => canOpen(SECTIONS.get(t.key)!, model.role, model.settings));
  return html`
    ${buttonsRow(app, 'home')}
    ${model.role === 'admin' && model.products.length === 0 ? welcome() : nothing}
    ${backupReminder(app)}
    ${suggestionsCard(app)}
    ${day ? homeFigures(app, day) : nothing}
    <div class="atiles">
      ${tiles.map(
        (t) => html`<button class="atile" data-go=${t.key}>${icon(t.icon, 30)}<span class="title">${tr(...t.title)}</span><span class="note">${tr(...t.note)}</span></button>`,
      )}
    </div>
    ${day ? alertsCard(app, day) : heldAlert(app)}
  `;
}

function welcome(): TemplateResult {
  return html`<section class="card pad welcome" data-testid="welcome">
    <img src="mark.webp" alt="" width="56" height="56" />
    <h2 class="grad">${tr('أهلاً بيك في قورفانا', 'Welcome to Qorvana')}</h2>
    <p>${tr(
      'ابدأ بمحل تجريبي جاهز تتفرّج عليه، أو ضيف أول صنف عندك — وتقدر تبيع حالاً بـ«صنف سريع» من غير ما تعرّف حاجة',
      'Start with a ready sample shop, or add your first product — or sell right away with a quick item',
    )}</p>
    <div class="row">
      <button class="btn" data-a="seed">${tr('حمّل محل تجريبي', 'Load sample shop')}</button>
      <button class="btn2" data-go="products">${tr('ضيف أول صنف', 'Add your first product')}</button>
      <button class="btn2" data-go="sell">${tr('بيع بصنف سريع', 'Sell a quick item')}</button>
    </div>
  </section>`;
}

export const homeActions: ActionTable = {
  ...suggestionActions,
  ...alertActions,
  seed: (app) => loadSampleShop(app, localDay()),
};

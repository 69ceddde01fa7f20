// The first run: the owner of an empty ledger says what the shop sells.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { TRADES } from './trades.ts';

export function startPage(app: App): TemplateResult {
  const picked = app.model.local.trade as string | undefined;
  return html`<main class="login start">
    <section class="card pad" data-testid="start">
      <h1 class="grad">${tr('أهلاً بيك في قورفانا', 'Welcome to Qorvana')}</h1>
      <p>${tr('على حسب إجاباتك البرنامج بيجهّز الشاشات اللي تلزمك بس، وتقدر تغيّر في أي وقت من الإعدادات', 'Your answers decide which screens you see; change it any time in Settings')}</p>
      <h2>${tr('١. نشاطك إيه؟', '1. What do you sell?')}</h2>
      <div class="choices" role="radiogroup">
        ${TRADES.map(
          (t) => html`<button class="btn2 ${picked === t.key ? 'on' : ''}" role="radio" aria-checked=${picked === t.key ? 'true' : 'false'}
            data-a="tradePick" data-trade=${t.key}>${tr(t.title[0], t.title[1])}</button>`,
        )}
      </div>
      <button class="btn xl" data-a="tradeSave" ?disabled=${!picked}>${tr('تمام', 'Done')}</button>
    </section>
  </main>`;
}

export const startActions: ActionTable = {
  tradePick(app, el) {
    app.model.local.trade = el.dataset.trade;
  },
  tradeSave(app) {
    const trade = app.model.local.trade as string | undefined;
    if (!trade) return;
    app.model.settings.trade = trade;
    app.saveSettings();
    app.model.section = 'home';
    app.model.local = {};
  },
};

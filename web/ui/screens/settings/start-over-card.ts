// "Start over": erases this device's ledger, its second copy and settings.
// Nothing comes back after it, so it asks first.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';

export function startOverCard(app: App): TemplateResult {
  const asking = app.model.local.startOver === true;
  return html`<section class="card pad" data-testid="start-over">
    <h2>${tr('امسح كل بيانات العرض من الجهاز ده', 'Erase all preview data from this device')}</h2>
    ${asking
      ? html`<p class="finding red">${tr('ده هيمسح كل العمليات والإعدادات اللي على الجهاز ده ومش هترجع — متأكد؟', 'This erases every operation and setting on this device for good — sure?')}</p>
          <div class="row">
            <button class="btn2" data-a="startOverYes">${tr('أيوه، امسح', 'Yes, erase')}</button>
            <button class="btn" data-a="startOverNo">${tr('لأ، سيبه', 'No, keep it')}</button>
          </div>`
      : html`<button class="btn2" data-a="startOverAsk">${tr('ابدأ من جديد', 'Start over')}</button>`}
  </section>`;
}

export const startOverActions: ActionTable = {
  startOverAsk(app) {
    app.model.local.startOver = true;
  },
  startOverNo(app) {
    app.model.local.startOver = false;
  },
  startOverYes: (app) => app.eraseDevice(),
};

// Leads from the first call to the invoice: the form and the board.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { addLead, moveLead, quoteLead, writeToLead } from './actions.ts';
import { leadBoard } from './board.ts';

function crmPage(app: App) {
  return html`<section class="card pad" data-testid="lead-form">
      <h2>${tr('العملاء المحتملين — من أول مكالمة لحد الفاتورة', 'Leads — from the first call to the invoice')}</h2>
      <label>${tr('الاسم أو الشركة', 'Name or company')}<input id="ld-name" autocomplete="off" /></label>
      <label>${tr('الموبايل', 'Mobile')}<input id="ld-phone" inputmode="tel" dir="ltr" autocomplete="off" /></label>
      <label>${tr('قيمة متوقعة', 'Expected value')}<input id="ld-value" inputmode="decimal" dir="ltr" autocomplete="off" /></label>
      <label>${tr('المتابعة الجاية', 'Next follow-up')}<input id="ld-next" type="date" dir="ltr" /></label>
      <button class="btn" data-a="leadAdd">${tr('ضيف', 'Add')}</button>
    </section>
    ${leadBoard(app)}`;
}

const crmActions: ActionTable = {
  leadAdd: addLead,
  leadMove: (app, el) => moveLead(app, el.dataset.id, el.dataset.stage),
  leadWa: (app, el) => writeToLead(app, el.dataset.id),
  leadQuote: (app, el) => quoteLead(app, el.dataset.id),
};

export const crmScreen: Screen = { view: crmPage, actions: crmActions };

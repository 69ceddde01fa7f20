// Purchasing for a shop with several people: the approval chain, requests
// with their approvals, supplier quotes, orders and receipts.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { readsOnly } from '../../shell/books-writer.ts';
import { requestCards } from './request-card.ts';
import { requestForm, sendRequest } from './request-form.ts';
import { ruleCard, saveRule } from './rule-card.ts';
import { addQuote, approveRequest, makeOrder, receiveGoods } from './steps.ts';

function procurePage(app: App) {
  return html`${ruleCard(app)}${readsOnly(app) ? '' : requestForm(app)}${requestCards(app)}`;
}

const procureActions: ActionTable = {
  ruleGo: saveRule,
  rqGo: sendRequest,
  apOk: (app, el) => approveRequest(app, el.dataset.id, true),
  apNo: (app, el) => approveRequest(app, el.dataset.id, false),
  qtGo: (app, el) => addQuote(app, el.dataset.id),
  poGo: (app, el) => makeOrder(app, el.dataset.id, el.dataset.sup),
  rcGo: (app, el) => receiveGoods(app, el.dataset.id),
};

export const procureScreen: Screen = { wide: true, view: procurePage, actions: procureActions };

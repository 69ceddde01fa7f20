// The money page: the drawer's shift and the day's money movements as cards;
// the owner's own cards only for the owner.
import { html, nothing } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';
import { amountIn, clearFields } from './amount.ts';
import { approveGo, approveNo, recordExpense } from './expense.ts';
import { approvalsCard, depositCard, drawingsCard, wholesaleCard } from './owner-cards.ts';
import { closeShift, openShift } from './shift.ts';
import { collectCard, expenseCard, shiftCard } from './till-cards.ts';

function moneyPage(app: App) {
  const owner = app.model.role === 'admin';
  return html`${owner ? approvalsCard(app) : nothing}${shiftCard(app)}${expenseCard()}${collectCard(app)}${owner
    ? html`${drawingsCard(app)}${depositCard()}${wholesaleCard(app)}`
    : nothing}`;
}

const ownerOnly = (app: App): boolean => app.model.role === 'admin';

const moneyActions: ActionTable = {
  openShift,
  closeShift,
  expense: recordExpense,
  approveGo: (app, el) => approveGo(app, el.dataset.id),
  approveNo: (app, el) => approveNo(app, el.dataset.id),
  async receipt(app) {
    const customerId = field('col-cust');
    const amount = amountIn(app, 'col-amt');
    if (!customerId || amount === undefined) return;
    if (await app.submit({ type: 'customerReceipt', customerId, amount, to: CASH }, tr('اتحصّل', 'Collected'))) clearFields('col-amt');
  },
  async drawGo(app) {
    if (!ownerOnly(app)) return;
    const amount = amountIn(app, 'dr-amt');
    if (amount === undefined) return;
    const note = field('dr-note').trim();
    const command = { type: 'ownerDraw', amount, from: CASH, ...(note ? { note } : {}) };
    if (await app.submit(command, tr('اتسجّلت', 'Recorded'))) clearFields('dr-amt', 'dr-note');
  },
  async markWs(app) {
    if (!ownerOnly(app)) return;
    const id = field('ws-name').trim();
    if (!id) return app.refuse(tr('اكتب اسم العميل', 'Enter the customer name'));
    // The record is replaced whole: what is known of the customer stays.
    const known = app.core.call('customer', { id });
    const customer = { ...(known.ok && known.value ? (known.value as object) : {}), id, wholesale: true };
    if (await app.submit({ type: 'customerUpsert', customer }, tr('اتسجّل عميل جملة', 'Marked as wholesale'))) clearFields('ws-name');
  },
  async deposit(app) {
    if (!ownerOnly(app)) return;
    const amount = amountIn(app, 'dep-amt');
    if (amount === undefined) return;
    if (await app.submit({ type: 'moneyTransfer', from: CASH, to: 'BANK', amount }, tr('اتحوّل للبنك', 'Moved to bank'))) clearFields('dep-amt');
  },
};

export const moneyScreen: Screen = {
  wide: true,
  view: moneyPage,
  actions: moneyActions,
};

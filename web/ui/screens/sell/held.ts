// Sales set aside at this till (the store's drafts), and open sales of
// other devices taken over here.
import type { ActionTable, App } from '../../model.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { othersOpen } from './from-network.ts';
import { logPower, takeLines } from './open-sale.ts';
import type { CartLine } from './sale-state.ts';
import { OPEN_ITEM } from './sale-state.ts';

interface HeldData {
  cart: CartLine[];
  cust: string;
}

export const HOLD_OR_FINISH = () => tr('علّق أو خلّص الفاتورة اللي مفتوحة الأول', 'Hold or finish the open invoice first');

export function heldData(data: string): HeldData {
  try {
    const parsed = JSON.parse(data) as Partial<HeldData>;
    return { cart: Array.isArray(parsed.cart) ? parsed.cart : [], cust: typeof parsed.cust === 'string' ? parsed.cust : '' };
  } catch {
    return { cart: [], cust: '' };
  }
}

async function reloadDrafts(app: App): Promise<void> {
  app.model.drafts = (await app.model.ledger?.store?.listDrafts()) ?? [];
}

export const heldActions: ActionTable = {
  async hold(app) {
    const { sale, ledger } = app.model;
    if (!sale.cart.length || !ledger?.store) return;
    const data: HeldData = { cart: sale.cart, cust: sale.customer };
    await ledger.store.putDraft(newOpId(), JSON.stringify(data));
    await reloadDrafts(app);
    sale.cart = [];
    sale.customer = '';
    app.toast(tr('الفاتورة اتعلّقت', 'Invoice held'));
  },
  async unhold(app, el) {
    const { sale, ledger } = app.model;
    const draft = app.model.drafts.find((d) => d.id === el.dataset.id);
    if (!draft || !ledger?.store) return;
    if (sale.cart.length) return app.toast(HOLD_OR_FINISH(), true);
    const held = heldData(draft.data);
    sale.cart = held.cart.filter((l) => l.sku === OPEN_ITEM || app.model.productIndex.has(l.sku));
    sale.customer = held.cust;
    await ledger.store.deleteDraft(draft.id);
    await reloadDrafts(app);
  },
  async dropHold(app, el) {
    const store = app.model.ledger?.store;
    if (!store || !el.dataset.id) return;
    await store.deleteDraft(el.dataset.id);
    await reloadDrafts(app);
  },
  holdTake(app, el) {
    const sale = app.model.sale;
    const record = othersOpen(app).find((r) => r.opId === el.dataset.op);
    if (!record) return;
    if (sale.cart.length && !confirm(tr('الفاتورة اللي عندك هتتشال عشان تكمّل التانية؟', 'Your open sale will be cleared to finish the other one?'))) return;
    takeLines(sale, record);
    // Another till's sale: nothing of this cart's coupon, gift card or quote goes with it.
    sale.coupon = '';
    sale.gift = '';
    sale.quoteOpId = undefined;
    sale.payOpen = true;
    app.model.section = 'sell';
    app.model.focus = { id: 'pay-cash', value: '' };
    logPower(app, { opId: record.opId, what: 'took', total: record.total, from: record.name || record.device });
  },
};

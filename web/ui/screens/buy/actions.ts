// What the purchase page's controls do. A repeated supplier invoice number
// takes a second, deliberate press before it is recorded.
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import type { BuyRow, PayWay, Purchase } from './purchase.ts';
import { lastCosts, noteSuggestions } from './price-suggestions.ts';
import { clearPurchase, firstRow, paidOf, purchaseCommand, purchaseOf, purchaseTotals, refRepeated } from './purchase.ts';

interface Found {
  product: { sku: string };
  unit?: string | { id: string };
}

export const SCAN_BOX = 'b-scan';

const valueOf = (el: HTMLElement): string => (el as HTMLInputElement).value;

const PAY_WAYS = new Set<PayWay>(['cash', 'bank', 'credit', 'part']);

async function save(app: App, p: Purchase): Promise<void> {
  const t = purchaseTotals(app, p);
  if (!t.ready) return app.refuse(tr('راجع الكميات والتكاليف', 'Check quantities and costs'));
  if (refRepeated(app, p) && !p.refOk) {
    p.refOk = true;
    return app.refuse(tr('رقم الفاتورة متكرر — اضغط «سجّل برضه» لو متأكد', 'Repeated invoice number — press "Record anyway" if you are sure'));
  }
  const paid = paidOf(app, p, t.total);
  if (typeof paid === 'string') return app.refuse(paid);
  if (paid < t.total && !p.sup.trim()) return app.refuse(tr('اكتب اسم المورد للجزء الآجل', 'Enter the supplier for the credit part'));
  const before = lastCosts(app, [...new Set(p.rows.map((r) => r.sku))]);
  if (!(await app.submit(purchaseCommand(app, p, paid), tr('البضاعة دخلت المخزن', 'Goods received')))) return;
  clearPurchase(app);
  app.model.section = 'home';
  noteSuggestions(app, before);
}

export const buyActions: ActionTable = {
  buyStart(app) {
    app.model.moreOpen = false;
    const p = purchaseOf(app);
    const row = firstRow(app);
    if (!p.rows.length && row) p.rows.push(row);
    app.model.section = 'buy';
    app.model.focus = { id: SCAN_BOX, value: '' };
  },
  buyAdd(app) {
    const row = firstRow(app);
    if (row) purchaseOf(app).rows.push(row);
  },
  buyDel(app, el) {
    purchaseOf(app).rows.splice(Number(el.dataset.i), 1);
  },
  buyRow(app, el) {
    const row = purchaseOf(app).rows[Number(el.dataset.i)];
    const f = el.dataset.f as keyof BuyRow | undefined;
    if (!row || !f) return;
    row[f] = valueOf(el);
    // Packs belong to their product.
    if (f === 'sku') row.unit = '';
  },
  buyField(app, el) {
    const p = purchaseOf(app);
    const f = el.dataset.f;
    if (f === 'sup' || f === 'ref') {
      p[f] = valueOf(el);
      p.refOk = false;
    } else if (f === 'paid') p.paid = valueOf(el);
  },
  buyPay(app, el) {
    const way = el.dataset.pay as PayWay;
    if (PAY_WAYS.has(way)) purchaseOf(app).pay = way;
  },
  buyScan(app, el) {
    const input = el as HTMLInputElement;
    const code = input.value.trim();
    input.value = '';
    // The next carton is scanned straight after this one.
    app.model.focus = { id: SCAN_BOX, value: '' };
    if (!code) return;
    const answer = app.core.call('lookup', { code });
    const found = answer.ok ? (answer.value as Found | null) : null;
    if (!found) return app.refuse(tr('صنف مش معروف', 'Unknown product'));
    const unit = typeof found.unit === 'object' ? found.unit.id : (found.unit ?? '');
    purchaseOf(app).rows.push({ sku: found.product.sku, unit, qty: '1', cost: '' });
    app.beep(true);
  },
  buySave: (app) => save(app, purchaseOf(app)),
};

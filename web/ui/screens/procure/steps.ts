// What happens to a request after it is sent: the approvers' word, the
// suppliers' quotes, the order and the goods coming in against it.
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { clearFields } from '../money/amount.ts';
import type { Request } from './records.ts';
import { orderOf, requests } from './records.ts';

const requestById = (app: App, id = ''): Request | undefined => requests(app).find((r) => r.id === id);

export async function approveRequest(app: App, id = '', ok: boolean): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const reason = field(`ap-why-${id}`).trim();
  const command = { type: 'approve', target: id, ok, ...(ok || !reason ? {} : { reason }) };
  await app.submit(command, ok ? tr('اتوافق', 'Approved') : tr('اترفض', 'Rejected'));
}

export async function addQuote(app: App, id = ''): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const request = requestById(app, id);
  if (!request) return;
  const unitCost = app.money.parse(field(`qt-cost-${id}`).trim()) ?? 0;
  const days = Number.parseInt(field(`qt-days-${id}`).trim(), 10);
  const command = {
    type: 'supplierQuote',
    requestId: id,
    supplierId: field(`qt-sup-${id}`).trim(),
    lines: request.lines.map((l) => ({ sku: l.sku, unitCost })),
    ...(Number.isInteger(days) && days >= 0 ? { days } : {}),
  };
  if (await app.submit(command, tr('العرض اتسجّل', 'Quote saved'))) clearFields(`qt-sup-${id}`, `qt-cost-${id}`, `qt-days-${id}`);
}

export async function makeOrder(app: App, id = '', supplierId = ''): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const command = { type: 'purchaseOrder', poId: `PO-${newOpId().slice(0, 6)}`, requestId: id, supplierId };
  await app.submit(command, tr('أمر الشراء اتعمل', 'Order made'));
}

interface ReceiptFacts {
  poReceipt?: { lines: { costDiff: number }[] };
}

// The invoice cost against what was agreed, per unit; above is a warning.
function costNotice(app: App, diff: number): void {
  const amount = app.money.format(Math.abs(diff));
  const text =
    diff > 0
      ? tr(`تنبيه: سعر الفاتورة أعلى من المتفق عليه بـ ${amount} للوحدة`, `Note: the invoice cost is ${amount} per unit above what was agreed`)
      : tr(`تنبيه: سعر الفاتورة أقل من المتفق عليه بـ ${amount} للوحدة`, `Note: the invoice cost is ${amount} per unit below what was agreed`);
  app.toast(text, diff > 0);
}

export async function receiveGoods(app: App, id = ''): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const request = requestById(app, id);
  const order = orderOf(app, id);
  if (!request || !order) return;
  const qty = app.money.parseQuantity(field(`rc-qty-${id}`).trim());
  if (qty === undefined || qty <= 0) return app.refuse(tr('اكتب الكمية', 'Enter the qty'));
  const unitCost = app.money.parse(field(`rc-cost-${id}`).trim()) ?? 0;
  const command = {
    type: 'purchase',
    loc: request.loc,
    poId: order.poId,
    supplierId: order.supplierId,
    taxRateBp: 0,
    lines: [{ sku: request.lines[0].sku, qty, unitCost }],
    payments: [],
  };
  const event = await app.submit(command, tr('الاستلام اتسجّل', 'Received'));
  if (!event) return;
  clearFields(`rc-qty-${id}`, `rc-cost-${id}`);
  const diff = (event.meta as ReceiptFacts | undefined)?.poReceipt?.lines[0]?.costDiff ?? 0;
  if (diff !== 0) costNotice(app, diff);
}

// The return of a whole invoice at the till, by the number on its receipt.
// What is refunded goes back the way the sale was paid (the core's rule).
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App } from '../../model.ts';
import { callManager } from '../login/index.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Payment } from './pay.ts';

interface LineLeft {
  left: number;
}

// What goes back by which way of paying, by the core's rule.
function refundsOf(app: App, saleOpId: string, total: number): Payment[] | undefined {
  const answer = app.core.call('refundsByMethod', { saleOpId, total });
  return answer.ok ? (answer.value as Payment[]) : undefined;
}

export async function returnAll(app: App, sale: SealedEvent): Promise<void> {
  const answer = app.core.call('saleLines', { saleOpId: sale.opId });
  const left = answer.ok ? ((answer.value as LineLeft[] | null) ?? []) : [];
  const lines = left.map((l, index) => ({ index, qty: l.left })).filter((l) => l.qty > 0);
  if (!lines.length) return app.refuse(tr('اترجّعت قبل كده', 'Already returned'));
  const quote = app.core.call('returnQuote', { saleOpId: sale.opId, lines });
  if (!quote.ok) return app.refuse(quote.error.message);
  const refunds = refundsOf(app, sale.opId, (quote.value as { total: number }).total);
  if (!refunds) return;
  await app.submit(
    { type: 'saleReturn', saleOpId: sale.opId, lines, refunds },
    tr('المرتجع اتسجّل والبضاعة رجعت', 'Return recorded and stock restored'),
  );
}

export function saleNumbered(app: App, typed: string): SealedEvent | string {
  const digits = typed.replace(/\D/g, '');
  const answer = digits ? app.core.call('eventAt', { seq: Number(digits) }) : undefined;
  const event = answer?.ok ? (answer.value as SealedEvent | null) : null;
  if (!event || event.type !== 'sale') return tr('مفيش فاتورة بيع بالرقم ده', 'No sale with that number');
  const reversed = app.core.call('isReversed', { opId: event.opId });
  const lines = app.core.call('saleLines', { saleOpId: event.opId });
  const nothingLeft = lines.ok && ((lines.value as LineLeft[] | null) ?? []).every((l) => l.left === 0);
  if ((reversed.ok && reversed.value === true) || nothingLeft) return tr('اترجّعت قبل كده', 'Already returned');
  return event;
}

export const returnActions: ActionTable = {
  tillReturn(app) {
    const typed = prompt(tr('رقم الفاتورة اللي على الإيصال (#)', 'The invoice number on the receipt (#)'));
    if (typed === null) return;
    const sale = saleNumbered(app, typed);
    if (typeof sale === 'string') return app.refuse(sale);
    return callManager(app, {
      why: fill(tr('مرتجع فاتورة #{n} كلها', 'Return all of invoice #{n}'), { n: sale.seq }),
      run: (app) => returnAll(app, sale),
    });
  },
};

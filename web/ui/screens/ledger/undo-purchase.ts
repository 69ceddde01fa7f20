// A purchase undone whole: what is left of it goes back to the supplier at
// the invoice's own price. Refused while part of it has already been sold.
import type { JournalLine, SealedEvent } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { productOf } from '../sell/lines.ts';

interface BoughtLine {
  sku: string;
  qty: number;
  rQty: number;
}

interface PurchaseFacts {
  supplierId?: string;
  loc: string;
  taxRateBp: number;
  lines: BoughtLine[];
}

export function purchaseFacts(app: App, opId: string): PurchaseFacts | undefined {
  const answer = app.core.call('purchaseInfo', { opId });
  return answer.ok ? ((answer.value as PurchaseFacts | null) ?? undefined) : undefined;
}

export const somethingLeft = (facts: PurchaseFacts): boolean => facts.lines.some((l) => l.qty > l.rQty);

// The first product of which the shelf holds less than the invoice has left.
function shortOn(app: App, facts: PurchaseFacts): string | undefined {
  const need = new Map<string, number>();
  for (const l of facts.lines) need.set(l.sku, (need.get(l.sku) ?? 0) + l.qty - l.rQty);
  for (const [sku, qty] of need) {
    const stock = app.core.call('stockOf', { sku, loc: facts.loc });
    const held = stock.ok ? (stock.value as { qty: number }).qty : 0;
    if (qty > held) return productOf(app, sku)?.name ?? sku;
  }
  return undefined;
}

// Money comes back the way it was paid, but only for an invoice untouched so
// far: after a partial return the split is no longer the invoice's.
function refundsOf(event: SealedEvent, facts: PurchaseFacts): { account: string; amount: number }[] {
  if (facts.lines.some((l) => l.rQty > 0)) return [];
  return (event.lines as JournalLine[])
    .filter((l) => l.credit > 0 && (l.account.startsWith('CASH:') || l.account === 'BANK'))
    .map((l) => ({ account: l.account, amount: l.credit }));
}

export async function undoPurchase(app: App, event: SealedEvent): Promise<void> {
  const facts = purchaseFacts(app, event.opId);
  if (!facts || !somethingLeft(facts)) return;
  const short = shortOn(app, facts);
  if (short)
    return app.refuse(fill(tr('مش كل بضاعة الفاتورة لسه في المخزن ({name}) — التراجع الكامل مش ممكن', 'Not all of this invoice is still in stock ({name}) — a full undo is not possible'), { name: short }));
  await app.submit(
    {
      type: 'purchaseReturn',
      loc: facts.loc,
      ...(facts.supplierId ? { supplierId: facts.supplierId } : {}),
      purchaseOpId: event.opId,
      taxRateBp: facts.taxRateBp,
      lines: facts.lines.filter((l) => l.qty > l.rQty).map((l) => ({ sku: l.sku, qty: l.qty - l.rQty })),
      refunds: refundsOf(event, facts),
    },
    tr('الفاتورة اترجعت للمورد بسعرها', 'Invoice returned to the supplier at its price'),
  );
}

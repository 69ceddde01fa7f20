// The receipt as labelled rows, read from the sealed sale event: the page
// shows them on paper and the picture draws its share of them, so both say
// the same figures in the same words.
import type { ProductRow } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { MoneyTexts } from '../../shell/money.ts';
import type { Settings } from '../../shell/settings.ts';
import type { Receipt } from '../sell/sale-state.ts';
import { OPEN_ITEM } from '../sell/sale-state.ts';

export type RowKind = 'line' | 'gift' | 'coupon' | 'tax' | 'total' | 'saved' | 'paid' | 'change' | 'customer';

export interface ReceiptRow {
  kind: RowKind;
  label: string;
  value: string;
  note?: string;
  // The account a 'paid' row debits.
  account?: string;
}

export interface ReceiptText {
  shop: string;
  // "{date} · #{seq}"
  heading: string;
  customer?: string;
  rows: ReceiptRow[];
  seal: string;
  // "Made with Qorvana", unless the owner switched the receipt mark off.
  mark?: string;
}

interface SoldLine {
  sku: string;
  qty: number;
  net: number;
  tax: number;
  unit?: string;
  uQty?: number;
  name?: string;
  offer?: { amount: number };
}

interface JournalLine {
  account: string;
  debit: number;
  credit: number;
}

interface SaleFacts {
  customerId?: string;
  lines: SoldLine[];
}

interface Pack {
  id: string;
  name: string;
}

const PAID_BY: Record<string, () => string> = {
  'CASH:main': () => tr('كاش', 'Cash'),
  CARD: () => tr('بطاقة', 'Card'),
  WALLET: () => tr('محفظة', 'Wallet'),
  AR: () => tr('آجل', 'Credit'),
};

const MINUS = '−';

// Names and the seal keep their own direction inside a line of the other
// language: without it a count after an Arabic name jumps to its far side.
const isolated = (text: string) => `\u2068${text}\u2069`;
const leftToRight = (text: string) => `\u2066${text}\u2069`;

export function receiptText(receipt: Receipt, products: readonly ProductRow[], money: MoneyTexts, settings: Settings): ReceiptText {
  const { event } = receipt;
  const meta = event.meta as { sale: SaleFacts; couponUsed?: { code: string; amount: number } };
  const sold = meta.sale.lines;
  const journal = event.lines as JournalLine[];
  const customer = meta.sale.customerId;
  const tax = sold.reduce((sum, l) => sum + l.tax, 0);
  const total = sold.reduce((sum, l) => sum + l.net + l.tax, 0);
  const coupon = meta.couponUsed;
  const saved = sold.reduce((sum, l) => sum + (l.offer?.amount ?? 0), 0) + (coupon?.amount ?? 0);
  const credit = journal.find((j) => j.account === 'AR' && j.debit > 0)?.debit ?? 0;

  const rows: ReceiptRow[] = sold.map((line) => ({ kind: 'line', label: lineLabel(line, products), value: money.format(line.net) }));
  const { gift } = receipt;
  if (gift)
    rows.push({
      kind: 'gift',
      label: `${tr('اتدفع بكارت هدية', 'Paid by gift card')} ${gift.code}`,
      value: money.format(gift.amount),
      note: fill(tr('باقي في الكارت {balance}', 'Left on the card {balance}'), { balance: money.format(gift.left) }),
    });
  if (coupon) rows.push({ kind: 'coupon', label: fill(tr('كوبون {code}', 'Coupon {code}'), { code: coupon.code }), value: MINUS + money.format(coupon.amount) });
  rows.push({ kind: 'tax', label: tr('الضريبة', 'Tax'), value: money.format(tax) });
  rows.push({ kind: 'total', label: tr('الإجمالي', 'Total'), value: money.format(total) });
  if (saved > 0)
    rows.push({ kind: 'saved', label: fill(tr('وفّرت {amount} {symbol} النهارده', 'You saved {amount} {symbol} today'), { amount: money.format(saved), symbol: money.symbol() }), value: '' });
  for (const j of journal)
    if (j.debit > 0 && PAID_BY[j.account]) rows.push({ kind: 'paid', label: PAID_BY[j.account](), value: money.format(j.debit), account: j.account });
  if (receipt.change > 0) rows.push({ kind: 'change', label: tr('الباقي', 'Change'), value: money.format(receipt.change) });
  if (customer) {
    const owed = credit > 0 ? ` · ${tr('عليه آجل', 'on credit')} ${money.format(credit)}` : '';
    rows.push({ kind: 'customer', label: `${tr('العميل', 'Customer')}: ${isolated(customer)}${owed}`, value: '' });
  }
  return {
    shop: settings.shopName || 'Qorvana',
    heading: `${event.date} · #${event.seq}`,
    customer,
    rows,
    seal: `${tr('ختم', 'Seal')}: ${leftToRight(event.hash.slice(0, 16))}`,
    mark: settings.receiptMark === false ? undefined : tr('اتعمل بقورفانا', 'Made with Qorvana'),
  };
}

// The name, "×", the count in the line's pack (thousandths on the event) and the pack's name.
function lineLabel(line: SoldLine, products: readonly ProductRow[]): string {
  const product = products.find((p) => p.sku === line.sku);
  const name = line.sku === OPEN_ITEM ? line.name || tr('صنف سريع', 'Quick item') : product?.name ?? line.name ?? line.sku;
  const pack = line.unit ? (product?.units as Pack[] | undefined)?.find((u) => u.id === line.unit)?.name : undefined;
  const count = (line.uQty ?? line.qty) / 1000;
  return `${isolated(name)} × ${count} ${pack ?? tr('قطعة', 'piece')}`;
}

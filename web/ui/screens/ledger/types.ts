// How each kind of operation is named and marked in the ledger list; other
// kinds show their raw name with the ledger icon.
import type { IconName } from '../../shell/icons.ts';
import { tr } from '../../shell/lang.ts';

export type Tone = 'in' | 'out' | 'warning' | '';

interface Kind {
  ar: string;
  en: string;
  icon: IconName;
  tone: Tone;
}

const k = (ar: string, en: string, icon: IconName, tone: Tone = ''): Kind => ({ ar, en, icon, tone });

const KINDS: Readonly<Record<string, Kind>> = {
  sale: k('بيع', 'Sale', 'sell', 'in'),
  purchase: k('شراء', 'Purchase', 'buy', 'out'),
  expense: k('مصروف', 'Expense', 'money', 'out'),
  customerReceipt: k('تحصيل', 'Collection', 'wallet', 'in'),
  supplierPayment: k('سداد', 'Payment', 'pay', 'out'),
  moneyTransfer: k('تحويل', 'Transfer', 'money'),
  openShift: k('فتح وردية', 'Open shift', 'today'),
  closeShift: k('قفل وردية', 'Close shift', 'today'),
  opening: k('رصيد افتتاحي', 'Opening', 'books'),
  reverse: k('تراجع', 'Undo', 'back', 'warning'),
  saleReturn: k('مرتجع', 'Return', 'back', 'warning'),
  capital: k('رأس مال', 'Capital', 'wallet', 'in'),
  stockCount: k('جرد', 'Count', 'products'),
  quote: k('عرض سعر', 'Quote', 'info'),
  purchaseReturn: k('مرتجع شراء', 'Purchase return', 'back'),
  stockTransfer: k('تحويل مخزون', 'Stock transfer', 'products'),
  lockPeriod: k('قفل فترة', 'Lock', 'ledger'),
  productUpsert: k('صنف', 'Product', 'ledger'),
  priceChange: k('تغيير سعر', 'Price change', 'ledger'),
  customerUpsert: k('عميل', 'Customer', 'ledger'),
  staffUpsert: k('موظف', 'Staff', 'ledger'),
  staffDisable: k('إيقاف موظف', 'Staff disabled', 'ledger'),
};

export function kindOf(type: string): { name: string; icon: IconName; tone: Tone } {
  const kind = KINDS[type];
  return kind ? { name: tr(kind.ar, kind.en), icon: kind.icon, tone: kind.tone } : { name: type, icon: 'ledger', tone: '' };
}

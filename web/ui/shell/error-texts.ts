// Engine refusals in the user's language; a code not listed here is shown
// as it is, so nothing is ever hidden behind a vague message.
import { tr } from './lang.ts';

const ERROR_TEXTS: Record<string, readonly [ar: string, en: string]> = {
  FORBIDDEN_ITEM: ['ده صنف محرّم (خمور أو خنزير أو قمار) والبرنامج مش بيسجّله', 'This is a forbidden item (alcohol, pork or gambling) and the program does not register it'],
  UNKNOWN_MOD: ['الإضافة دي مش في المنيو', 'That add-on is not on the menu'],
  TICKET_NEEDS_TABLE: ['اختار رقم الطاولة', 'Pick the table'],
  TICKET_CLOSED: ['الطلب ده اتقفل', 'That order is closed'],
  TICKET_BACKWARDS: ['الطلب ما يرجعش لورا', 'An order cannot go back'],
  BAD_SPLIT: ['التقسيم مش مظبوط', 'That split does not fit the order'],
  BAD_MERGE: ['مينفعش يتدمجوا', 'Those cannot be merged'],
  WASTE_NEEDS_REASON: ['اكتب سبب الهالك', 'Give the waste a reason'],
  NOT_YOUR_TURN: ['مش دورك في الموافقة', 'Not your turn to approve'],
  REJECT_NEEDS_REASON: ['الرفض محتاج سبب', 'A rejection needs a reason'],
  REQUEST_NOT_APPROVED: ['الطلب لسه ما اتوافقش عليه', 'The request is not approved yet'],
  REQUEST_NOT_WAITING: ['الطلب ده اتقفل', 'That request is closed'],
  REQUEST_ORDERED: ['الطلب ده اتعمله أمر شراء', 'That request already has an order'],
  MORE_THAN_ORDERED: ['الكمية أكتر من أمر الشراء', 'More than the order'],
  NOT_ON_PO: ['الصنف مش في أمر الشراء', 'Not on the order'],
  PO_OTHER_SUPPLIER: ['ده مش مورد أمر الشراء', 'Not the order’s supplier'],
  QUOTE_MISSING_LINE: ['عرض المورد ناقص صنف', 'The supplier quote misses an item'],
  DELIVERY_NEEDS_DRIVER: ['اختار المندوب الأول', 'Pick a driver first'],
  DELIVERY_CLOSED: ['الطلب ده اتسلّم', 'That delivery is closed'],
  SALE_ON_DELIVERY: ['الفاتورة دي عليها توصيل', 'That invoice is already out for delivery'],
  BAD_RULE: ['راجع سلسلة الموافقة', 'Check the approval chain'],
  COUPON_NOT_FOUND: ['الكوبون ده مش موجود أو موقوف', 'This coupon does not exist or is off'],
  COUPON_EXPIRED: ['الكوبون ده مش ساري النهارده', 'This coupon is not valid today'],
  COUPON_USED_UP: ['الكوبون ده خلص عدد مرّاته', 'This coupon has been used up'],
  COUPON_OTHER_CUSTOMER: ['الكوبون ده لعميل تاني — اكتب اسم العميل الصح', 'This coupon belongs to another customer'],
  COUPON_MIN_TOTAL: ['الفاتورة أقل من الحد الأدنى للكوبون', 'The invoice is below the coupon minimum'],
  NOTHING_TO_DEPRECIATE: ['مفيش أصول عليها إهلاك للشهر ده (أو اتسجّل قبل كده)', 'No asset needs depreciation for this month (or it is already posted)'],
  PAYROLL_DONE: ['مرتبات الشهر ده اتسجّلت قبل كده', "This month's payroll is already recorded"],
  ADVANCE_TOO_BIG: ['السلفة اللي هتتخصم أكبر من اللي على الموظف', 'The advance to take back is more than the staff member owes'],
  PAY_BELOW_ZERO: ['الاستقطاعات والسلفة أكبر من المرتب', 'Deductions and advance exceed the salary'],
  BAD_ASSET: ['راجع بيانات الأصل (التكلفة أكبر من قيمة الخردة · الشهور 1 أو أكتر)', 'Check the asset (cost above scrap value · at least 1 month)'],
  ASSET_NOT_FOUND: ['الأصل ده مش موجود أو اتشال', 'This asset does not exist or was removed'],
  BAD_RECURRING: ['راجع المتكرر (اليوم 1–28 للشهر و1–7 للأسبوع · المبلغ · البند أو العميل)', 'Check the plan (day 1–28 monthly or 1–7 weekly · amount · type or customer)'],
  AMOUNT_MISMATCH: ['المبلغ في الكشف مش زي اللي في الدفتر', 'The statement amount differs from the books'],
  ALREADY_MATCHED: ['الحركة دي اتطابقت قبل كده', 'This entry was already matched'],
  BAD_MONTH: ['اختار الشهر', 'Choose the month'],
  BAD_LEAD: ['اكتب الاسم', 'Enter the name'],
  GIFT_EXPIRED: ['الكارت ده انتهى تاريخه', 'This gift card has ended'],
  EXCHANGE_NEEDS_RETURN: ['الاستبدال لازم يتربط بمرتجع', 'The exchange needs a return'],
  GIFT_NOT_FOUND: ['الكارت ده مش موجود', 'This gift card does not exist'],
  GIFT_NOT_ENOUGH: ['رصيد الكارت أقل من المطلوب', 'The card balance is too low'],
  GIFT_EXISTS: ['الكود ده متستخدم لكارت تاني', 'This code is already used by another card'],
  BAD_GIFT: ['الكود من 4 لـ 20 حرف أو رقم إنجليزي', 'The code is 4 to 20 letters or digits'],
  DEVICE_KNOWN: ['الجهاز ده متسجّل قبل كده', 'This device is already registered'],
  BAD_OFFER: ['راجع بيانات العرض (صنف أو تصنيف واحد · نسبة لحد 100% · التاريخ)', 'Check the offer (one product or category · up to 100% · dates)'],
  BAD_COUPON: ['راجع الكوبون (الكود 3–20 حرف أو رقم إنجليزي · القيمة · التاريخ)', 'Check the coupon (code 3–20 letters or digits · value · dates)'],
  INSUFFICIENT_STOCK: ['الكمية مش موجودة في المخزن', 'Not enough stock'],
  INSUFFICIENT_FUNDS: ['الرصيد مش كفاية', 'Not enough money in this account'],
  SHIFT_CLOSED: ['الوردية مقفولة — افتح وردية الأول', 'Shift is closed — open a shift first'],
  SHIFT_ALREADY_OPEN: ['فيه وردية مفتوحة فعلاً', 'A shift is already open'],
  SHIFT_NOT_OPEN: ['مفيش وردية مفتوحة', 'No open shift'],
  UNPAID_NO_CUSTOMER: ['اكتب اسم العميل للبيع الآجل', 'Enter a customer name for credit sale'],
  UNPAID_NO_SUPPLIER: ['اكتب اسم المورد للشراء الآجل', 'Enter a supplier name for credit purchase'],
  EXCEEDS_BALANCE: ['المبلغ أكبر من المديونية', 'Amount is more than what is owed'],
  ALREADY_REVERSED: ['اتعمل تراجع عنها قبل كده', 'Already undone'],
  RETURN_EXCEEDS_SALE: ['اترجّعت قبل كده', 'Already returned'],
  PERIOD_LOCKED: ['الفترة دي مقفولة', 'This period is locked'],
  CODE_IN_USE: ['الكود ده مستخدم — جرّب تاني', 'This code is in use — try again'],
  BAD_STAFF: ['اكتب اسم الموظف ودوره', 'Enter the name and role'],
  DUPLICATE_BARCODE: ['الباركود ده متسجّل لصنف أو وحدة تانية', 'This barcode belongs to another product or pack'],
  UNKNOWN_UNIT: ['الوحدة دي مش متعرّفة للصنف', 'This pack is not defined for the product'],
  UNKNOWN_PRODUCT: ['صنف مش متسجّل', 'Unknown product'],
};

export function errorText(code: string): string {
  return knownErrorText(code) ?? code;
}

// Undefined for a code the table does not name, for callers with their own fallback.
export function knownErrorText(code: string): string | undefined {
  const text = Object.hasOwn(ERROR_TEXTS, code) ? ERROR_TEXTS[code] : undefined;
  return text ? tr(text[0], text[1]) : undefined;
}

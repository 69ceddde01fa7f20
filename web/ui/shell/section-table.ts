// The sections of the navigation, one row each: who may open them, where
// they sit and when they show. Which screen draws each is ui/sections.ts.
import type { Role } from '../model.ts';
import type { Section } from './navigation.ts';

const ADMIN_CASHIER: Role[] = ['admin', 'cashier'];
const ADMIN_STOCK: Role[] = ['admin', 'stock'];
const ADMIN_ACCOUNTANT: Role[] = ['admin', 'accountant'];

const ROWS: Section[] = [
  { key: 'home', icon: 'home', title: ['الرئيسية', 'Home'], roles: 'all', group: 1 },
  { key: 'sell', icon: 'sell', title: ['بيع', 'Sell'], roles: ADMIN_CASHIER, group: 1 },
  { key: 'buy', icon: 'buy', title: ['شراء', 'Buy'], roles: ADMIN_STOCK, group: 1 },
  { key: 'money', icon: 'money', title: ['فلوس', 'Money'], roles: ADMIN_CASHIER, group: 1 },
  { key: 'products', icon: 'products', title: ['الأصناف', 'Products'], roles: ADMIN_STOCK, group: 2 },
  { key: 'count', icon: 'scan', title: ['الجرد', 'Stock count'], roles: ADMIN_STOCK, group: 2 },
  { key: 'promos', icon: 'bolt', title: ['العروض والكوبونات', 'Offers & coupons'], roles: ['admin'], group: 3, opt: true },
  { key: 'smart', icon: 'brain', title: ['العقل المراجع', 'The reviewer'], roles: ADMIN_ACCOUNTANT, group: 5, acct: true },
  { key: 'crm', icon: 'funnel', title: ['العملاء المحتملين', 'Leads'], roles: ['admin'], group: 3, acct: true, opt: true },
  { key: 'migrate', icon: 'repeat', title: ['التحويل من برنامج قديم', 'Switch from an old program'], roles: ['admin'], group: 6, acct: true, opt: true },
  { key: 'kitchen', icon: 'bolt', title: ['المطعم والمطبخ', 'Restaurant & kitchen'], roles: ADMIN_CASHIER, group: 3, kinds: ['cafe'], opt: true },
  { key: 'delivery', icon: 'repeat', title: ['الدليفري', 'Delivery'], roles: ADMIN_CASHIER, group: 3, kinds: ['cafe', 'grocery', 'pharmacy', 'wholesale'], opt: true },
  { key: 'procure', icon: 'building', title: ['طلبات الشراء والموافقات', 'Purchase requests & approvals'], roles: ['admin', 'stock', 'accountant'], group: 2, acct: true, opt: true },
  { key: 'payroll', icon: 'users', title: ['المرتبات', 'Payroll'], roles: ['admin'], group: 4, opt: true },
  { key: 'assets', icon: 'building', title: ['الأصول', 'Fixed assets'], roles: ['admin'], group: 4, acct: true, opt: true },
  { key: 'bank', icon: 'bank', title: ['مطابقة البنك', 'Bank matching'], roles: ADMIN_ACCOUNTANT, group: 5, acct: true, opt: true },
  { key: 'recurring', icon: 'repeat', title: ['المتكرر', 'Recurring'], roles: ['admin'], group: 4, acct: true, opt: true },
  { key: 'today', icon: 'today', title: ['ملخّص النهارده', "Today's summary"], roles: ['admin'], group: 1 },
  { key: 'reports', icon: 'reports', title: ['التقارير', 'Reports'], roles: ADMIN_ACCOUNTANT, group: 4 },
  { key: 'edge', icon: 'brain', title: ['مزايا رقم 1', 'Number-one tools'], roles: ['admin', 'accountant', 'cashier'], group: 4, opt: true },
  { key: 'studio', icon: 'bolt', title: ['الاستوديو: أزرارك', 'Studio: your buttons'], roles: ['admin'], group: 4, acct: true, opt: true },
  { key: 'books', icon: 'books', title: ['تقارير المحاسب', "Accountant's reports"], roles: ADMIN_ACCOUNTANT, group: 5, acct: true },
  { key: 'ledger', icon: 'ledger', title: ['الدفتر', 'Ledger'], roles: ADMIN_ACCOUNTANT, group: 5, acct: true },
  { key: 'setup', icon: 'setup', title: ['الإعدادات', 'Settings'], roles: ['admin'], group: 6 },
  { key: 'scanner', icon: 'scan', title: ['الموبايل سكانر', 'Phone as scanner'], roles: ['admin', 'cashier', 'stock'], group: 1, opt: true },
  { key: 'guide', icon: 'info', title: ['الدليل والشرح', 'Guide'], roles: 'all', group: 6 },
  { key: 'support', icon: 'help', title: ['خدمة العملاء', 'Customer support'], roles: 'all', group: 6 },
  // Opened by the sale's own buttons only: no group of the navigation lists it.
  { key: 'receipt', icon: 'sell', title: ['الإيصال', 'Receipt'], roles: 'all', group: 0 },
  { key: 'quoteView', icon: 'sell', title: ['عرض سعر', 'Price quote'], roles: 'all', group: 0 },
  { key: 'exchange', icon: 'sell', title: ['استبدال', 'Exchange'], roles: ['admin'], group: 0 },
];

export const SECTIONS: ReadonlyMap<string, Section> = new Map(ROWS.map((s) => [s.key, s]));

const EVERY_ROLE: Role[] = ['admin', 'cashier', 'stock', 'accountant'];

// Pages that replace the frame, and who may be shown them.
export const PAGE_ROLES: Record<'login' | 'start' | 'lock', readonly Role[]> = {
  login: EVERY_ROLE,
  start: ['admin'],
  lock: EVERY_ROLE,
};

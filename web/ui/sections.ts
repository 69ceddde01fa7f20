// Every page of the program: the sections of the navigation, one row each,
// and the pages reached otherwise. A new screen is its own folder and one
// row here. Sections whose screen is not written yet show the home page.
import type { ActionTable, Role, Screen } from './model.ts';
import type { Section } from './shell/navigation.ts';
import { guideScreen } from './screens/guide/view.ts';
import { homeActions, homePage } from './screens/home/view.ts';
import { lockActions, lockPage } from './screens/lock/view.ts';
import { loginActions, loginEnter, loginPage } from './screens/login/index.ts';
import { settingsScreen } from './screens/settings/view.ts';
import { startActions, startPage } from './screens/start/view.ts';
import { supportScreen } from './screens/support/view.ts';

const ADMIN_CASHIER: Role[] = ['admin', 'cashier'];
const ADMIN_STOCK: Role[] = ['admin', 'stock'];
const ADMIN_ACCOUNTANT: Role[] = ['admin', 'accountant'];

const ROWS: Section[] = [
  { key: 'home', icon: 'home', title: ['الرئيسية', 'Home'], roles: 'all', group: 1, screen: { view: homePage, actions: homeActions } },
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
  { key: 'setup', icon: 'setup', title: ['الإعدادات', 'Settings'], roles: ['admin'], group: 6, screen: settingsScreen },
  { key: 'scanner', icon: 'scan', title: ['الموبايل سكانر', 'Phone as scanner'], roles: ['admin', 'cashier', 'stock'], group: 1, opt: true },
  { key: 'guide', icon: 'info', title: ['الدليل والشرح', 'Guide'], roles: 'all', group: 6, screen: guideScreen },
  { key: 'support', icon: 'help', title: ['خدمة العملاء', 'Customer support'], roles: 'all', group: 6, screen: supportScreen },
];

export const SECTIONS: ReadonlyMap<string, Section> = new Map(ROWS.map((s) => [s.key, s]));

const EVERY_ROLE: Role[] = ['admin', 'cashier', 'stock', 'accountant'];

interface Page extends Screen {
  roles: readonly Role[];
}

// Pages that replace the frame.
export const PAGES: Record<'login' | 'start' | 'lock', Page> = {
  login: { view: loginPage, actions: loginActions, enter: loginEnter, roles: EVERY_ROLE },
  start: { view: startPage, actions: startActions, roles: ['admin'] },
  lock: { view: lockPage, actions: lockActions, enter: { upass: 'unlockPw' }, roles: EVERY_ROLE },
};

const SCREENS: Screen[] = [...ROWS.flatMap((s) => (s.screen ? [s.screen] : [])), ...Object.values(PAGES)];

export const allActions: ActionTable = Object.assign({}, ...SCREENS.map((s) => s.actions ?? {}));
export const allEnterKeys: Record<string, string> = Object.assign({}, ...SCREENS.map((s) => s.enter ?? {}));

// Which screen draws each page: the sections of the navigation that have a
// screen, and the pages that replace the frame. A new screen is its own
// folder and one row here; a section without a screen shows the home page.
import type { ActionTable, Screen } from './model.ts';
import { assetsScreen } from './screens/assets/view.ts';
import { bankScreen } from './screens/bank/view.ts';
import { booksScreen } from './screens/books/view.ts';
import { buyScreen } from './screens/buy/view.ts';
import { countScreen } from './screens/count/view.ts';
import { crmScreen } from './screens/crm/view.ts';
import { deliveryScreen } from './screens/delivery/view.ts';
import { edgeScreen } from './screens/edge/view.ts';
import { exchangeScreen } from './screens/exchange/view.ts';
import { guideScreen } from './screens/guide/view.ts';
import { homeActions, homePage } from './screens/home/view.ts';
import { kitchenScreen } from './screens/kitchen/view.ts';
import { lockActions, lockPage } from './screens/lock/view.ts';
import { ledgerScreen } from './screens/ledger/view.ts';
import { migrateScreen } from './screens/migrate/view.ts';
import { moneyScreen } from './screens/money/view.ts';
import { loginActions, loginEnter, loginPage } from './screens/login/index.ts';
import { payrollScreen } from './screens/payroll/view.ts';
import { procureScreen } from './screens/procure/view.ts';
import { productsScreen } from './screens/products/view.ts';
import { promosScreen } from './screens/promos/view.ts';
import { reportsScreen } from './screens/reports/view.ts';
import { receiptScreen } from './screens/receipt/view.ts';
import { quoteScreen } from './screens/sell/quote.ts';
import { recurringScreen } from './screens/recurring/view.ts';
import { scannerScreen } from './screens/scanner/view.ts';
import { sellScreen } from './screens/sell/view.ts';
import { settingsScreen } from './screens/settings/view.ts';
import { smartScreen } from './screens/smart/view.ts';
import { startActions, startPage } from './screens/start/view.ts';
import { studioScreen } from './screens/studio/view.ts';
import { supportScreen } from './screens/support/view.ts';
import { todayScreen } from './screens/today/view.ts';

export const SCREENS: Readonly<Record<string, Screen>> = {
  home: { view: homePage, actions: homeActions },
  sell: sellScreen,
  buy: buyScreen,
  money: moneyScreen,
  ledger: ledgerScreen,
  products: productsScreen,
  count: countScreen,
  promos: promosScreen,
  procure: procureScreen,
  payroll: payrollScreen,
  assets: assetsScreen,
  bank: bankScreen,
  recurring: recurringScreen,
  crm: crmScreen,
  kitchen: kitchenScreen,
  delivery: deliveryScreen,
  setup: settingsScreen,
  guide: guideScreen,
  support: supportScreen,
  receipt: receiptScreen,
  quoteView: quoteScreen,
  exchange: exchangeScreen,
  scanner: scannerScreen,
  reports: reportsScreen,
  smart: smartScreen,
  books: booksScreen,
  migrate: migrateScreen,
  studio: studioScreen,
  today: todayScreen,
  edge: edgeScreen,
};

export const PAGES: Record<'login' | 'start' | 'lock', Screen> = {
  login: { view: loginPage, actions: loginActions, enter: loginEnter },
  start: { view: startPage, actions: startActions },
  lock: { view: lockPage, actions: lockActions, enter: { upass: 'unlockPw' } },
};

const ALL: Screen[] = [...Object.values(SCREENS), ...Object.values(PAGES)];

export const allActions: ActionTable = Object.assign({}, ...ALL.map((s) => s.actions ?? {}));
export const allEnterKeys: Record<string, string> = Object.assign({}, ...ALL.map((s) => s.enter ?? {}));

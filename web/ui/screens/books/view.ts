// The accountant's statements over a chosen period, in accounting terms or
// plain words, each table downloadable and the whole period as one bag.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { accountantBag, exportTable } from './downloads.ts';
import { journalTab, ledgerTab } from './movements.ts';
import { agingTab, statementTab } from './parties.ts';
import { sheetTab, trialTab } from './position.ts';
import type { BooksState, Side, Tab } from './state.ts';
import { PAGE_ROWS, booksState, monthOf, setPeriod } from './state.ts';

// Each tab's label in accounting terms, then in plain words.
const TABS: [Tab, [string, string], [string, string], (app: App, s: BooksState) => TemplateResult][] = [
  ['tb', ['ميزان المراجعة', 'Trial balance'], ['كل الحسابات', 'All accounts'], trialTab],
  ['bs', ['الميزانية العمومية (المركز المالي)', 'Balance sheet'], ['عندك إيه وعليك إيه', 'What you own and owe'], sheetTab],
  ['gl', ['دفتر الأستاذ', 'General ledger'], ['حركة حساب', 'Account movements'], ledgerTab],
  ['jr', ['القيود اليومية', 'Journal'], ['كل العمليات', 'All operations'], journalTab],
  ['st', ['كشف حساب', 'Statement'], ['حساب عميل أو مورد', 'Customer or supplier'], statementTab],
  ['ag', ['أعمار الديون', 'Debt aging'], ['مين متأخر في الدفع', 'Who is late paying'], agingTab],
];

function periodRow(app: App, s: BooksState): TemplateResult {
  const month = (back: number, label: string) =>
    html`<button class=${s.from === monthOf(app, back).from ? 'btn2 sm on' : 'btn2 sm'} data-a="booksMonth" data-back=${back}>${label}</button>`;
  return html`<div class="period">
    ${month(0, tr('الشهر ده', 'This month'))}${month(1, tr('الشهر اللي فات', 'Last month'))}
    <label for="bk-from">${tr('من', 'From')}</label><input id="bk-from" type="date" dir="ltr" .value=${s.from} data-a="booksPick" data-field="from" />
    <label for="bk-to">${tr('إلى', 'To')}</label><input id="bk-to" type="date" dir="ltr" .value=${s.to} data-a="booksPick" data-field="to" />
  </div>`;
}

function booksPage(app: App): TemplateResult {
  const s = booksState(app);
  const tab = TABS.find((t) => t[0] === s.tab) ?? TABS[0];
  return html`<section class="card pad books" data-testid="books">
    <h2>${tr('تقارير المحاسب', "Accountant's reports")}</h2>
    <p class="mute">${tr(`كل المبالغ بالـ${app.money.currency().arName}`, `All amounts in ${app.money.currency().enName}`)}</p>
    ${periodRow(app, s)}
    <div class="tabs" role="tablist">
      ${TABS.map(([key, pro, plain]) => html`<button class=${key === s.tab ? 'btn2 sm on' : 'btn2 sm'} role="tab" data-a="booksTab" data-tab=${key}>${tr(...(s.pro ? pro : plain))}</button>`)}
      <button class="btn2 sm" data-a="booksTerms">${s.pro ? tr('كلام بسيط', 'Plain words') : tr('المصطلحات المحاسبية', 'Accounting terms')}</button>
    </div>
    <div class="books-body" data-tab=${s.tab}>${tab[3](app, s)}</div>
    <div class="row">
      <button class="btn2" data-a="booksExport" data-testid="export-table">⬇ ${tr('صدّر الجدول ده', 'Export this table')}</button>
      <button class="btn" data-a="booksBag" data-testid="accountant-bag">💼 ${tr('حقيبة المحاسب (كل تقارير الفترة)', "Accountant's bag (every report)")}</button>
    </div>
  </section>`;
}

const fresh = (s: BooksState): void => {
  s.limit = PAGE_ROWS;
};

const booksActions: ActionTable = {
  booksTab(app, el) {
    const s = booksState(app);
    s.tab = (el.dataset.tab as Tab) ?? 'tb';
    s.seq = 0;
    fresh(s);
  },
  booksTerms(app) {
    const s = booksState(app);
    s.pro = !s.pro;
  },
  booksMonth(app, el) {
    const s = booksState(app);
    Object.assign(s, monthOf(app, Number(el.dataset.back)));
    fresh(s);
  },
  booksPick(app, el) {
    const s = booksState(app);
    const value = (el as HTMLInputElement).value;
    const field = el.dataset.field;
    if (field === 'from' || field === 'to') return setPeriod(s, field, value);
    if (field === 'acc') s.acc = value;
    if (field === 'side') s.side = value as Side;
    if (field === 'party') s.party = value;
    fresh(s);
  },
  booksAccount(app, el) {
    const s = booksState(app);
    Object.assign(s, { tab: 'gl', acc: el.dataset.acc ?? 'CASH:' });
    fresh(s);
  },
  booksEntry(app, el) {
    const s = booksState(app);
    Object.assign(s, { tab: 'jr', seq: Number(el.dataset.seq) || 0 });
    fresh(s);
  },
  booksMore(app) {
    booksState(app).limit += PAGE_ROWS;
  },
  booksExport(app) {
    exportTable(app, booksState(app));
  },
  booksBag(app) {
    accountantBag(app, booksState(app));
  },
};

export const booksScreen: Screen = { view: booksPage, actions: booksActions };

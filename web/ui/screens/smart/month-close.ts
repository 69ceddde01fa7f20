// Closing a month: the core's checklist, then a period lock through the
// month's last day and the accountant's bag of that month.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { accountantBag } from '../books/downloads.ts';
import { monthRange } from '../edge/month.ts';

interface Checklist {
  items: { ar: string; en: string; ok: boolean }[];
  ready: boolean;
  operations: number;
}

const MONTH = /^\d{4}-\d{2}$/;

const checklist = (app: App, month: string): Checklist =>
  ask(app, 'monthCloseChecks', { month, cash: 'CASH:main' }, { items: [], ready: false, operations: 0 });

export function monthCloseCard(app: App): TemplateResult {
  const month = localDay().slice(0, 7);
  const list = checklist(app, month);
  return html`<section class="card pad" data-testid="month-close">
    <h2>${tr('إقفال الشهر في دقيقة', 'Close the month in a minute')}</h2>
    <ul class="checks">${list.items.map((i) => html`<li data-testid="check" data-ok=${String(i.ok)}><b class=${i.ok ? 'yes' : 'no'}>${i.ok ? '✓' : '✗'}</b> ${tr(i.ar, i.en)}</li>`)}</ul>
    <div class="row">
      <input id="close-month" type="month" dir="ltr" .value=${month} />
      <button class="btn" data-a="monthClose">${tr('اقفل الشهر وطلّع حقيبة المحاسب', "Close the month and make the accountant's bag")}</button>
    </div>
  </section>`;
}

export const monthCloseActions: ActionTable = {
  async monthClose(app) {
    if (app.model.role !== 'admin' && app.model.role !== 'accountant') return;
    const month = field('close-month');
    if (!MONTH.test(month)) return;
    const period = monthRange(app, month);
    // The ledger refuses a lock past today: a month closes once it has ended.
    if (period.to > localDay()) return app.refuse(tr('الشهر ده لسه ما خلصش', 'This month has not ended yet'));
    if (!checklist(app, month).ready && !confirm(tr('فيه بنود لسه ما اتعملتش — تقفل برضه؟', 'Some checks are not done — close anyway?'))) return;
    const locked = await app.submit({ type: 'lockPeriod', through: period.to }, fill(tr('شهر {m} اتقفل — مفيش حاجة تتسجّل فيه تاني', '{m} is closed'), { m: month }));
    if (locked) accountantBag(app, period);
  },
};

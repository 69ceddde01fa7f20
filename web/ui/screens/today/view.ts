// The owner's evening page: today's figures as rows, the books' state, and
// the same summary sent to the owner's own WhatsApp.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import type { DaySummary } from './day.ts';
import { costRateBp, daySummary } from './day.ts';
import { bestSellers, latePayers, runningLow, summaryText } from './summary-text.ts';

const ownerPhone = (app: App): string => String(app.model.settings.ownerPhone ?? '').trim();

function row(id: string, label: string, value: string, tone: '' | 'neg' = ''): TemplateResult {
  return html`<div class="sumrow" data-testid="sum-row" data-id=${id}><span class="label">${label}</span><b class=${tone}>${value}</b></div>`;
}

// Names in either script, each kept whole beside the others. A big shop
// can have thousands running low: the page names the first ones and counts
// the rest (the WhatsApp text is not cut).
const NAMES_SHOWN = 50;

function listRow(id: string, label: string, items: string[]): TemplateResult {
  const rest = items.length - NAMES_SHOWN;
  return html`<div class="sumrow" data-testid="sum-row" data-id=${id}><span class="label">${label}</span>
    <b class="words">${items.slice(0, NAMES_SHOWN).map((item, i) => html`${i ? ' · ' : ''}<bdi>${item}</bdi>`)}${rest > 0
      ? html` <span class="mute" data-testid="more-names">${fill(tr('و{n} كمان', 'and {n} more'), { n: rest })}</span>`
      : nothing}</b></div>`;
}

function profitRows(app: App, day: DaySummary): TemplateResult {
  if (!day.estimated) return row('profit', tr('كسبت', 'Profit'), app.money.format(day.profit), day.profit < 0 ? 'neg' : '');
  const margin = 100 - costRateBp(app) / 100;
  return html`${row('profit', tr('كسبت حوالي (تقديري)', 'Profit about (estimated)'), app.money.format(day.profit), day.profit < 0 ? 'neg' : '')}
    <p class="mute small" data-testid="estimate-note">${fill(
      tr('فيه أصناف سريعة اتباعت بـ {amount} وتكلفتها مش معروفة — اتحسبت {m}% ربح تقديري (تتغيّر من الإعدادات)', 'Quick items sold for {amount} with unknown cost — estimated at {m}% margin (change it in settings)'),
      { amount: app.money.format(day.openSales), m: margin },
    )}</p>`;
}

function todayPage(app: App): TemplateResult {
  const day = daySummary(app, localDay());
  const lists: [string, string, string[]][] = [
    ['top', tr('الأكتر بيعاً', 'Best sellers'), bestSellers(app, day)],
    ['low', tr('قرب يخلص', 'Running low'), runningLow(app, day)],
    ['late', tr('متأخرين في الدفع (+30 يوم)', 'Late payers (30+ days)'), latePayers(app, day)],
  ];
  const phone = ownerPhone(app);
  return html`<section class="card pad today" data-testid="today">
    <h2>${tr('ملخّص النهارده', "Today's summary")} · <span dir="ltr">${day.date}</span></h2>
    ${row('sales', tr('بعت', 'Sales'), app.money.format(day.sales))}
    ${day.lastWeekSales > 0 ? row('lastWeek', tr('نفس اليوم الأسبوع اللي فات', 'Same day last week'), app.money.format(day.lastWeekSales)) : nothing}
    ${profitRows(app, day)}
    ${row('drawer', tr('الدرج فيه', 'Drawer holds'), app.money.format(day.drawer))}
    ${day.drawerDiff ? row('drawerDiff', tr('فرق الوردية', 'Shift difference'), app.money.format(day.drawerDiff), 'neg') : nothing}
    ${lists.map(([id, label, list]) => (list.length ? listRow(id, label, list) : nothing))}
    ${day.problems
      ? html`<p class="finding red" data-testid="books-state">${tr('المراجع لقى فرق في الدفاتر', 'The auditor found a difference')}</p>`
      : html`<p class="good" data-testid="books-state">✓ ${tr('الدفاتر متطابقة', 'The books agree')}</p>`}
    <button class="btn" data-a="summarySend">${tr('ابعته لنفسي على واتساب', 'Send it to myself on WhatsApp')}</button>
    ${phone ? nothing : html`<p class="mute small" data-testid="no-phone">${tr('اكتب رقم موبايلك في الإعدادات عشان يروح لك على طول', 'Add your mobile in settings to send it straight to you')}</p>`}
  </section>`;
}

export const todayScreen: Screen = {
  view: todayPage,
  actions: {
    async summarySend(app) {
      if (app.model.role !== 'admin') return;
      const text = summaryText(app, daySummary(app, localDay()));
      await openLink(app, waLink(text, ownerPhone(app))).catch((refusal: unknown) =>
        app.toast(`${tr('واتساب ما اتفتحش', 'WhatsApp did not open')}: ${String(refusal)}`, true));
    },
  },
};

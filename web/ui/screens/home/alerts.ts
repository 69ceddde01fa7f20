// Today's alerts, in the order the owner deals with them: stock to order,
// late payers, the drawer, the books, then sales left on hold.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { canOpen } from '../../shell/navigation.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import type { DaySummary } from '../today/day.ts';
import { unitsText } from '../../shell/units.ts';
import { productName } from '../today/day.ts';

function alert(kind: string, tone: 'red' | 'gold' | 'info', text: string, button?: TemplateResult): TemplateResult {
  return html`<p class="finding ${tone}" data-testid="alert" data-kind=${kind}><span class="grow">${text}</span>${button ?? nothing}</p>`;
}

// A door only for those who may go through it: an accountant orders nothing.
function openButton(app: App, key: string, label = tr('افتح', 'Open')): TemplateResult | undefined {
  if (!canOpen(SECTIONS.get(key)!, app.model.role, app.model.settings)) return undefined;
  return html`<button class="btn2 sm" data-go=${key}>${label}</button>`;
}

export function heldAlert(app: App): TemplateResult | typeof nothing {
  const n = app.model.drafts.length;
  return n ? alert('held', 'gold', fill(tr('{n} فاتورة معلّقة', '{n} held invoice(s)'), { n }), openButton(app, 'sell')) : nothing;
}

export function alertsCard(app: App, day: DaySummary): TemplateResult {
  const m = (minor: number) => app.money.format(minor);
  const list = [
    ...day.low.map((l) => alert('low', 'gold',
      tr(`«${productName(app, l.sku)}» قرب يخلص — فاضل ${unitsText(l.qty)}`, `"${productName(app, l.sku)}" is running low — ${unitsText(l.qty)} left`),
      openButton(app, 'buy', tr('اطلب', 'Order')))),
    ...day.late.map((p) => alert('late', 'gold', fill(tr('{id} متأخر في دفع {amount}', '{id} is late paying {amount}'), { id: p.id, amount: m(p.amount) }))),
    ...(day.drawerDiff ? [alert('drawer', 'red', fill(tr('فرق في الدرج النهارده {amount}', 'Drawer difference today {amount}'), { amount: m(day.drawerDiff) }))] : []),
    ...(day.problems ? [alert('books', 'red', tr('المراجع لقى فرق في الدفاتر', 'The auditor found a difference'), openButton(app, 'reports'))] : []),
  ];
  const held = heldAlert(app);
  const shown = alertsShown(app);
  return html`<section class="card pad" data-testid="alerts">
    <h2>${tr('تنبيهات النهارده', "Today's alerts")}</h2>
    ${list.length || held !== nothing ? html`${list.slice(0, shown)}${moreAlerts(list.length - shown)}${held}` : html`<p class="good" data-testid="all-good">${tr('كل حاجة تمام — مفيش حاجة محتاجة انتباهك', 'All good — nothing needs your attention')}</p>`}
  </section>`;
}

// A big shop can have thousands of products running low: drawing them all
// at every sealed event would make the home page slow, so a slice at a time.
const ALERTS_FIRST = 50;
const ALERTS_MORE = 200;

const alertsShown = (app: App): number => Number(app.model.local.alertsShown ?? ALERTS_FIRST);

function moreAlerts(hidden: number): TemplateResult | typeof nothing {
  if (hidden <= 0) return nothing;
  return html`<div class="row"><button class="btn2" data-a="alertsMore" data-testid="alerts-more">${fill(tr('اعرض أكتر ({n} تنبيه)', 'Show more ({n} alerts)'), { n: hidden })}</button></div>`;
}

export const alertActions: ActionTable = {
  alertsMore(app) {
    app.model.local.alertsShown = alertsShown(app) + ALERTS_MORE;
  },
};

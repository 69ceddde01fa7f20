// The count's first page: three ways to count, and the products each takes.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { SHOP } from '../../shell/products.ts';
import { stockCost } from '../products/stock-cost.ts';
import type { Candidate, CountMode } from './choose.ts';
import { chooseCount, cryptoRandom } from './choose.ts';
import { COUNTED_KEY, SHORT_KEY, clockText, keepCount } from './count-state.ts';

const MODES: { mode: CountMode; title: [string, string]; about: [string, string] }[] = [
  { mode: 'full', title: ['جرد دوري شامل', 'Full periodic count'], about: ['كل الأصناف مرة واحدة — آخر الشهر أو آخر السنة', 'Every product at once — month or year end'] },
  {
    mode: 'cycle',
    title: ['جرد مستمر (شريحة كل يوم)', 'Continuous count (a daily slice)'],
    about: ['جزء صغير كل يوم والأقدم في الجرد الأول — المحل كله بيتجرد في أسبوع من غير ما تقفل', 'A small part each day, oldest first — the whole shop in a week without closing'],
  },
  {
    mode: 'surprise',
    title: ['جرد مفاجئ ذكي', 'Smart surprise count'],
    about: ['5 أصناف بيختارها البرنامج فجأة — الغالي والسريع واللي كان فيه فرق قبل كده بياخد فرصة أكبر', '5 items picked at random — costly, fast-moving and previously short items are more likely'],
  },
];

export function startPage(): TemplateResult {
  return html`<section class="card pad" data-testid="count-start">
    <h2>${tr('الجرد', 'Stock count')}</h2>
    <p class="hint">${tr(
      'البرنامج بيتابع المخزون لحظة بلحظة مع كل بيع وشراء (جرد مستمر في الدفاتر) — والجرد هنا بيقارن الرف الحقيقي بالدفاتر',
      'Stock is tracked live with every sale and purchase — a count here compares the real shelf with the books',
    )}</p>
    ${MODES.map((m) => html`<div class="trow">
      <span><b>${tr(...m.title)}</b><br /><small class="hint">${tr(...m.about)}</small></span>
      <button class="btn" data-a="cntStart" data-mode=${m.mode}>${tr('ابدأ', 'Start')}</button>
    </div>`)}
  </section>`;
}

interface Move {
  sku: string;
  loc: string;
  qty: number;
}

// Thousandths sold at the shop ever, by sku: only a surprise count asks.
function soldEver(app: App): Map<string, number> {
  const sold = new Map<string, number>();
  const answer = app.core.call('events', {});
  if (!answer.ok) return sold;
  for (const event of answer.value)
    if (event.type === 'sale')
      for (const m of (event.moves as Move[] | undefined) ?? []) if (m.loc === SHOP && m.qty < 0) sold.set(m.sku, (sold.get(m.sku) ?? 0) - m.qty);
  return sold;
}

function candidates(app: App, mode: CountMode): Candidate[] {
  const counted = app.kvGet<Record<string, string>>(COUNTED_KEY, {});
  const shortages = app.kvGet<Record<string, number>>(SHORT_KEY, {});
  const sold = mode === 'surprise' ? soldEver(app) : new Map<string, number>();
  return app.model.products.map((p) => {
    const { qty, cost } = mode === 'surprise' ? stockCost(app, p.sku) : { qty: 0, cost: 0 };
    return { sku: p.sku, counted: counted[p.sku], stock: qty, cost, sold: sold.get(p.sku) ?? 0, shortages: shortages[p.sku] ?? 0 };
  });
}

export const startActions: ActionTable = {
  cntStart(app, el) {
    const mode = el.dataset.mode as CountMode;
    const skus = chooseCount(mode, candidates(app, mode), cryptoRandom);
    if (!skus.length) return app.refuse(tr('مفيش أصناف تتجرد', 'No products to count'));
    keepCount(app, { mode, skus, vals: {}, review: false, started: clockText() });
  },
};

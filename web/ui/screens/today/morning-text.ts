// The morning message about yesterday: sales and profit, what is running low
// and who is late paying.
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { daySummary, shopOrProduct } from './day.ts';
import { lateDebtors } from './late-debts.ts';

const LOW_NAMES = 8;
const LATE_NAMES = 5;

export function yesterdayOf(today: string): string {
  const [y, m, d] = today.split('-').map(Number);
  return localDay(new Date(y, m - 1, d - 1));
}

// In catalogue order, as the owner lists the shelves.
function lowNames(app: App): string[] {
  const low = new Set(coreList<{ sku: string }>(app, 'lowStock', { loc: 'shop' }).map((l) => l.sku));
  return app.model.products.filter((p) => low.has(p.sku)).slice(0, LOW_NAMES).map((p) => p.name);
}

export function morningText(app: App, today: string): string {
  const day = daySummary(app, yesterdayOf(today));
  const comma = tr('، ', ', ');
  const low = lowNames(app);
  const late = lateDebtors(app, today, LATE_NAMES).map((r) => `${r.id} ${app.money.format(r.total)}`);
  return [
    `☀️ ${shopOrProduct(app)} · ${tr('صباح الخير', 'Good morning')}`,
    tr(`مبيعات امبارح ${app.money.format(day.sales)} · ربح ${app.money.format(day.profit)}`, `Yesterday sales ${app.money.format(day.sales)} · profit ${app.money.format(day.profit)}`),
    low.length ? tr(`قرّب يخلص: ${low.join(comma)}`, `Running low: ${low.join(comma)}`) : tr('المخزن تمام', 'Stock is fine'),
    late.length ? tr(`ديون متأخرة: ${late.join(comma)}`, `Late debts: ${late.join(comma)}`) : tr('مفيش ديون متأخرة', 'No late debts'),
  ].join('\n');
}

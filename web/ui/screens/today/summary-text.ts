// The day's summary as one message for the owner's own WhatsApp. Arabic
// amounts carry the currency's Arabic symbol; English ones carry none.
import type { App } from '../../model.ts';
import { lang, tr } from '../../shell/lang.ts';
import type { DaySummary } from './day.ts';
import { unitsText } from '../../shell/units.ts';
import { productName, shopOrProduct } from './day.ts';

const DOT = ' · ';

export const bestSellers = (app: App, day: DaySummary): string[] => day.top.map((t) => `${productName(app, t.sku)} (${unitsText(t.qty)})`);

export const runningLow = (app: App, day: DaySummary): string[] => day.low.map((l) => productName(app, l.sku));

export const latePayers = (app: App, day: DaySummary): string[] => day.late.map((p) => `${p.id} ${app.money.format(p.amount)}`);

export function summaryText(app: App, day: DaySummary): string {
  const symbol = lang() === 'ar' ? ` ${app.money.currency().arSymbol}` : '';
  const amount = (minor: number) => `${app.money.format(minor)}${symbol}`;
  const money = (minor: number) => app.money.format(minor);
  const lines = [`${shopOrProduct(app)}${DOT}${day.date}`];
  lines.push(
    tr(`بعت ${amount(day.sales)}`, `Sales ${money(day.sales)}`) +
      (day.lastWeekSales > 0 ? tr(` (الأسبوع اللي فات نفس اليوم ${money(day.lastWeekSales)})`, ` (same day last week ${money(day.lastWeekSales)})`) : ''),
  );
  lines.push(
    day.estimated
      ? tr(`كسبت حوالي ${amount(day.profit)} (الربح تقديري: فيه أصناف سريعة)`, `Profit about ${money(day.profit)} (estimated: quick items sold)`)
      : tr(`كسبت ${amount(day.profit)}`, `Profit ${money(day.profit)}`),
  );
  lines.push(
    tr(`الدرج فيه ${amount(day.drawer)}`, `Drawer holds ${money(day.drawer)}`) +
      (day.drawerDiff ? tr(` · فرق وردية ${money(day.drawerDiff)}`, ` · shift difference ${money(day.drawerDiff)}`) : ''),
  );
  const lists = [
    [tr('الأكتر بيعاً: ', 'Best sellers: '), bestSellers(app, day)],
    [tr('قرب يخلص: ', 'Running low: '), runningLow(app, day)],
    [tr('متأخرين في الدفع: ', 'Late payers: '), latePayers(app, day)],
  ] as const;
  const shown = lists.filter(([, list]) => list.length);
  if (shown.length) lines.push(shown.map(([head, list]) => head + list.join(DOT)).join(DOT));
  lines.push(day.problems ? tr('⚠ المراجع لقى فرق في الدفاتر — افتح البرنامج', '⚠ The auditor found a difference — open the app') : tr('✓ الدفاتر متطابقة', '✓ The books agree'));
  return lines.join('\n');
}

// Approving a count: one "stockCount" per product that differs from the
// books, sealed together; the minutes take each difference's value from the
// engine's own move, so they show exactly what the books were given.
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { SHOP, shopStock } from '../../shell/products.ts';
import { callManager } from '../login/manager-call.ts';
import { stockCost } from '../products/stock-cost.ts';
import type { CountNow, Minutes } from './count-state.ts';
import { COUNTED_KEY, SHORT_KEY, clockText, countNow, keepCount, keepMinutes } from './count-state.ts';
import { countedQty } from './counting.ts';

interface Move {
  sku: string;
  loc: string;
  value: number;
}

interface Found {
  sku: string;
  book: number;
  counted: number;
}

// Stock found where the books hold none needs a cost: the last purchase's, else the average.
function unitCost(app: App, sku: string): number {
  const last = app.core.call('lastUnitCost', { sku });
  return last.ok && typeof last.value === 'number' ? last.value : stockCost(app, sku).cost;
}

export function countCommands(app: App, found: Found[]) {
  return found
    .filter((f) => f.counted !== f.book)
    .map((f) => ({ type: 'stockCount', sku: f.sku, loc: SHOP, counted: f.counted, ...(f.book <= 0 ? { unitCost: unitCost(app, f.sku) } : {}) }));
}

function valuesOf(events: SealedEvent[]): Map<string, number> {
  const values = new Map<string, number>();
  for (const e of events) for (const m of (e.moves as Move[] | undefined) ?? []) if (m.loc === SHOP) values.set(m.sku, (values.get(m.sku) ?? 0) + m.value);
  return values;
}

function remember(app: App, found: Found[]): void {
  const at = new Date().toISOString();
  const counted = app.kvGet<Record<string, string>>(COUNTED_KEY, {});
  const short = app.kvGet<Record<string, number>>(SHORT_KEY, {});
  for (const f of found) {
    counted[f.sku] = at;
    if (f.counted < f.book) short[f.sku] = (short[f.sku] ?? 0) + 1;
  }
  app.kvSet(COUNTED_KEY, counted);
  app.kvSet(SHORT_KEY, short);
}

async function post(app: App, count: CountNow): Promise<void> {
  const found = count.skus.map((sku) => ({ sku, book: shopStock(app, sku), counted: countedQty(app, count.vals[sku]) }));
  const commands = countCommands(app, found);
  const sealed = commands.length ? await app.submitAll(commands) : [];
  if (!sealed) return;
  const values = valuesOf(sealed);
  remember(app, found);
  const m: Minutes = {
    date: `${localDay()} ${clockText()}`,
    by: app.model.user.name,
    mode: count.mode,
    rows: found.map((f) => ({ name: app.model.productIndex.get(f.sku)?.name ?? f.sku, book: f.book, counted: f.counted, value: values.get(f.sku) ?? 0 })),
  };
  keepMinutes(app, m);
  keepCount(app, undefined);
  app.toast(commands.length ? fill(tr('اتسجّلت {n} فروق في الدفاتر', '{n} differences posted'), { n: commands.length }) : tr('الجرد مطابق — مفيش فروق', 'Count matches — no differences'));
}

export const postActions: ActionTable = {
  async cntPost(app) {
    const count = countNow(app);
    if (!count?.review) return;
    await callManager(app, { why: tr('الاعتماد للمدير بس', 'Only the manager approves'), run: (a) => post(a, count) });
  },
};

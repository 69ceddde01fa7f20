// A product's stock at the shop and its average unit cost, as the engine
// holds them; the division is the core's, rounded as every figure is.
import type { App } from '../../model.ts';
import { SHOP } from '../../shell/products.ts';

export interface StockCost {
  qty: number;
  value: number;
  // Minor units for one base unit; 0 without stock.
  cost: number;
}

export function stockCost(app: App, sku: string): StockCost {
  const answer = app.core.call('stockOf', { sku, loc: SHOP });
  const { qty, value } = answer.ok ? (answer.value as { qty: number; value: number }) : { qty: 0, value: 0 };
  if (qty <= 0) return { qty, value, cost: 0 };
  const cost = app.core.call('mulDivRound', { a: value, b: 1000, c: qty });
  return { qty, value, cost: cost.ok ? (cost.value as number) : 0 };
}

// The core's summary of one day at the shop's till, and the small texts every
// page about the day shares: product names, units and the shop's name.
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';

export interface DaySummary {
  date: string;
  sales: number;
  lastWeekSales: number;
  profit: number;
  estimated: boolean;
  openSales: number;
  drawer: number;
  drawerDiff: number;
  top: { sku: string; qty: number }[];
  low: { sku: string; qty: number; reorderAt: number }[];
  late: { id: string; amount: number }[];
  problems: number;
}

// What a shop that never set its quick items' cost assumes.
const OPEN_COST_RATE_BP = 8000;

export const costRateBp = (app: App): number => {
  const set = app.model.settings.costBp;
  return typeof set === 'number' ? set : OPEN_COST_RATE_BP;
};

const NOTHING: DaySummary = {
  date: '', sales: 0, lastWeekSales: 0, profit: 0, estimated: false, openSales: 0,
  drawer: 0, drawerDiff: 0, top: [], low: [], late: [], problems: 0,
};

export function daySummary(app: App, day: string): DaySummary {
  return ask(app, 'daySummary', { day, loc: 'shop', drawer: 'CASH:main', openCostRateBp: costRateBp(app) }, { ...NOTHING, date: day });
}

export const productName = (app: App, sku: string): string => app.model.productIndex.get(sku)?.name ?? sku;

// Thousandths of the base unit as the units a shopkeeper counts.

export const shopName = (app: App): string => String(app.model.settings.shopName ?? '').trim();

export const shopOrProduct = (app: App): string => shopName(app) || 'Qorvana';

// A date or month kept left to right inside an Arabic sentence.
export const ltr = (text: string): string => `\u2066${text}\u2069`;

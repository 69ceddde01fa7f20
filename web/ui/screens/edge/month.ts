// The month the tools look at, and the core's figures per month: its range,
// its trial balance, its profit so far and its gross margin.
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';

export interface Range {
  from: string;
  to: string;
}

export interface BalanceRow {
  code: string;
  number: string;
  ar: string;
  en: string;
  debit: number;
  credit: number;
  amount?: number;
}

export interface BalanceSheet {
  assets: BalanceRow[];
  totalAssets: number;
  totalLiabilities: number;
  profit: number;
}

const MONTH = /^\d{4}-\d{2}$/;

export const chosenMonth = (app: App): string => {
  const picked = app.model.local.edgeMonth;
  return typeof picked === 'string' && MONTH.test(picked) ? picked : localDay().slice(0, 7);
};

export const readMonth = (app: App): void => {
  const typed = field('edge-month');
  if (MONTH.test(typed)) app.model.local.edgeMonth = typed;
};

export const monthRange = (app: App, month: string, back = 0): Range =>
  ask(app, 'monthRange', { date: `${month}-01`, back }, { from: `${month}-01`, to: `${month}-31` });

export const trialRows = (app: App, range: Range): BalanceRow[] =>
  ask<{ rows: BalanceRow[] }>(app, 'computeTrialBalance', range, { rows: [] }).rows;

const NO_SHEET: BalanceSheet = { assets: [], totalAssets: 0, totalLiabilities: 0, profit: 0 };

export const balanceSheet = (app: App, asOf: string): BalanceSheet => ask(app, 'balanceSheet', { asOf }, NO_SHEET);

export const mulDivRound = (app: App, a: number, b: number, c: number): number => ask(app, 'mulDivRound', { a, b, c }, 0);

// Net debit of the accounts whose number starts with a prefix.
export const netDebit = (rows: BalanceRow[], prefix: string): number =>
  rows.filter((r) => r.number.startsWith(prefix)).reduce((sum, r) => sum + r.debit - r.credit, 0);

// Revenue less cost of goods over revenue, in basis points; 0 without revenue.
export function grossMarginBp(app: App, range: Range): number {
  const rows = trialRows(app, range);
  const revenue = -netDebit(rows, '41');
  const cost = netDebit(rows, '51');
  return revenue > 0 ? mulDivRound(app, revenue - cost, 10000, revenue) : 0;
}

// The profit earned within a month: the balance sheet's profit at its end
// less that at the previous month's end.
export const monthProfit = (app: App, month: string): number =>
  balanceSheet(app, monthRange(app, month).to).profit - balanceSheet(app, monthRange(app, month, 1).to).profit;

export const percentOf = (bp: number): string => (bp / 100).toFixed(1);

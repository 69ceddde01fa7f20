// The month the tools look at, chosen in the month field at the top, and the
// core's answers about a month that more than one card shows.
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';

export interface Range {
  from: string;
  to: string;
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

// Revenue less cost of goods over revenue, in basis points.
export const monthMarginBp = (app: App, month: string): number => ask(app, 'monthMargin', { month }, 0);

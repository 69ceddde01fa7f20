// Customers owing anything older than a month, largest totals first, from
// the core's aging of what customers owe as of today.
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';

export interface AgingRow {
  id: string;
  d0_30: number;
  d31_60: number;
  d61_90: number;
  d90plus: number;
  total: number;
}

export function lateDebtors(app: App, today: string, most: number): AgingRow[] {
  return coreList<AgingRow>(app, 'debtAging', { side: 'customer', asOf: today })
    .filter((r) => r.d31_60 > 0 || r.d61_90 > 0 || r.d90plus > 0)
    .sort((a, b) => b.total - a.total)
    .slice(0, most);
}

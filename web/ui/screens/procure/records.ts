// The requests and orders as the core reports them, and the names the page
// shows for approvers and products.
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { tr } from '../../shell/lang.ts';
import { staffList } from '../login/staff-hash.ts';

export interface RequestLine {
  sku: string;
  qty: number;
  unitCost: number;
}

export interface Quote {
  supplierId: string;
  lines: { sku: string; unitCost: number }[];
  total: number;
  days?: number;
}

export interface Step {
  by: string;
  ok: boolean;
  date: string;
  reason?: string;
}

export interface Request {
  id: string;
  loc: string;
  date: string;
  lines: RequestLine[];
  total: number;
  steps: Step[];
  quotes: Quote[];
  requestState: { state: 'waiting' | 'approved' | 'rejected'; chain: string[]; next?: string };
}

export interface Order {
  poId: string;
  requestId: string;
  supplierId: string;
  received: Record<string, number>;
}

// Newest first; requests of one day keep the core's order.
export function requests(app: App): Request[] {
  return coreList<Request>(app, 'requests').sort((a, b) => b.date.localeCompare(a.date));
}

export const orderOf = (app: App, requestId: string): Order | undefined =>
  coreList<Order>(app, 'purchaseOrders').find((o) => o.requestId === requestId);

export const OWNER_ID = 'owner';

export function approverName(app: App, id: string): string {
  if (id === OWNER_ID) return tr('المالك', 'Owner');
  return staffList(app.core).find((s) => s.id === id)?.name ?? id;
}

export const productName = (app: App, sku: string): string => app.model.productIndex.get(sku)?.name ?? sku;


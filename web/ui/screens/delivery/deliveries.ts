// Deliveries as the core keeps them, and the sales that can still get one.
import type { SealedEvent } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';

export type DeliveryStatus = 'preparing' | 'out' | 'delivered' | 'returned';

export interface Delivery {
  id: string;
  saleOpId: string;
  address: string;
  phone?: string;
  driver?: string;
  fee?: number;
  status: DeliveryStatus;
  date: string;
}

export const STATUS_TITLES: Record<DeliveryStatus, readonly [string, string]> = {
  preparing: ['بيتجهّز', 'Preparing'],
  out: ['خرج', 'Out'],
  delivered: ['اتسلّم', 'Delivered'],
  returned: ['رجع', 'Returned'],
};

export const NEXT_STEPS: Record<DeliveryStatus, readonly DeliveryStatus[]> = {
  preparing: ['out'],
  out: ['delivered', 'returned'],
  delivered: [],
  returned: [],
};

export const deliveries = (app: App): Delivery[] => coreList<Delivery>(app, 'deliveries');

const saleSeq = (app: App, opId: string): number => {
  const answer = app.core.call('eventOf', { opId });
  return answer.ok ? ((answer.value as SealedEvent | null)?.seq ?? 0) : 0;
};

// The core keeps deliveries by id, with their day but no order of recording:
// the day, then the sale's number, puts the newest first.
let newest: { hash?: string; list: Delivery[] } | undefined;

export function deliveriesNewestFirst(app: App): Delivery[] {
  const hash = app.model.ledger?.lastHash;
  if (newest && newest.hash === hash) return newest.list;
  const keyed = deliveries(app).map((d) => ({ d, seq: saleSeq(app, d.saleOpId) }));
  keyed.sort((a, b) => (a.d.date === b.d.date ? b.seq - a.seq : a.d.date < b.d.date ? 1 : -1));
  newest = { hash, list: keyed.map((k) => k.d) };
  return newest.list;
}

// Drivers in the order they first drove, each once.
export const driversOf = (list: readonly Delivery[]): string[] => [...new Set(list.map((d) => d.driver ?? '').filter((d) => d !== ''))];

export const driverDrawer = (driver: string): string => `CASH:driver-${driver}`;

export interface OpenSale {
  opId: string;
  seq: number;
  date: string;
  amount: number;
}

// The core reads them back from the log; asked once per state of the log,
// since the screen draws on every keystroke.
let kept: { hash?: string; sales: OpenSale[] } | undefined;

export function salesWithoutDelivery(app: App): OpenSale[] {
  const hash = app.model.ledger?.lastHash;
  if (kept && kept.hash === hash) return kept.sales;
  kept = { hash, sales: coreList<OpenSale>(app, 'salesWithoutDelivery', { count: 20 }) };
  return kept.sales;
}

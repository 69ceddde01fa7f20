// The kitchen's tickets as the core keeps them, and the texts of their kinds
// and statuses.
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Dish, OrderLine } from './menu.ts';

export type Kind = 'dine' | 'take' | 'delivery';
export const KINDS: readonly Kind[] = ['dine', 'take', 'delivery'];

export type Status = 'new' | 'cooking' | 'ready' | 'served' | 'cancelled';

export interface Ticket {
  id: string;
  kind: Kind;
  table?: string;
  lines: OrderLine[];
  status: Status;
  date: string;
  by?: string;
  saleOpId?: string;
}

export const KIND_TITLES: Record<Kind, readonly [string, string]> = {
  dine: ['صالة', 'Dine in'],
  take: ['تيك أواي', 'Take away'],
  delivery: ['دليفري', 'Delivery'],
};

export const STATUS_TITLES: Record<Exclude<Status, 'cancelled'>, readonly [string, string]> = {
  new: ['جديد', 'New'],
  cooking: ['بيتعمل', 'Cooking'],
  ready: ['جاهز', 'Ready'],
  served: ['اتقدّم', 'Served'],
};

export const NEXT_STATUS: Partial<Record<Status, Status>> = { new: 'cooking', cooking: 'ready', ready: 'served' };

export const tickets = (app: App): Ticket[] => coreList<Ticket>(app, 'tickets');

// Open: not settled by a sale and not cancelled.
export const isOpen = (t: Ticket): boolean => !t.saleOpId && t.status !== 'cancelled';

export const openTickets = (app: App): Ticket[] => tickets(app).filter(isOpen);

export const ticketById = (app: App, id = ''): Ticket | undefined => tickets(app).find((t) => t.id === id);

export const dishOf = (app: App, sku: string): Dish | undefined => app.model.productIndex.get(sku) as Dish | undefined;

export const tableTitle = (table: string): string => fill(tr('طاولة {n}', 'Table {n}'), { n: table });

export const ticketTitle = (t: Ticket): string => (t.table ? tableTitle(t.table) : tr(...KIND_TITLES[t.kind]));


// A table typed on an Arabic keyboard names the same table as its button.
export const tableTyped = (text: string): string =>
  text.trim().replace(/[\u0660-\u0669\u06F0-\u06F9]/g, (d) => String(d.charCodeAt(0) & 0xf));

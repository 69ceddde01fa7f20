// The open sale at the till and what the sale screen remembers around it.
import type { SealedEvent } from '../../../core/calls.ts';
import type { Said } from './sentence.ts';

// Fixed terms a line brought from a price quote (minor units).
export interface QuoteTerms {
  unitPrice: number;
  discount: number;
}

// One line of the open sale. `sku` is OPEN_ITEM for a quick item.
export interface CartLine {
  sku: string;
  unit?: string;
  qty: number;
  disc: number;
  ws: boolean;
  name?: string;
  price?: number;
  q?: QuoteTerms;
}

export const OPEN_ITEM = '*open*';

// The open-sale record ("qv.hold"), also what other devices send of theirs.
export interface HoldRecord {
  opId: string;
  device: string;
  name: string;
  at: string;
  total: number;
  lines: CartLine[];
  customer?: string;
}

// What the receipt page shows: the sale just recorded and the change given.
export interface Receipt {
  event: SealedEvent;
  change: number;
  // Gift card that paid part, with what stays on it.
  gift?: { code: string; amount: number; left: number };
}

export interface SaleState {
  cart: CartLine[];
  customer: string;
  coupon: string;
  gift: string;
  // The quote this sale came from.
  quoteOpId?: string;
  // Pre-assigned: the sale is recorded with it wherever it is finished.
  opId?: string;
  // Set while this sale's own command is in flight.
  completing: boolean;
  payOpen: boolean;
  quickOpen: boolean;
  category: string;
  // The sku (and pack) of the line last added, flashed once.
  flash?: string;
  receipt?: Receipt;
  // What the last typed sentence put in the sale.
  said?: Said;
  // The quote just made from the cart, for the quote page, and that cart.
  quote?: SealedEvent;
  quoteCart?: string;
  // Other tills' open sales from the shop network: with lines, unsealed when they came.
  others: HoldRecord[];
  // The (opId, lines, customer) last saved under "qv.hold".
  savedHold?: string;
  // Camera scanning is on.
  camera: boolean;
  // The open sale of the last run was looked at; the draw's check runs from then on.
  watching: boolean;
}

export function emptySale(): SaleState {
  return { cart: [], customer: '', coupon: '', gift: '', completing: false, payOpen: false, quickOpen: false, category: '', others: [], camera: false, watching: false };
}

// The open sale survives a power cut: it is kept under "qv.hold" as it
// changes, and its pre-assigned opId makes sure that, wherever it is
// finished, it is sealed once. What happened to such sales is written in the
// power log.
import type { App } from '../../model.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';
import type { CartLine, HoldRecord, SaleState } from './sale-state.ts';
import { totals } from './totals.ts';

export const HOLD_KEY = 'qv.hold';
export const POWER_LOG_KEY = 'qv.powerLog';
const POWER_LOG_SIZE = 300;

export type PowerWhat = 'restored' | 'sealed-elsewhere' | 'took';

export interface PowerEntry {
  at: string;
  opId: string;
  what: PowerWhat;
  total: number;
  from?: string;
}

export function logPower(app: App, entry: Omit<PowerEntry, 'at'>): void {
  const log = app.kvGet<PowerEntry[]>(POWER_LOG_KEY, []);
  app.kvSet(POWER_LOG_KEY, [{ at: new Date().toISOString(), ...entry }, ...log].slice(0, POWER_LOG_SIZE));
}

export function isSealed(app: App, opId: string): boolean {
  const answer = app.core.call('eventOf', { opId });
  return answer.ok && answer.value !== null;
}

export function clearOpenSale(sale: SaleState): void {
  sale.cart = [];
  sale.customer = '';
  sale.opId = undefined;
  sale.payOpen = false;
}

// Another device finished this sale: it is dropped here and written down.
export function cancelSealedElsewhere(app: App, message: string): void {
  const sale = app.model.sale;
  logPower(app, { opId: sale.opId!, what: 'sealed-elsewhere', total: totals(app, sale).total });
  clearOpenSale(sale);
  saveOpenSale(app);
  app.refuse(message);
}

// Run before every draw once the open sale of the last run was restored.
export function watchOpenSale(app: App): void {
  const sale = app.model.sale;
  if (!sale.watching) return;
  if (!sale.completing && sale.opId && sale.cart.length && isSealed(app, sale.opId))
    cancelSealedElsewhere(
      app,
      tr(
        'الفاتورة دي اتسجّلت من جهاز تاني وقت الانقطاع، فاتلغت هنا واتكتبت في سجل الكهربا',
        'This sale was sealed on another device during the cut, so it was cancelled here and logged',
      ),
    );
  if (sale.cart.length && !sale.opId) sale.opId = newOpId();
  saveOpenSale(app);
}

function saveOpenSale(app: App): void {
  const sale = app.model.sale;
  const key = JSON.stringify([sale.opId ?? '', sale.cart, sale.customer]);
  if (key === sale.savedHold) return;
  sale.savedHold = key;
  if (!sale.cart.length) {
    if (sale.opId && !isSealed(app, sale.opId)) sale.opId = undefined;
    app.kvSet(HOLD_KEY, null);
    NETWORK_HOOKS.shareOpenSale?.(app, undefined);
    return;
  }
  const record = holdRecord(app, sale);
  app.kvSet(HOLD_KEY, record);
  NETWORK_HOOKS.shareOpenSale?.(app, record);
}

function holdRecord(app: App, sale: SaleState): HoldRecord {
  const record: HoldRecord = {
    opId: sale.opId!,
    device: app.deviceId,
    name: app.model.user.name || app.model.user.id,
    at: new Date().toISOString(),
    total: totals(app, sale).total,
    lines: sale.cart,
  };
  if (sale.customer) record.customer = sale.customer;
  return record;
}

const RESTORED_NOTICE_MS = 1500;

// At start: the sale open when the device went off comes back, unless
// another device finished it meanwhile.
export function restoreOpenSale(app: App): void {
  const sale = app.model.sale;
  sale.watching = true;
  const record = app.kvGet<HoldRecord | null>(HOLD_KEY, null);
  if (!record?.lines?.length || !record.opId) return;
  if (isSealed(app, record.opId)) {
    app.kvSet(HOLD_KEY, null);
    logPower(app, { opId: record.opId, what: 'sealed-elsewhere', total: record.total });
    return notice(app, tr(
      'الفاتورة اللي كانت مفتوحة قبل ما الكهربا تقطع اتسجّلت من جهاز تاني، فاتلغت هنا واتكتبت في سجل الكهربا',
      'The sale open before the power cut was finished on another device, so it was cancelled here and written in the power log',
    ));
  }
  takeLines(sale, record);
  logPower(app, { opId: record.opId, what: 'restored', total: record.total });
  notice(app, tr('رجّعنا الفاتورة اللي كانت مفتوحة قبل ما الجهاز يقفل', 'The sale that was open before the device went off is back'));
}

export function takeLines(sale: SaleState, record: { lines: CartLine[]; customer?: string; opId: string }): void {
  sale.cart = record.lines.map((l) => ({ ...l }));
  sale.customer = record.customer ?? '';
  sale.opId = record.opId;
}

// Said once someone is signed in to read it: the sign-in page may stay up
// longer than a toast does.
function notice(app: App, text: string): void {
  const say = (): unknown => (app.model.role ? app.toast(text) : setTimeout(say, RESTORED_NOTICE_MS));
  setTimeout(say, RESTORED_NOTICE_MS);
}

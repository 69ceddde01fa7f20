// What the kitchen board's buttons do: each step is one command through the
// write gate; the questions are the shell's own prompt and confirm.
import type { ActionTable, App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { localDay, newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { unitsText } from '../../shell/units.ts';
import { readSplit } from './split-answer.ts';
import type { Ticket } from './tickets.ts';
import { dishOf, openTickets, tableTyped, ticketById } from './tickets.ts';

const CASH = 'CASH:main';

// The sale that settles a ticket, without its payment.
function settlingSale(app: App, t: Ticket): Record<string, unknown> {
  const lines = t.lines.map((l) => ({
    sku: l.sku,
    qty: l.qty,
    unitPrice: dishOf(app, l.sku)?.price ?? 0,
    ...(l.mods?.length ? { mods: l.mods } : {}),
    ...(l.note ? { note: l.note } : {}),
  }));
  return { type: 'sale', loc: 'shop', ticketId: t.id, taxRateBp: app.model.settings.taxBp, lines };
}

async function pay(app: App, t: Ticket): Promise<void> {
  const sale = settlingSale(app, t);
  const preview = app.core.call('previewSale', { command: { ...sale, opId: 'preview', date: localDay() } });
  if (!preview.ok) return app.refuse(errorText(preview.error.code));
  const total = (preview.value as { total: number }).total;
  await app.submit({ ...sale, payments: [{ account: CASH, amount: total }] }, tr('اتدفع', 'Paid'));
}

async function move(app: App, t: Ticket): Promise<void> {
  const typed = prompt(tr('رقم الطاولة الجديدة', 'The new table number'));
  if (typed === null) return;
  await app.submit({ type: 'ticketMove', ticketId: t.id, table: tableTyped(typed) }, tr('اتنقل', 'Moved'));
}

async function merge(app: App, t: Ticket): Promise<void> {
  const typed = prompt(tr('ادمجه مع طلب طاولة رقم', 'Merge into the order of table'));
  if (typed === null) return;
  const table = tableTyped(typed);
  const into = openTickets(app).find((o) => o.id !== t.id && o.table === table);
  if (!into) return app.refuse(tr('مفيش طلب مفتوح على الطاولة دي', 'No open order on that table'));
  await app.submit({ type: 'ticketMerge', ticketId: t.id, into: into.id }, tr('اتدمجوا', 'Merged'));
}

export function splitQuestion(app: App, t: Ticket): string {
  const ask = tr('اكتب رقم الصنف والعدد اللي هيتدفع لوحده، زي «1×2» أو «1×1، 3×1»', 'Type item number and quantity to pay apart, like "1x2" or "1x1, 3x1"');
  const lines = t.lines.map((l, i) => `${i + 1}) ${unitsText(l.qty)} × ${dishOf(app, l.sku)?.name ?? l.sku}`);
  return [ask, ...lines].join('\n');
}

async function split(app: App, t: Ticket): Promise<void> {
  const answer = prompt(splitQuestion(app, t));
  if (answer === null) return;
  const take = readSplit(answer, (text) => app.money.parseQuantity(text));
  if (!take) return app.refuse(tr('مش مفهوم — اكتب زي «1×2»', 'Not understood — type like "1x2"'));
  await app.submit({ type: 'ticketSplit', ticketId: t.id, newId: newOpId(), take }, tr('الحساب اتقسم — كل جزء يتدفع لوحده', 'Bill split — each part is paid on its own'));
}

async function cancel(app: App, t: Ticket): Promise<void> {
  if (!confirm(tr('إلغاء الطلب؟', 'Cancel the order?'))) return;
  await app.submit({ type: 'ticketStatus', ticketId: t.id, status: 'cancelled' });
}

// Each button names its ticket. One settled meanwhile on another device is
// still found, and the engine answers that it is closed.
const onTicket =
  (run: (app: App, t: Ticket, el: HTMLElement) => void | Promise<void>) =>
  (app: App, el: HTMLElement) => {
    const t = ticketById(app, el.dataset.id);
    return t ? run(app, t, el) : undefined;
  };

export const boardActions: ActionTable = {
  kStep: onTicket((app, t, el) => app.submit({ type: 'ticketStatus', ticketId: t.id, status: el.dataset.status }).then(() => undefined)),
  kPay: onTicket(pay),
  kMove: onTicket(move),
  kMerge: onTicket(merge),
  kSplit: onTicket(split),
  kCancel: onTicket(cancel),
};

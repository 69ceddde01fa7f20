// The kitchen board: every open ticket in the column of its status, with
// the next step, paying, moving, merging, splitting and cancelling.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { lineView } from './line-view.ts';
import { ticketAmount } from './menu.ts';
import type { Status, Ticket } from './tickets.ts';
import { NEXT_STATUS, STATUS_TITLES, dishOf, openTickets, ticketTitle } from './tickets.ts';

// A ticket served but not paid stays open and keeps its table busy: it keeps
// a column so it can still be paid.
const COLUMNS: readonly Exclude<Status, 'cancelled'>[] = ['new', 'cooking', 'ready', 'served'];

// More than one line, or one line of more than one unit.
export const canSplit = (t: Ticket): boolean => t.lines.length > 1 || (t.lines.length === 1 && t.lines[0].qty > 1000);

function ticketLines(app: App, t: Ticket): TemplateResult {
  return html`<ul class="order-lines">
    ${t.lines.map((l) => html`<li data-testid="ticket-line">${lineView(app, l)}</li>`)}
  </ul>`;
}

function ticketCard(app: App, t: Ticket): TemplateResult {
  const next = NEXT_STATUS[t.status];
  const id = t.id;
  return html`<div class="card pad ticket" data-testid="ticket" data-id=${id} data-table=${t.table ?? ''}>
    <strong>${ticketTitle(t)}</strong>
    <div class="mute small"><bdi dir="ltr">${t.date}</bdi>${t.by ? html` · <bdi>${t.by}</bdi>` : nothing}</div>
    ${ticketLines(app, t)}
    <div class="row">
      ${next && next !== 'cancelled'
        ? html`<button class="btn2 sm" data-a="kStep" data-id=${id} data-status=${next}>${tr(...STATUS_TITLES[next])}</button>`
        : nothing}
      <button class="btn sm" data-a="kPay" data-id=${id}>${tr('ادفع', 'Pay')} <bdi>${app.money.format(ticketAmount(t.lines, (sku) => dishOf(app, sku)))}</bdi></button>
      ${t.table
        ? html`<button class="btn2 sm" data-a="kMove" data-id=${id}>${tr('نقل', 'Move')}</button>
            <button class="btn2 sm" data-a="kMerge" data-id=${id}>${tr('ادمج', 'Merge')}</button>`
        : nothing}
      ${canSplit(t) ? html`<button class="btn2 sm" data-a="kSplit" data-id=${id}>${tr('قسّم الحساب', 'Split the bill')}</button>` : nothing}
      <button class="btn2 sm" data-a="kCancel" data-id=${id}>${tr('إلغاء', 'Cancel')}</button>
    </div>
  </div>`;
}

export function kitchenBoard(app: App): TemplateResult {
  const open = openTickets(app);
  return html`<section class="card pad" data-testid="kitchen-board">
    <h2>${tr('شاشة المطبخ', 'Kitchen screen')} <span class="tag" data-testid="open-count">${open.length}</span></h2>
    <div class="board">
      ${COLUMNS.map((status) => {
        // Oldest first: the kitchen works down the column.
        const here = open.filter((t) => t.status === status).sort((a, b) => a.date.localeCompare(b.date));
        if (status === 'served' && here.length === 0) return nothing;
        return html`<section class="column" data-testid="column" data-status=${status}>
          <h3>${tr(...STATUS_TITLES[status])} <span class="tag">${here.length}</span></h3>
          ${here.map((t) => ticketCard(app, t))}
        </section>`;
      })}
    </div>
  </section>`;
}

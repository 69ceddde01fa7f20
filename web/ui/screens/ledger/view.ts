// The ledger page: sealed operations newest first, a slice at a time, with
// what each may still have done to it. Only the owner changes anything here;
// anyone who can open the page may pin a note.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { icon } from '../../shell/icons.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { ROLE_TITLES } from '../../shell/navigation.ts';
import { staffList } from '../login/staff-hash.ts';
import { ledgerActions } from './actions.ts';
import type { LedgerRow } from '../../../core/calls.ts';
import { SLICE, sliceOf } from './rows.ts';
import { kindOf } from './types.ts';
import { purchaseFacts, somethingLeft } from './undo-purchase.ts';

const UNDOABLE = new Set(['expense', 'customerReceipt', 'supplierPayment', 'moneyTransfer']);

const topOf = (app: App): number | undefined => app.model.local.ledgerTop as number | undefined;

function byName(app: App, by: unknown, names: Map<string, string>): string {
  if (!by || by === 'owner') return tr(...ROLE_TITLES.admin);
  return names.get(String(by)) ?? String(by);
}

function quoteOpen(app: App, opId: string): boolean {
  const answer = app.core.call('quoteInfo', { opId });
  const q = answer.ok ? (answer.value as { used?: boolean; validUntil: string } | null) : null;
  return Boolean(q && !q.used && localDay() <= q.validUntil);
}

const button = (act: string, op: string, label: string) => html`<button class="btn2 sm" data-a=${act} data-op=${op}>${label}</button>`;

function ownerButtons(app: App, row: LedgerRow): TemplateResult | typeof nothing {
  const { type, opId } = row;
  if (row.reversed) return html`<span class="tag">${tr('اتلغى', 'Undone')}</span>`;
  if (UNDOABLE.has(type)) return button('undo', opId, tr('تراجع', 'Undo'));
  if (type === 'sale') return html`${button('returnAll', opId, tr('مرتجع كامل', 'Full return'))}${button('exStart', opId, tr('استبدال', 'Exchange'))}`;
  if (type === 'quote' && quoteOpen(app, opId)) return button('quoteToSale', opId, tr('حوّله فاتورة', 'Make it an invoice'));
  const facts = type === 'purchase' ? purchaseFacts(app, opId) : undefined;
  if (facts && somethingLeft(facts)) return button('undoBuy', opId, tr('تراجع الشراء', 'Undo purchase'));
  return nothing;
}

function rowView(app: App, row: LedgerRow, names: Map<string, string>): TemplateResult {
  const kind = kindOf(row.type);
  return html`<tr class=${kind.tone ? `tone-${kind.tone}` : ''} data-testid="ledger-row" data-seq=${row.seq} data-type=${row.type}>
    <td class="num" data-l="#">${row.seq}</td>
    <td data-l=${tr('النوع', 'Type')}><span class="kind">${icon(kind.icon, 18)} ${kind.name}</span></td>
    <td class="num" data-l=${tr('المبلغ', 'Amount')}>${app.money.format(row.amount)}</td>
    <td data-l=${tr('بواسطة', 'By')}><bdi>${byName(app, row.by, names)}</bdi></td>
    <td data-l=${tr('الختم', 'Seal')}><code dir="ltr">${row.hash.slice(0, 10)}</code>${row.notes.length
      ? html` <span class="tag" title=${row.notes.join(' · ')} data-testid="notes">💬 ${row.notes.length}</span>`
      : nothing}</td>
    <td><span class="acts">
      ${button('noteAdd', row.opId, tr('ملاحظة', 'Note'))}
      ${app.model.role === 'admin' ? ownerButtons(app, row) : nothing}
    </span></td>
  </tr>`;
}

function ledgerPage(app: App): TemplateResult {
  const slice = sliceOf(app, topOf(app));
  const names = new Map(staffList(app.core).map((s) => [s.id, s.name]));
  const newest = app.model.ledger?.count ?? 0;
  const oldest = slice.rows.at(-1)?.seq ?? 1;
  return html`<section class="card pad" data-testid="ledger">
    <h2>${tr('الدفتر اللي ما بيتمسحش', 'The ledger that is never erased')}</h2>
    <p class="mute">${tr('كل سطر مختوم باللي قبله — التراجع بيضيف سطر جديد', 'Every line is sealed to the one before — undo adds a new line')}</p>
    <div class="tablewrap"><table class="rt">
      <thead><tr>
        <th class="num">#</th><th>${tr('النوع', 'Type')}</th><th class="num">${tr('المبلغ', 'Amount')}</th>
        <th>${tr('بواسطة', 'By')}</th><th>${tr('الختم', 'Seal')}</th><th></th>
      </tr></thead>
      <tbody>${slice.rows.map((row) => rowView(app, row, names))}</tbody>
    </table></div>
    <div class="row">
      ${slice.top < newest ? html`<button class="btn2" data-a="ledgerSlice" data-top=${Math.min(newest, slice.top + SLICE)}>${tr('أحدث', 'Newer')}</button>` : nothing}
      ${oldest > 1 ? html`<button class="btn2" data-a="ledgerSlice" data-top=${oldest - 1}>${tr('أقدم', 'Older')}</button>` : nothing}
    </div>
  </section>`;
}

export const ledgerScreen: Screen = { view: ledgerPage, actions: ledgerActions };

// What the ledger's buttons do. Undo, returns and the purchase undo are the
// owner's: each checks the role again, whatever the page happened to show.
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { returnAll } from '../sell/till-return.ts';
import { undoPurchase } from './undo-purchase.ts';

function eventOf(app: App, el: HTMLElement): SealedEvent | undefined {
  const answer = app.core.call('eventOf', { opId: el.dataset.op ?? '' });
  return answer.ok ? ((answer.value as SealedEvent | null) ?? undefined) : undefined;
}

const owner = (app: App): boolean => app.model.role === 'admin';

export const ledgerActions: ActionTable = {
  ledgerSlice(app, el) {
    app.model.local.ledgerTop = Number(el.dataset.top);
  },
  async noteAdd(app, el) {
    const target = el.dataset.op;
    const text = prompt(tr('اكتب ملاحظتك على العملية دي', 'Write your note on this operation'))?.trim();
    if (!target || !text) return;
    if (!(await app.submit({ type: 'note', target, text }, tr('الملاحظة اتسجّلت', 'Note saved')))) return;
    const phone = String(app.model.settings.ownerPhone ?? '');
    if (!owner(app) && phone) await openLink(app, waLink(`ملاحظة على العملية: ${text}`, phone));
  },
  async undo(app, el) {
    const target = eventOf(app, el);
    if (!owner(app) || !target) return;
    await app.submit({ type: 'reverse', targetOpId: target.opId, reason: 'manager undo' }, tr('اتعمل تراجع بسطر جديد', 'Undone with a new line'));
  },
  async returnAll(app, el) {
    const sale = eventOf(app, el);
    if (owner(app) && sale?.type === 'sale') await returnAll(app, sale);
  },
  async undoBuy(app, el) {
    const purchase = eventOf(app, el);
    if (owner(app) && purchase?.type === 'purchase') await undoPurchase(app, purchase);
  },
};

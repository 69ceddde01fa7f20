// A lead added, moved between stages, written to on WhatsApp, or quoted.
import type { App } from '../../model.ts';
import { mayWriteBooks } from '../../shell/books-writer.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { clearFields } from '../money/amount.ts';
import type { Stage } from './board.ts';
import { STAGES, leads } from './board.ts';

export async function addLead(app: App): Promise<void> {
  if (!mayWriteBooks(app)) return;
  const name = field('ld-name').trim();
  if (!name) return app.refuse(tr('اكتب الاسم', 'Enter the name'));
  const phone = field('ld-phone').trim();
  const value = app.money.parse(field('ld-value').trim()) ?? 0;
  const next = field('ld-next');
  const lead = { id: newOpId(), name, stage: 'new', ...(phone ? { phone } : {}), value, ...(next ? { next } : {}) };
  if (await app.submit({ type: 'leadUpsert', lead }, tr('اتضاف', 'Added'))) clearFields('ld-name', 'ld-phone', 'ld-value', 'ld-next');
}

const leadById = (app: App, id = '') => leads(app).find((l) => l.id === id);

export async function moveLead(app: App, id?: string, stage?: string): Promise<void> {
  const lead = leadById(app, id);
  if (!lead || !STAGES.includes(stage as Stage) || !mayWriteBooks(app)) return;
  await app.submit({ type: 'leadUpsert', lead: { ...lead, stage } });
}

export async function writeToLead(app: App, id?: string): Promise<void> {
  const lead = leadById(app, id);
  if (lead?.phone) await openLink(app, waLink('', lead.phone)).catch(() => app.refuse(tr('مش قادر يفتح واتساب', 'Could not open WhatsApp')));
}

// The quote itself is made at the till, with the lead as the customer.
export function quoteLead(app: App, id?: string): void {
  const lead = leadById(app, id);
  if (!lead) return;
  app.model.sale.customer = lead.name;
  app.model.section = 'sell';
  app.toast(tr('ضيف الأصناف واضغط «عرض سعر»', 'Add the items and press "Quote"'));
}

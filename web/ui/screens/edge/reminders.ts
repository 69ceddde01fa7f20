// Kind reminders to customers late paying: each opens a WhatsApp chat for the
// owner to pick, with the total and a polite text.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { shopName } from '../today/day.ts';
import type { AgingRow } from '../today/late-debts.ts';
import { lateDebtors } from '../today/late-debts.ts';

const SHOWN = 20;

const band = (r: AgingRow): string =>
  r.d90plus > 0 ? tr('أكتر من 90 يوم', 'over 90 days') : r.d61_90 > 0 ? tr('61 لـ 90 يوم', '61–90 days') : tr('31 لـ 60 يوم', '31–60 days');

export function reminderText(app: App, id: string, total: number): string {
  const shop = shopName(app) || tr('المحل', 'the shop');
  const amount = app.money.format(total);
  return lang() === 'ar'
    ? `أهلاً ${id} 🌷 ده تذكير بسيط من ${shop}: الحساب عليه ${amount} ${app.money.currency().arSymbol}. لو تحب تسدّد كله أو جزء منه إحنا في الخدمة، وشكراً على تعاملك معانا`
    : `Hello ${id} 🌷 a gentle reminder from ${shop}: your balance is ${amount}. Pay all or part whenever suits you, and thank you for dealing with us`;
}

export function remindersCard(app: App, today: string): TemplateResult | typeof nothing {
  const late = lateDebtors(app, today, SHOWN);
  return html`<section class="card pad" data-testid="reminders">
    <h2>${tr('فكّر المتأخرين بلُطف', 'Remind late payers kindly')}</h2>
    ${late.length
      ? late.map((r) => html`<div class="sumrow" data-testid="late-payer" data-id=${r.id}>
          <span class="label"><bdi>${r.id}</bdi> · <span class="mute">${band(r)}</span></span>
          <b>${app.money.format(r.total)}</b>
          <button class="btn2 sm" data-a="remindLate" data-id=${r.id}>${tr('فكّره', 'Remind')}</button>
        </div>`)
      : html`<p class="mute">${tr('مفيش حد متأخر', 'Nobody is late')}</p>`}
  </section>`;
}

export const reminderActions = {
  async remindLate(app: App, el: HTMLElement): Promise<void> {
    if (app.model.role !== 'admin' && app.model.role !== 'accountant') return;
    const row = lateDebtors(app, localDay(), SHOWN).find((r) => r.id === el.dataset.id);
    if (row) await openLink(app, waLink(reminderText(app, row.id, row.total)));
  },
};

// Deliveries under way and done: what each driver holds, and every delivery
// with its next steps.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import type { Delivery } from './deliveries.ts';
import { NEXT_STEPS, STATUS_TITLES, deliveries, deliveriesNewestFirst, driverDrawer, driversOf } from './deliveries.ts';

const STATUS_CLASS: Record<Delivery['status'], string> = { preparing: 'tag warnt', out: 'tag warnt', delivered: 'tag good', returned: 'tag' };

function deliveryRow(app: App, d: Delivery): TemplateResult {
  return html`<li class="sumrow" data-testid="delivery" data-id=${d.id} data-status=${d.status}>
    <span class="label">
      <strong><bdi>${d.address}</bdi></strong>
      <span class="mute small"><bdi dir="ltr">${d.date}</bdi> · <bdi>${d.driver ?? tr('من غير مندوب', 'no driver')}</bdi>${d.fee !== undefined ? html` · <bdi>${app.money.format(d.fee)}</bdi>` : nothing}</span>
    </span>
    <span class=${STATUS_CLASS[d.status]} data-testid="delivery-status">${tr(...STATUS_TITLES[d.status])}</span>
    <span class="acts">
      ${d.phone ? html`<button class="btn2 sm" data-a="dlWa" data-id=${d.id}>${tr('واتساب', 'WhatsApp')}</button>` : nothing}
      ${NEXT_STEPS[d.status].map((s) => html`<button class="btn2 sm" data-a="dlStep" data-id=${d.id} data-status=${s}>${tr(...STATUS_TITLES[s])}</button>`)}
    </span>
  </li>`;
}

export function deliveriesCard(app: App): TemplateResult {
  const all = deliveriesNewestFirst(app);
  return html`<section class="card pad" data-testid="deliveries">
    <h2>${tr('الطلبات', 'Deliveries')}</h2>
    ${driversOf(all).map(
      (driver) => html`<div class="trow" data-testid="driver-drawer" data-driver=${driver}>
        <span>${tr('مع', 'Held by')} <bdi>${driver}</bdi></span>${app.money.cell(ask(app, 'balance', { account: driverDrawer(driver) }, 0))}
      </div>`,
    )}
    <ul class="plain">${all.map((d) => deliveryRow(app, d))}</ul>
  </section>`;
}

const byId = (app: App, id = ''): Delivery | undefined => deliveries(app).find((d) => d.id === id);

async function step(app: App, el: HTMLElement): Promise<void> {
  const d = byId(app, el.dataset.id);
  if (!d) return;
  const status = el.dataset.status;
  // A delivery recorded before its driver was known gets one on its way out.
  let driver = '';
  if (status === 'out' && !d.driver) driver = (prompt(tr('مين المندوب؟', 'Who is the driver?')) ?? '').trim();
  await app.submit({ type: 'deliveryStatus', deliveryId: d.id, status, ...(driver ? { driver } : {}) });
}

export const listActions: ActionTable = {
  dlStep: step,
  async dlWa(app, el) {
    const d = byId(app, el.dataset.id);
    if (d?.phone) await openLink(app, waLink('', d.phone)).catch(() => app.refuse(tr('مش قادر يفتح واتساب', 'Could not open WhatsApp')));
  },
};

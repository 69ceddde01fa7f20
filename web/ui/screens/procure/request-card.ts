// One request as its card: lines and total, where the chain stands, the
// supplier quotes and, once ordered, what has come in.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { readsOnly } from '../../shell/books-writer.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Order, Request } from './records.ts';
import { unitsText } from '../../shell/units.ts';
import { approverName, orderOf, productName, requests } from './records.ts';

const STATE_TEXT: Record<Request['requestState']['state'], readonly [string, string]> = {
  waiting: ['مستني موافقة', 'Waiting'],
  approved: ['اتوافق', 'Approved'],
  rejected: ['اترفض', 'Rejected'],
};

function chainText(app: App, r: Request): string {
  const { chain } = r.requestState;
  if (!chain.length) return tr('مفيش قاعدة — اتوافق لوحده', 'No rule — approved');
  return chain
    .map((id, i) => {
      const step = r.steps[i];
      const mark = !step ? '…' : step.ok ? '✓' : `✗ ${step.reason ?? ''}`.trim();
      return `${approverName(app, id)} ${mark}`;
    })
    .join(' ← ');
}

function approveRow(app: App, r: Request): TemplateResult | typeof nothing {
  if (readsOnly(app) || r.requestState.state !== 'waiting' || r.requestState.next !== app.model.user.id) return nothing;
  return html`<div class="row">
    <input id=${`ap-why-${r.id}`} placeholder=${tr('سبب الرفض', 'Reason to reject')} autocomplete="off" />
    <button class="btn" data-a="apOk" data-id=${r.id}>${tr('موافق', 'Approve')}</button>
    <button class="btn2" data-a="apNo" data-id=${r.id}>${tr('رفض', 'Reject')}</button>
  </div>`;
}

function quotesPart(app: App, r: Request, order: Order | undefined): TemplateResult {
  const canOrder = !readsOnly(app) && r.requestState.state === 'approved' && !order;
  return html`<h3>${tr('مقارنة الموردين', 'Supplier comparison')}</h3>
    ${r.quotes.map(
      (q, i) => html`<div class="trow" data-testid="quote">
        <span>${i === 0 ? '★ ' : ''}<bdi>${q.supplierId}</bdi>${q.days !== undefined ? html` · ${fill(tr('{n} يوم', '{n} days'), { n: q.days })}` : nothing}</span>
        ${app.money.cell(q.total)}
        ${canOrder ? html`<button class="btn2" data-a="poGo" data-id=${r.id} data-sup=${q.supplierId}>${tr('اعمل أمر شراء', 'Make the order')}</button>` : nothing}
      </div>`,
    )}
    ${order || readsOnly(app)
      ? nothing
      : html`<div class="row">
          <input id=${`qt-sup-${r.id}`} placeholder=${tr('المورد', 'Supplier')} aria-label=${tr('المورد', 'Supplier')} autocomplete="off" />
          <input id=${`qt-cost-${r.id}`} placeholder=${tr('سعر الوحدة', 'Unit cost')} aria-label=${tr('سعر الوحدة', 'Unit cost')} inputmode="decimal" dir="ltr" autocomplete="off" />
          <input id=${`qt-days-${r.id}`} placeholder=${tr('أيام التوريد', 'Lead days')} aria-label=${tr('أيام التوريد', 'Lead days')} inputmode="numeric" dir="ltr" autocomplete="off" />
          <button class="btn2" data-a="qtGo" data-id=${r.id}>${tr('ضيف عرض', 'Add a quote')}</button>
        </div>`}`;
}

function orderPart(app: App, r: Request, order: Order): TemplateResult {
  return html`<h3>${tr('أمر شراء', 'Purchase order')} <bdi>${order.poId}</bdi> · <bdi>${order.supplierId}</bdi></h3>
    ${r.lines.map(
      (l) => html`<div class="trow" data-testid="received"><span>${tr('اتسلّم', 'Received')} · ${productName(app, l.sku)}</span>
        <span class="num" dir="ltr">${unitsText(order.received[l.sku] ?? 0)}/${unitsText(l.qty)}</span></div>`,
    )}
    ${readsOnly(app)
      ? nothing
      : html`<div class="row">
          <input id=${`rc-qty-${r.id}`} placeholder=${tr('الكمية اللي وصلت', 'Qty received')} aria-label=${tr('الكمية اللي وصلت', 'Qty received')} inputmode="decimal" dir="ltr" autocomplete="off" />
          <input id=${`rc-cost-${r.id}`} placeholder=${tr('سعر الفاتورة', 'Invoice cost')} aria-label=${tr('سعر الفاتورة', 'Invoice cost')} inputmode="decimal" dir="ltr" autocomplete="off" />
          <button class="btn" data-a="rcGo" data-id=${r.id}>${tr('استلام', 'Receive')}</button>
        </div>`}`;
}

function requestCard(app: App, r: Request): TemplateResult {
  const order = orderOf(app, r.id);
  const lines = r.lines.map((l) => `${unitsText(l.qty)} ${productName(app, l.sku)}`).join(' · ');
  return html`<section class="card pad" data-testid="request" data-id=${r.id}>
    <div class="trow"><span><bdi>${lines}</bdi> · ${app.money.cell(r.total)}</span>
      <span class="tag" data-testid="request-state">${tr(...STATE_TEXT[r.requestState.state])}</span></div>
    <p class="mute" data-testid="chain">${chainText(app, r)}</p>
    ${approveRow(app, r)}
    ${r.requestState.state === 'rejected' ? nothing : quotesPart(app, r, order)}
    ${order ? orderPart(app, r, order) : nothing}
  </section>`;
}

export const requestCards = (app: App): TemplateResult[] => requests(app).map((r) => requestCard(app, r));
